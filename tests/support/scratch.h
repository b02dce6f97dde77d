// SPDX-License-Identifier: GPL-2.0-or-later
// Scratch files and folders of a test program. Several builds may run their tests on the
// machine at once (a sanitizer build, other checkouts), so every name carries a mark of
// the build folder; it stays the same in a death test's child, which re-runs the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace test_support {

inline std::filesystem::path ScratchPath(const std::string& name) {
  char mark[17];
  std::snprintf(mark, sizeof mark, "%016zx", std::hash<std::string>{}(BINARY_DIR));
  return std::filesystem::path(testing::TempDir()) / (name + "-" + mark);
}

// A fresh empty folder for one test.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  std::filesystem::path p = ScratchPath("ovatium-" + name);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}   // namespace test_support
