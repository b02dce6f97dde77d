// SPDX-License-Identifier: GPL-2.0-or-later
// The host tests' start: the headless host as a run starts it, with a script of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/host/headless.h"
#include "platform/host/services.h"
#include "platform/host/settings.h"
#include "platform/host/snapshot.h"
#include "support/scratch.h"

namespace platform_test {

using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

// Starts the headless host as a run would, with the given script text.
inline void StartWithScript(const std::string& script, const std::filesystem::path& folder) {
  WriteFile(folder / "input.txt", script);
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCRIPT", (folder / "input.txt").string().c_str(), 1);
  setenv("OVATIUM_SNAPSHOTS", folder.string().c_str(), 1);
  unsetenv("OVATIUM_MOUSE");
  HostStart();
}

}   // namespace platform_test
