// SPDX-License-Identifier: GPL-2.0-or-later
// Shared by the platform tests: a scratch folder and the headless host with a script.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host.h"
#include "platform/host/headless.h"
#include "platform/host/services.h"
#include "platform/host/settings.h"
#include "platform/host/snapshot.h"
#include "support/scratch.h"

namespace platform_test {

// A fresh empty folder for one test.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  std::filesystem::path p = test_support::ScratchPath("ovatium-platform-" + name);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the headless host as a run would, with the given script text.
inline void StartWithScript(const std::string& script, const std::filesystem::path& folder) {
  WriteFile(folder / "input.txt", script);
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCRIPT", (folder / "input.txt").c_str(), 1);
  setenv("OVATIUM_SNAPSHOTS", folder.c_str(), 1);
  unsetenv("OVATIUM_MOUSE");
  HostStart();
}

}  // namespace platform_test
