// SPDX-License-Identifier: GPL-2.0-or-later
// The options file as the machine keeps it: a file of the desktop's, or an entry of the
// browser's local storage on the web page. Read with a limit and never from anything that
// is no plain file (a folder, a device, a pipe that would never end); written whole beside
// its place and moved over it (SystemReplaceFile), so that a run ended half-way leaves the
// old one.
#include "platform/options_file.h"

#include <cstdio>

#include "platform/host/options_place.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/system/system.h"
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

// The folder of the file, without a closing separator; empty for the current folder,
// and nowhere (false) when the current folder cannot be written and the user has no
// configuration folder.
bool Folder(std::string& folder) {
  static bool found = false;
  static std::string chosen;
  if (!folderDecided) {
    folderDecided = true;
    found = true;
    chosen = optionsFolder;
    // The installed game's folder is the system's: the options go to the user's own.
    if (chosen.empty() && !SystemFolderWritable(".")) {
      chosen = SystemUserConfigFolder();
      found = !chosen.empty();
    }
    while (chosen.size() > 1 && (chosen.back() == '/' || chosen.back() == '\\')) chosen.pop_back();
  }
  folder = chosen;
  return found;
}

}   // namespace

OptionsRead ReadOptionsFile(size_t limit, std::string& text, std::string& reason) {
  std::string folder;
  if (!Folder(folder)) return OptionsRead::Absent;
  int error = 0;
  FILE* file = SystemOpenForReading(SystemFileIn(folder, FileName), error);
  if (!file) {
    if (error == ENOENT || error == ENOTDIR) return OptionsRead::Absent;
    reason = error == EISDIR           ? "is a folder, not a file"
             : error == SystemNotAFile ? "is not a plain file"
                                       : std::string("cannot be read: ") + std::strerror(error);
    return OptionsRead::Refused;
  }
  // At most one byte past the limit is read: a file that grows meanwhile is refused too.
  text.assign(limit + 1, '\0');
  size_t got = std::fread(text.data(), 1, text.size(), file);
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) {
    reason = "cannot be read";
    return OptionsRead::Refused;
  }
  if (got > limit) {
    reason = "is larger than " + std::to_string(limit) + " bytes";
    return OptionsRead::Refused;
  }
  text.resize(got);
  return OptionsRead::Read;
}

OptionsWrite WriteOptionsFile(const std::string& text, std::string& reason) {
  std::string folder;
  if (!Folder(folder)) {
    reason = "the current folder cannot be written and there is no configuration folder to keep it in";
    return OptionsWrite::Failed;
  }
  const std::string path = SystemFileIn(folder, FileName);
  if (!mayCreate && SystemKindOf(path) == SystemPathKind::Missing) return OptionsWrite::Skipped;
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(SystemPath(folder), made);
  if (int error = SystemReplaceFile(path, text)) {
    reason = std::strerror(error);
    return OptionsWrite::Failed;
  }
  return OptionsWrite::Written;
}

std::string OptionsFilePlace() {
  std::string folder;
  return Folder(folder) ? SystemFileIn(folder, FileName) : FileName;
}

#endif
