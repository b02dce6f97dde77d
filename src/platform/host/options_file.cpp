// SPDX-License-Identifier: GPL-2.0-or-later
// The options file as the machine keeps it: a file of the desktop's, or an entry of the
// browser's local storage on the web page. Read with a limit and without following it into
// anything that is no plain file (a folder, a device, a pipe that would never end); written
// beside its place and moved over it, so that a run that ends half-way leaves the old one.
#include "platform/options_file.h"

#include <cstdio>

#include "platform/host/options_place.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace {

constexpr const char* FileName = "kudora.ini";
std::string optionsFolder;
// Until a run's start says otherwise, the machine is the headless one the tests use.
bool mayCreate = false;
bool folderDecided = false;

}   // namespace

void HostPlaceOptionsFile(const std::string& folder, bool create) {
  optionsFolder = folder;
  mayCreate = create;
  folderDecided = false;
}

void OptionsFileNote(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

#ifdef __EMSCRIPTEN__

// The page keeps the file as one entry of its local storage, byte for byte (the game
// writes only ASCII). A browser that keeps nothing (storage turned off) throws: that
// reads as no file, and writes as a failure.
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, ovatium_options_load, (char* buffer, int limit), {
  var text;
  try {
    text = window.localStorage.getItem("ovatium/kudora.ini");
  } catch (e) {
    return -1;
  }
  if (text === null) return -1;
  if (text.length > limit) return limit + 1;
  for (var i = 0; i < text.length; i++) HEAPU8[buffer + i] = text.charCodeAt(i) & 255;
  return text.length;
});

EM_JS(int, ovatium_options_save, (const char* text, int length), {
  var s = "";
  for (var i = 0; i < length; i++) s += String.fromCharCode(HEAPU8[text + i]);
  try {
    window.localStorage.setItem("ovatium/kudora.ini", s);
    return 1;
  } catch (e) {
    return 0;
  }
});

// clang-format on

OptionsRead ReadOptionsFile(size_t limit, std::string& text, std::string& reason) {
  text.assign(limit + 1, '\0');
  int got = ovatium_options_load(text.data(), int(limit));
  if (got < 0) return OptionsRead::Absent;
  if (size_t(got) > limit) {
    reason = "is larger than " + std::to_string(limit) + " bytes";
    return OptionsRead::Refused;
  }
  text.resize(size_t(got));
  return OptionsRead::Read;
}

OptionsWrite WriteOptionsFile(const std::string& text, std::string& reason) {
  if (ovatium_options_save(text.data(), int(text.size()))) return OptionsWrite::Written;
  reason = "the browser keeps no storage for this page";
  return OptionsWrite::Failed;
}

std::string OptionsFilePlace() { return std::string("the browser's storage (") + FileName + ")"; }

#else

namespace {

// The folder of the file, without a closing slash; empty for the current folder, and
// nowhere (false) when the current folder cannot be written and the user has no home.
bool Folder(std::string& folder) {
  static bool found = false;
  static std::string chosen;
  if (!folderDecided) {
    folderDecided = true;
    found = true;
    chosen.clear();
    if (!optionsFolder.empty()) {
      chosen = optionsFolder;
    } else if (access(".", W_OK) != 0) {
      // The installed game's folder, which only the system may change: the user's own.
      const char* config = std::getenv("XDG_CONFIG_HOME");
      const char* home = std::getenv("HOME");
      if (config && config[0] == '/') chosen = std::string(config) + "/ovatium";
      else if (home && home[0] == '/') chosen = std::string(home) + "/.config/ovatium";
      else found = false;
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
  }
  folder = chosen;
  return found;
}

std::string PathIn(const std::string& folder) {
  return folder.empty() ? FileName : folder == "/" ? std::string("/") + FileName : folder + "/" + FileName;
}

// The folder and those above it, as the file's place needs them: the user's alone.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}   // namespace

OptionsRead ReadOptionsFile(size_t limit, std::string& text, std::string& reason) {
  std::string folder;
  if (!Folder(folder)) return OptionsRead::Absent;
  // Without blocking: a pipe of that name would otherwise wait for a writer for ever.
  int fd = open(PathIn(folder).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return OptionsRead::Absent;
    reason = std::string("cannot be read: ") + std::strerror(errno);
    return OptionsRead::Refused;
  }
  struct stat st;
  OptionsRead result = OptionsRead::Read;
  if (fstat(fd, &st) != 0) {
    reason = std::string("cannot be read: ") + std::strerror(errno);
    result = OptionsRead::Refused;
  } else if (S_ISDIR(st.st_mode)) {
    reason = "is a folder, not a file";
    result = OptionsRead::Refused;
  } else if (!S_ISREG(st.st_mode)) {
    reason = "is not a plain file";
    result = OptionsRead::Refused;
  } else {
    // At most one byte past the limit is read: a file that grows meanwhile is refused too.
    text.assign(limit + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
      ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        result = OptionsRead::Refused;
        break;
      }
      if (n == 0) break;
      got += size_t(n);
    }
    if (result == OptionsRead::Read && got > limit) {
      reason = "is larger than " + std::to_string(limit) + " bytes";
      result = OptionsRead::Refused;
    }
    text.resize(result == OptionsRead::Read ? got : 0);
  }
  close(fd);
  return result;
}

OptionsWrite WriteOptionsFile(const std::string& text, std::string& reason) {
  std::string folder;
  if (!Folder(folder)) {
    reason = "the current folder cannot be written and there is no home folder to keep it in";
    return OptionsWrite::Failed;
  }
  const std::string path = PathIn(folder);
  struct stat st;
  if (!mayCreate && lstat(path.c_str(), &st) != 0) return OptionsWrite::Skipped;
  if (!MakeFolders(folder)) {
    reason = std::strerror(errno);
    return OptionsWrite::Failed;
  }
  // The new text beside the old file, then over it: never a file cut short. The name
  // beside it is never followed anywhere (a link planted there is refused).
  const std::string fresh = path + ".new";
  int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return OptionsWrite::Failed;
  }
  size_t put = 0;
  errno = 0;
  while (put < text.size()) {
    ssize_t n = write(fd, text.data() + put, text.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += size_t(n);
  }
  int error = put < text.size() ? (errno ? errno : EIO) : 0;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(fresh.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    unlink(fresh.c_str());
    reason = std::strerror(error);
    return OptionsWrite::Failed;
  }
  return OptionsWrite::Written;
}

std::string OptionsFilePlace() {
  std::string folder;
  return Folder(folder) ? PathIn(folder) : FileName;
}

#endif
