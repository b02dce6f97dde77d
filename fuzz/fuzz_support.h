// SPDX-License-Identifier: GPL-2.0-or-later
// What every fuzzer shares: the fuzzer's input held in memory as the file the game reads,
// the headless host, the sanitizer's settings. Nothing is written to disk, and the current
// directory stays where the fuzzer was started, so that the corpus folders and artifacts
// named on its command line work.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/system/system.h"

// A heap report's allocation and release stacks are kept two frames deep: recording 30
// for every allocation took a fifth of each run. A report's own stack stays whole, and
// ASAN_OPTIONS=malloc_context_size=30 brings the deep ones back to reproduce a find.
// Freed blocks wait in a quarantine of 16 MB, not 256: a use after free is still caught
// for a hundred inputs and more after the free, and the fuzzer no longer runs through
// fresh memory (a page fault every 4 KB) for its first thousands of inputs.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2:quarantine_size_mb=16"; }

namespace fuzz_support {

// The input as the file the game is about to read, held in memory under that name: the
// game opens and reads it through its own file calls, with no file system under them.
// The name is a full path, as a player's files would be, though none is made there.
inline std::string HoldInput(const char* name, const uint8_t* data, size_t size) {
  SystemHoldFileInMemory(name, data, size);
  return name;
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
