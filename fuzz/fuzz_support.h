// SPDX-License-Identifier: GPL-2.0-or-later
// What every fuzzer shares: a scratch folder of its own and the fuzzer's input written
// into it as a file, named by its full path. The current directory stays where the fuzzer
// was started, so that the corpus folders and artifacts named on its command line work.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host.h"

namespace fuzz_support {

inline std::filesystem::path& ScratchPath() {
  static std::filesystem::path path;
  return path;
}

inline void RemoveScratch() {
  std::error_code ec;
  if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// A fresh folder under the temporary directory, removed at exit. The picture loader takes
// names of up to 50 characters, so a long temporary directory gives way to /tmp.
inline void MakeScratchFolder() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (base.string().size() > 24) base = "/tmp";
  std::string pattern = (base / "ovatium-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("ovatium fuzzer: scratch folder");
    std::abort();
  }
  ScratchPath() = pattern;
  std::atexit(RemoveScratch);
}

// The input as the file the game is about to read; gives its full name.
inline std::string WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::string path = (ScratchPath() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror("ovatium fuzzer: input file");
    std::abort();
  }
  return path;
}

// The headless host, as a test run starts it: no window, no sound, virtual time, no
// script (nothing a fuzzer drives polls for input).
inline void StartHeadlessHost() {
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  HostStart();
}

}   // namespace fuzz_support
