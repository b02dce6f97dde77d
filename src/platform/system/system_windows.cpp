// SPDX-License-Identifier: GPL-2.0-or-later
// The operating system on Windows. The program speaks UTF-8 throughout; here it meets the
// system's wide-character calls, so that a folder named in any script works for pictures,
// snapshots, recordings and scripts alike.
#include <winsock2.h>   // before windows.h, which would bring the old sockets' header
#include <windows.h>

#include <bcrypt.h>
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <shellapi.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "platform/system/system.h"

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return L"";
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return "";
  std::string narrow(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  narrow.pop_back();   // the terminating zero
  return narrow;
}

}   // namespace

std::vector<std::string> SystemCommandLine(int argc, char** argv) {
  // Messages and paths are UTF-8: the console shows them as such.
  SetConsoleOutputCP(CP_UTF8);
  // Only the process's own arguments have wide originals; a test hands in its own.
  if (argv != __argv) return {argv, argv + argc};
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide || count != argc) {
    if (wide) LocalFree(wide);
    return {argv, argv + argc};
  }
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return words;
}

namespace {
std::wstring startFolder;   // where the program was started, once it has left it
}

void SystemEnterProgramFolder(const char* gameFile) {
  if (SystemKindOf(gameFile) == SystemPathKind::File) return;
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()));
    if (n == 0) return;
    if (n < program.size()) {
      program.resize(n);
      break;
    }
    program.resize(program.size() * 2);
  }
  size_t slash = program.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring here(n, L'\0');
  here.resize(GetCurrentDirectoryW(n, here.data()));
  if (SetCurrentDirectoryW(program.substr(0, slash + 1).c_str())) startFolder = here;
}

std::string SystemFromStartFolder(const std::string& path) {
  const bool absolute =
      (!path.empty() && (path[0] == '\\' || path[0] == '/')) ||
      (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
  if (startFolder.empty() || path.empty() || absolute) return path;
  return Utf8(startFolder.c_str()) + "\\" + path;
}

std::vector<std::string> SystemEnvironment() {
  std::vector<std::string> all;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return all;
  for (const wchar_t* e = block; *e; e += std::wcslen(e) + 1)
    if (*e != L'=') all.push_back(Utf8(e));   // "=C:=C:\..." are the drives' folders
  FreeEnvironmentStringsW(block);
  return all;
}

std::string SystemVariable(const char* name) {
  const wchar_t* v = _wgetenv(Wide(name).c_str());
  return v ? Utf8(v) : "";
}

std::filesystem::path SystemPath(const std::string& path) { return std::filesystem::path(Wide(path)); }

FILE* SystemOpenFile(const std::string& path, const char* mode) {
  return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

bool SystemRemoveFile(const std::string& path) { return _wremove(Wide(path).c_str()) == 0; }

int SystemCreateForWriting(const std::string& path, bool& streaming, int& error) {
  int fd = _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  streaming = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK;
  return fd;
}

size_t SystemWrite(int fd, const void* bytes, size_t size, int& error) {
  size_t done = 0;
  error = 0;
  while (done < size) {
    unsigned part = unsigned(size - done < (1u << 30) ? size - done : (1u << 30));
    int n = _write(fd, static_cast<const char*>(bytes) + done, part);
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += size_t(n);
  }
  return done;
}

int SystemWriteAt(int fd, const void* bytes, size_t size, uint64_t offset) {
  const long long end = _lseeki64(fd, 0, SEEK_CUR);
  if (end < 0 || _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return errno;
  int n = _write(fd, bytes, unsigned(size));
  int error = n == int(size) ? 0 : (n < 0 ? errno : ENOSPC);
  _lseeki64(fd, end, SEEK_SET);
  return error;
}

int SystemCutFile(int fd, uint64_t size) {
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) return 0;
  return _chsize_s(fd, static_cast<long long>(size));
}

int SystemCloseFile(int fd) { return _close(fd) == 0 ? 0 : errno; }

SystemPathKind SystemKindOf(const std::string& path) {
  if (path.empty()) return SystemPathKind::Missing;
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SystemPathKind::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SystemPathKind::Folder;
  // A device's name (CON, NUL, COM1) has a file's attributes, in every folder.
  HANDLE handle = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return SystemPathKind::File;
  DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_DISK ? SystemPathKind::File : SystemPathKind::Other;
}

void SystemHoldFileInMemory(const std::string&, const void*, size_t) {}   // the fuzzers run elsewhere

FILE* SystemOpenForReading(const std::string& path, int& error) {
  std::wstring wide = Wide(path);
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    error = code == ERROR_ACCESS_DENIED         ? EACCES
            : code == ERROR_TOO_MANY_OPEN_FILES ? EMFILE
            : code == ERROR_PATH_NOT_FOUND      ? ENOTDIR
                                                : ENOENT;
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  DWORD type = GetFileType(handle);
  if (!known || type != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : SystemNotAFile;
    CloseHandle(handle);
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    error = EMFILE;
    CloseHandle(handle);
    return nullptr;
  }
  FILE* file = _fdopen(fd, "rb");
  if (!file) {
    error = errno;
    _close(fd);
  }
  return file;
}

namespace {

// One argument as the C run-time library of the child splits its command line again.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring q = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    q.push_back(c);
  }
  q.append(backslashes * 2, L'\\');
  return q + L"\"";
}

}   // namespace

