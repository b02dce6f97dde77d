// SPDX-License-Identifier: GPL-2.0-or-later
// The operating system on POSIX systems (Linux, and the web edition's emscripten).
#include "platform/system/system.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Implements the system calls of the platform over POSIX descriptors, signals and processes.
// Failures mostly come back as errno values, and calls that a signal interrupts are retried where
// that matters, since the handlers installed here do not ask the kernel to restart them. A few
// functions share state: the file held in memory, which opening for reading looks at first, and
// the callback that the signal handler runs. Replacing a file is built on the same write loop that
// recordings use, and a child program receives this process's environment.
extern char** environ;

std::vector<std::string> SystemCommandLine(int argc, char** argv) { return {argv, argv + argc}; }

void SystemEnterProgramFolder(const char*) {}

// The program never changes its folder on this system, so a relative path still means what the
// player meant.
std::string SystemFromStartFolder(const std::string& path) { return path; }

std::vector<std::string> SystemEnvironment() {
  std::vector<std::string> all;
  for (char** e = environ; e && *e; ++e) all.emplace_back(*e);
  return all;
}

// A variable that is set but empty gives the same answer as one that is unset.
std::string SystemVariable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::filesystem::path SystemPath(const std::string& path) { return path; }

FILE* SystemOpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool SystemRemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

namespace {
// The bytes are borrowed, not copied: they must stay valid while they are held and while a stream
// opened on them is in use.
std::string heldPath;
const void* heldBytes = nullptr;
size_t heldSize = 0;
}   // namespace

void SystemHoldFileInMemory(const std::string& path, const void* bytes, size_t size) {
  heldPath = path;
  heldBytes = bytes;
  heldSize = size;
}

FILE* SystemOpenForReading(const std::string& path, int& error) {
  // The names are compared as text, so "./a" does not match a held "a". Each open gives a new
  // stream that starts at the first byte.
  if (!heldPath.empty() && path == heldPath) {
    static char none;   // an empty file still needs a buffer to stand on
    FILE* file = fmemopen(heldSize ? const_cast<void*>(heldBytes) : &none, heldSize, "rb");
    if (!file) error = errno;
    return file;
  }
  // Without waiting: opening a pipe for reading waits for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st;
  // The check is made on the open descriptor rather than the path, so the file examined is the
  // very one that will be read.
  bool statted = fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    // errno is taken before close, which could overwrite it. A folder gives EISDIR; a FIFO or a
    // device gives SystemNotAFile.
    error = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : SystemNotAFile;
    close(fd);
    return nullptr;
  }
  // O_NONBLOCK was wanted for the open alone; the stream reads with ordinary blocking calls.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    error = errno;
    close(fd);
  }
  return file;
}

int SystemCreateForWriting(const std::string& path, bool& streaming, int& error) {
  int fd = -1;
  for (int tries = 0;; ++tries) {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    // ENXIO is what a FIFO without a reader answers to a non-blocking open. Tries 0 to 50 make 51
    // opens with 50 sleeps of 10 ms between them, about 500 ms; any other error ends the loop at
    // once.
    if (fd >= 0 || errno != ENXIO || tries == 50) break;
    usleep(10000);
  }
  if (fd < 0) {
    error = errno;
    return -1;
  }
  // Back to blocking writes: otherwise a full pipe would answer EAGAIN, which SystemWrite takes
  // for a failure.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Seeking fails on a pipe or FIFO, and that failure is the test.
  streaming = lseek(fd, 0, SEEK_CUR) < 0;
  return fd;
}

size_t SystemWrite(int fd, const void* bytes, size_t size, int& error) {
  size_t done = 0;
  error = 0;
  // One write may take only part: of 10 bytes it may take 4, and the next round offers the other 6
  // from offset 4.
  while (done < size) {
    ssize_t n = write(fd, static_cast<const char*>(bytes) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno and would repeat for ever, so it counts as a full disk.
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += size_t(n);
  }
  return done;
}

int SystemWriteAt(int fd, const void* bytes, size_t size, uint64_t offset) {
  ssize_t n;
  do {
    // pwrite leaves the descriptor's own position alone, so later SystemWrite calls go on where
    // they were. A short write is not continued but reported as ENOSPC.
    n = pwrite(fd, bytes, size, off_t(offset));
  } while (n < 0 && errno == EINTR);
  return n == ssize_t(size) ? 0 : (n < 0 ? errno : ENOSPC);
}

int SystemCutFile(int fd, uint64_t size) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return ftruncate(fd, off_t(size)) == 0 ? 0 : errno;
}

int SystemCloseFile(int fd) { return close(fd) == 0 ? 0 : errno; }

