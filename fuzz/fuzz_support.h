// What every fuzzer shares: a scratch folder of its own as the current directory (the game
// reads every file from there) and the fuzzer's input written into it as a file.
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

// A fresh folder under the temporary directory, made the current one, removed at exit.
inline void EnterScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ovatium-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::perror("ovatium fuzzer: scratch folder");
    std::abort();
  }
  ScratchPath() = pattern;
  std::atexit(RemoveScratch);
}

// The input as the file the game is about to read.
inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror("ovatium fuzzer: input file");
    std::abort();
  }
}

// The headless host, as a test run starts it: no window, no sound, virtual time, no
// script (nothing a fuzzer drives polls for input).
inline void StartHeadlessHost() {
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  HostStart();
}

}  // namespace fuzz_support