bool SystemFolderWritable(const std::string& folder) {
  // The folder's read-only mark says little (Program Files has none): a file is tried,
  // and goes again as its handle closes.
  std::wstring probe = Wide(folder.empty() ? "." : folder) + L"\\.ovatium-writable";
  HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(handle);
  return true;
}

std::string SystemUserConfigFolder() {
  const std::string data = SystemVariable("APPDATA");
  return data.empty() ? "" : data + "\\Ovatium";
}

int SystemReplaceFile(const std::string& path, const std::string& bytes) {
  const std::wstring wide = Wide(path), fresh = Wide(path + ".new");
  FILE* out = _wfopen(fresh.c_str(), L"wb");
  if (!out) return errno;
  int error = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : (errno ? errno : ENOSPC);
  if (std::fclose(out) != 0 && !error) error = errno ? errno : EIO;
  if (!error && !MoveFileExW(fresh.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  if (error) _wremove(fresh.c_str());
  return error;
}

int SystemRunProgram(const std::string& path, const std::vector<std::string>& args, int& exitCode) {
  std::wstring program = Wide(path);
  std::wstring line = Quoted(program);
  for (const std::string& a : args) line += L" " + Quoted(Wide(a));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  // In a console the child shares it. Without one (a double-click, output into files) it
  // gets none either, no window popping up, and writes where this program writes.
  const bool console = GetConsoleWindow() != nullptr;
  const DWORD flags = console ? 0 : CREATE_NO_WINDOW;
  if (!console) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup,
                      &child)) {
    DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND   ? ENOENT
           : code == ERROR_NOT_ENOUGH_MEMORY || code == ERROR_OUTOFMEMORY ? ENOMEM
           : code == ERROR_ACCESS_DENIED                                  ? EACCES
                                                                          : ENOEXEC;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 255;
  if (!GetExitCodeProcess(child.hProcess, &code)) code = 255;
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  exitCode = code > 255 ? 255 : int(code);
  return 0;
}

int SystemSilenceStandardError() {
  const int saved = _dup(2), quiet = _open("NUL", _O_WRONLY);
  if (saved >= 0 && quiet >= 0) _dup2(quiet, 2);
  if (quiet >= 0) _close(quiet);
  return saved;
}

void SystemRestoreStandardError(int saved, bool release) {
  if (saved < 0) return;
  _dup2(saved, 2);
  if (release) _close(saved);
}

void SystemIgnoreClosedConsole() {}   // a write to a closed pipe fails and ends nothing

namespace {

void (*endingRequested)() = nullptr;

// Runs on a thread of its own. For Ctrl+C and Ctrl+Break the program ends at its next
// host call; a console that is closing ends the process when this returns, so it waits
// for the program to end first (the system allows some seconds).
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (!endingRequested) return FALSE;
  endingRequested();
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(4000);
  return TRUE;
}

}   // namespace

void SystemCatchEndingRequests(void (*onRequest)()) {
  endingRequested = onRequest;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

uint64_t SystemWallTimeOfDay() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000ull + t.wMilliseconds;
}

void SystemLeaveOwnConsole() {
  // Only this program in its console: nobody started it from a prompt to read it.
  DWORD processes[2];
  if (GetConsoleWindow() && GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

void SystemCatchLostDisplay(int (*)(void*)) {}   // the window system's own connection never drops

bool SystemRandomBytes(void* bytes, size_t size) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    const ULONG part = size > 0x10000000 ? 0x10000000 : ULONG(size);
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, at, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return false;
    at += part;
    size -= part;
  }
  return true;
}

std::vector<SystemAddress> SystemNetworkAddresses() {
  std::vector<SystemAddress> all;
  const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  std::vector<unsigned char> buffer(16384);
  ULONG size = ULONG(buffer.size());
  ULONG rc;
  // The list may grow between the two calls: asked again until it fits.
  while ((rc = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                    reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size)) ==
         ERROR_BUFFER_OVERFLOW)
    buffer.resize(size);
  if (rc != NO_ERROR) return all;
  for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
       adapter = adapter->Next) {
    if (adapter->OperStatus != IfOperStatusUp) continue;
    for (const IP_ADAPTER_UNICAST_ADDRESS* u = adapter->FirstUnicastAddress; u; u = u->Next) {
      // One still being checked for a twin on the network, or found to have one, is not yet ours.
      if (u->DadState == IpDadStateTentative || u->DadState == IpDadStateDuplicate ||
          u->DadState == IpDadStateInvalid)
        continue;
      const sockaddr* raw = u->Address.lpSockaddr;
      const bool six = raw->sa_family == AF_INET6;
      if (!six && raw->sa_family != AF_INET) continue;
      const void* ip = six ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(raw)->sin6_addr)
                           : &reinterpret_cast<const sockaddr_in*>(raw)->sin_addr;
      char text[INET6_ADDRSTRLEN];
      if (inet_ntop(raw->sa_family, ip, text, sizeof text))
        all.push_back(SystemAddressOf(six, static_cast<const unsigned char*>(ip), text));
    }
  }
  return all;
}
