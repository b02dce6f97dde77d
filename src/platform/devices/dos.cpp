// SPDX-License-Identifier: GPL-2.0-or-later
// DOS and run-time library services on today's systems (platform/system underneath).
#include "platform/dos.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/system/system.h"

namespace {

int pendingError = 0;

// DOS error numbers for what the C library reports on an open.
int OpenErrorCode(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case SystemNotAFile: return 5;   // access denied
    case ENOTDIR: return 3;          // path not found
    case EMFILE:
    case ENFILE: return 4;   // too many open files
    default: return 2;       // file not found
  }
}

// Opens name for reading the way Reset does: a directory or an empty name is no file,
// and neither is a pipe or a device put in a file's place, whose reads could wait forever.
FILE* OpenForReading(const std::string& name) {
  if (name.empty()) {
    SetIOError(2);
    return nullptr;
  }
  int error = 0;
  FILE* handle = SystemOpenForReading(name, error);
  if (!handle) SetIOError(OpenErrorCode(error));
  return handle;
}

}   // namespace

int IOResult() {
  int code = pendingError;
  pendingError = 0;
  return code;
}

void SetIOError(int code) {
  if (pendingError == 0) pendingError = code;
}

// ---- Text files ----

void TextReset(TextFile& f, const std::string& name) {
  if (pendingError) return;
  if (f.handle) std::fclose(f.handle);
  f.handle = OpenForReading(name);
  f.atEnd = false;
  f.next = f.held = 0;
}

namespace {

// Whether the file's buffer holds a byte not taken yet, reading the next piece into it
// when it is empty.
bool Fill(TextFile& f) {
  if (f.next < f.held) return true;
  f.next = 0;
  f.held = std::fread(f.buffer, 1, sizeof f.buffer, f.handle);
  return f.held > 0;
}

}   // namespace

// A line is searched for its end (CR or Ctrl-Z) a buffer at a time, and only as much of
// it as the line keeps is held: one library call for each byte took most of a list's
// load. A line may be longer than memory; what is not kept is not held either.
void TextReadLine(TextFile& f, std::string& line, size_t keep) {
  line.clear();
  if (pendingError) return;
  if (!f.handle) {
    SetIOError(103);
    return;
  }
  if (f.atEnd) return;
  for (;;) {
    if (!Fill(f)) {
      if (std::ferror(f.handle)) SetIOError(100);
      f.atEnd = true;
      return;
    }
    const char* const from = f.buffer + f.next;
    const size_t got = f.held - f.next;
    const char* stop = static_cast<const char*>(std::memchr(from, '\r', got));
    const char* ctrlZ = static_cast<const char*>(std::memchr(from, 26, stop ? size_t(stop - from) : got));
    if (ctrlZ) stop = ctrlZ;
    const size_t length = stop ? size_t(stop - from) : got;
    if (line.size() < keep) line.append(from, std::min(length, keep - line.size()));
    if (!stop) {
      f.next = f.held;
      continue;
    }
    f.next += length + 1;
    if (*stop == 26) {   // Ctrl-Z: the data ends here, whatever follows
      f.atEnd = true;
      return;
    }
    // The LF after a CR belongs to the line end, also when it starts the next piece.
    if (Fill(f) && f.buffer[f.next] == '\n') f.next++;
    return;
  }
}

bool TextEof(TextFile& f) {
  // A loop that asks for the end must always get to it, also after an error.
  if (pendingError) return true;
  if (!f.handle) {
    SetIOError(103);
    return true;
  }
  if (f.atEnd) return true;
  if (!Fill(f) || f.buffer[f.next] == 26) f.atEnd = true;
  return f.atEnd;
}

void TextClose(TextFile& f) {
  if (pendingError) return;
  if (!f.handle) {
    SetIOError(103);
    return;
  }
  std::fclose(f.handle);
  f.handle = nullptr;
  f.atEnd = false;
  f.next = f.held = 0;
}

// ---- Untyped files ----

void FileReset(BinaryFile& f, const std::string& name) {
  if (pendingError) return;
  if (f.handle) std::fclose(f.handle);
  f.handle = OpenForReading(name);
}