SystemPathKind SystemKindOf(const std::string& path) {
  struct stat st;
  // stat follows links, so a link is judged by its target, and a dangling one is Missing, as is a
  // path that cannot be examined.
  if (path.empty() || stat(path.c_str(), &st) != 0) return SystemPathKind::Missing;
  if (S_ISREG(st.st_mode)) return SystemPathKind::File;
  return S_ISDIR(st.st_mode) ? SystemPathKind::Folder : SystemPathKind::Other;
}

bool SystemFolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

std::string SystemUserConfigFolder() {
  // Only an absolute $XDG_CONFIG_HOME counts, as the XDG base directories have it.
  const std::string config = SystemVariable("XDG_CONFIG_HOME"), home = SystemVariable("HOME");
  if (!config.empty() && config[0] == '/') return config + "/ovatium";
  // With HOME "/" the prefix is dropped, giving "/.config/ovatium" and not a doubled slash.
  if (!home.empty() && home[0] == '/') return (home == "/" ? "" : home) + "/.config/ovatium";
  return "";
}

int SystemReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string fresh = path + ".new";
  int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  SystemWrite(fd, bytes.data(), bytes.size(), error);
  // Some file systems report a failed write only at close, so this is checked before the rename;
  // an earlier error is kept as the cause.
  if (close(fd) != 0 && !error) error = errno;
  // The new file lies in the same folder, so rename swaps it in as one step and a reader sees
  // either the old contents or the new.
  if (!error && rename(fresh.c_str(), path.c_str()) != 0) error = errno;
  if (error) unlink(fresh.c_str());
  return error;
}

int SystemRunProgram(const std::string& path, const std::vector<std::string>& args, int& exitCode) {
  std::vector<std::string> words(args);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  // The pointers lead into words, which must not change until the spawn is done.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The child starts with the signals as a program expects them: the closed console
  // that this program shrugs off (SystemIgnoreClosedConsole) is the child's own business.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // An ignored signal stays ignored across exec, so SIGPIPE has to be reset explicitly.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  int rc = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) return rc;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      exitCode = 255;
      return 0;
    }
  }
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 255;   // ended by a signal: no code of its own
  return 0;
}

int SystemSilenceStandardError() {
  const int saved = dup(2), quiet = open("/dev/null", O_WRONLY);
  // Descriptor 2 becomes its own copy of the null device, so quiet can be closed afterwards.
  if (saved >= 0 && quiet >= 0) dup2(quiet, 2);
  if (quiet >= 0) close(quiet);
  return saved;
}

void SystemRestoreStandardError(int saved, bool release) {
  if (saved < 0) return;
  dup2(saved, 2);
  if (release) close(saved);
}

void SystemIgnoreClosedConsole() { signal(SIGPIPE, SIG_IGN); }

namespace {

void (*endingRequested)() = nullptr;

// Runs in signal context, possibly in the middle of any other call, hence the limit on what the
// callback may do.
void OnEndingSignal(int) {
  if (endingRequested) endingRequested();
}

}   // namespace

void SystemCatchEndingRequests(void (*onRequest)()) {
  // Stored before the handlers go in, so that the first signal already finds it.
  endingRequested = onRequest;
  struct sigaction action = {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(signal, &action, nullptr);
}

uint64_t SystemWallTimeOfDay() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  time_t now = tv.tv_sec;
  struct tm local;
  localtime_r(&now, &local);
  // For 01:02:03 and 456789 microseconds: (1 * 60 + 2) * 60 + 3 = 3723 seconds, so 3723000 + 456 =
  // 3723456.
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ull + tv.tv_usec / 1000;
}

void SystemLeaveOwnConsole() {}

void SystemCatchLostDisplay(int (*onLost)(void*)) {
  // SDL loads the X library itself, by the same name: loaded here first and kept, it is
  // the one SDL then finds, with the handler in place.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
  if (!x11) return;
  using Handler = int (*)(void*);
  auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (setHandler) setHandler(onLost);
}

bool SystemRandomBytes(void* bytes, size_t size) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    // getrandom may give fewer bytes than asked, so the loop moves on by what came until size
    // reaches 0.
    const ssize_t got = getrandom(at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= size_t(got);
  }
  return true;
}

std::vector<SystemAddress> SystemNetworkAddresses() {
  std::vector<SystemAddress> all;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return all;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface can be listed without an address. Entries of other families, such as link-layer
    // ones, are passed over below.
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP)) continue;
    const sockaddr* raw = a->ifa_addr;
    const bool six = raw->sa_family == AF_INET6;
    if (!six && raw->sa_family != AF_INET) continue;
    // Points into the list, so text and flags must be taken before freeifaddrs.
    const void* ip = six ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(raw)->sin6_addr)
                         : &reinterpret_cast<const sockaddr_in*>(raw)->sin_addr;
    char text[INET6_ADDRSTRLEN];
    if (inet_ntop(raw->sa_family, ip, text, sizeof text))
      all.push_back(SystemAddressOf(six, static_cast<const unsigned char*>(ip), text));
  }
  freeifaddrs(list);
  return all;
}