int32_t FileSize(BinaryFile& f) {
  if (pendingError) return 0;
  if (!f.handle) {
    SetIOError(103);
    return 0;
  }
  long here = std::ftell(f.handle);
  if (here < 0 || std::fseek(f.handle, 0, SEEK_END) != 0) {
    SetIOError(100);
    return 0;
  }
  long size = std::ftell(f.handle);
  std::fseek(f.handle, here, SEEK_SET);
  if (size < 0) {
    SetIOError(100);
    return 0;
  }
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

void BlockRead(BinaryFile& f, void* buffer, size_t count, size_t& got) {
  got = 0;
  if (pendingError) return;
  if (!f.handle) {
    SetIOError(103);
    return;
  }
  got = std::fread(buffer, 1, count, f.handle);
  if (got < count && std::ferror(f.handle)) SetIOError(100);
}

void FileClose(BinaryFile& f) {
  if (pendingError) return;
  if (!f.handle) {
    SetIOError(103);
    return;
  }
  std::fclose(f.handle);
  f.handle = nullptr;
}

// ---- Command line and environment ----

namespace {
std::vector<std::string> commandLine;
}

void RegisterAtExit();
void KeepConsoleWritesHarmless();

void DosSetCommandLine(int argc, char** argv) {
  commandLine = SystemCommandLine(argc, argv);
  RegisterAtExit();
  KeepConsoleWritesHarmless();
}

void DosEnterGameFolder(const char* gameFile) { SystemEnterProgramFolder(gameFile); }

int ParamCount() { return commandLine.empty() ? 0 : static_cast<int>(commandLine.size()) - 1; }

std::string ParamStr(int index) {
  if (index < 0 || index >= static_cast<int>(commandLine.size())) return "";
  return commandLine[index];
}

int EnvCount() { return static_cast<int>(SystemEnvironment().size()); }

std::string EnvStr(int index) {
  std::vector<std::string> all = SystemEnvironment();
  if (index < 1 || index > static_cast<int>(all.size())) return "";
  return all[index - 1];
}

// ---- Child programs ----

namespace {

int lastExitCode = 0;

struct ResidentProgram {
  const char* fileName;
  ResidentInstall install;
};

// Filled by static registrations, hence made on first use.
std::vector<ResidentProgram>& ResidentPrograms() {
  static std::vector<ResidentProgram> programs;
  return programs;
}

struct BuiltIn {
  const char* fileName;
  BuiltInProgram run;
};
std::vector<BuiltIn> builtIns;

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A program that ended well and is one of the resident ones stays behind.
void StayResident(const std::string& path) {
  std::string name = FileName(path);
  for (const ResidentProgram& p : ResidentPrograms())
    if (SameName(name, p.fileName)) p.install();
}

std::vector<std::string> SplitArguments(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  for (char c : commandLine) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}   // namespace

int DosExec(const std::string& path, const std::string& commandLine) {
  SystemPathKind kind = SystemKindOf(path);
  if (kind == SystemPathKind::Missing) return 2;
  if (kind == SystemPathKind::Folder) return 5;

  std::string name = FileName(path);
  for (const BuiltIn& b : builtIns) {
    if (!SameName(name, b.fileName)) continue;
    lastExitCode = b.run(commandLine) & 0xFF;
    if (lastExitCode == 0) StayResident(path);
    return 0;
  }

  // The child writes to the same console: ours must be out first.
  std::fflush(stdout);
  std::fflush(stderr);
  int rc = SystemRunProgram(path, SplitArguments(commandLine), lastExitCode);
  if (rc != 0) {
    switch (rc) {
      case ENOENT: return 2;
      case ENOMEM: return 8;
      case EACCES:
      case EPERM: return 5;
      default: return 11;   // invalid format
    }
  }
  if (lastExitCode == 0) StayResident(path);
  return 0;
}

bool AddResidentProgram(const char* fileName, ResidentInstall install) {
  ResidentPrograms().push_back({fileName, install});
  return true;
}

void AddBuiltInProgram(const char* fileName, BuiltInProgram program) {
  builtIns.push_back({fileName, program});
}

int DosExitCode() { return lastExitCode; }

// ---- Memory blocks ----

namespace {
std::map<const uint8_t*, size_t> blocks;   // start -> size in bytes
}

void* DosAllocate(uint16_t paragraphs, int& error) {
  size_t bytes = static_cast<size_t>(paragraphs) * 16;
  void* block = std::calloc(bytes ? bytes : 1, 1);
  if (!block) {
    error = 8;
    return nullptr;
  }
  error = 0;
  blocks[static_cast<const uint8_t*>(block)] = bytes;
  return block;
}

int DosFree(void* block) {
  auto it = blocks.find(static_cast<const uint8_t*>(block));
  if (it == blocks.end()) return 9;
  blocks.erase(it);
  std::free(block);
  return 0;
}

const uint8_t* DosBlockEnd(const void* address) {
  auto p = static_cast<const uint8_t*>(address);
  auto it = blocks.upper_bound(p);
  if (it == blocks.begin()) return nullptr;
  --it;
  if (p < it->first + it->second || (it->second == 0 && p == it->first)) return it->first + it->second;
  return nullptr;
}

// ---- Exit steps ----

namespace {

std::vector<ExitProc> exitSteps;
std::vector<ExitProc> shutdownSteps;
bool inAtExit = false;
bool cleanedUp = false;
ExitCodeRule exitCodeRule = nullptr;

int FinalExitCode(int exitCode) { return exitCodeRule ? exitCodeRule(exitCode) : exitCode; }

void RunExitSteps() {
  // Taken off the list before it runs, so a step that ends the program itself
  // lets the remaining ones run and none twice.
  while (!exitSteps.empty()) {
    ExitProc step = exitSteps.back();
    exitSteps.pop_back();
    step();
  }
}

void FinalCleanup() {
  if (cleanedUp) return;
  cleanedUp = true;
  std::fflush(stdout);
  while (!shutdownSteps.empty()) {
    ExitProc step = shutdownSteps.back();
    shutdownSteps.pop_back();
    step();
  }
}

// Returning from main ends the program too: the exit steps run then as well.
void AtExit() {
  inAtExit = true;
  RunExitSteps();
  FinalCleanup();
  // The code exit() was given is not known here: the rule may still make a success of
  // it a failure.
  if (FinalExitCode(0) != 0) {
    std::fflush(nullptr);
    std::_Exit(FinalExitCode(0) & 0xFF);
  }
}

}   // namespace

void RegisterAtExit() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(AtExit);
  }
}

void AddExitProc(ExitProc proc) {
  RegisterAtExit();
  exitSteps.push_back(proc);
}

void AddShutdownStep(ExitProc step) { shutdownSteps.push_back(step); }

void SetExitCodeRule(ExitCodeRule rule) { exitCodeRule = rule; }

int ExitCodeFor(int exitCode) { return FinalExitCode(exitCode) & 0xFF; }

namespace {

// Everything of ending but the end itself; the code the process is to end with.
int FinishRun(int exitCode) {
  RunExitSteps();
  FinalCleanup();   // the last of a recording is written here, and may fail
  std::fflush(nullptr);
  return FinalExitCode(exitCode) & 0xFF;
}

}   // namespace

void Halt(int exitCode) {
  exitCode = FinishRun(exitCode);
  if (inAtExit) std::_Exit(exitCode);
  std::exit(exitCode);
}

void HaltNow(int exitCode) { std::_Exit(FinishRun(exitCode)); }

// ---- Console ----

// A console whose reader has gone (standard output a pipe to a program that ended) would
// end the process by SIGPIPE at the next line, skipping the exit steps: a recording
// left without its header, the game's exit code lost. DOS had no such end. A write that
// fails is a line lost and nothing more: stdio drops it and the game plays on.
void KeepConsoleWritesHarmless() { SystemIgnoreClosedConsole(); }

void ConsoleWriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ConsoleWrite(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
