// SPDX-License-Identifier: GPL-2.0-or-later
// One run of the random player: a seeded draw of the command line, the settings and a
// long input script. The same seed always gives the same run, so a failure found once
// is a failure that can be run again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RunPlan {
  uint64_t seed = 0;
  std::vector<std::string> args;
  std::vector<std::string> env;   // NAME=value, besides the video, script and snapshot folder
  bool mouse = true;
  bool recording = false;   // the sound goes into rec.wav in the run's folder
  std::string script;
  int snapshots = 0;   // snap lines, named snap-NNNN.png from 1
};

// lines: about how many input lines the script holds.
RunPlan MakeRunPlan(uint64_t seed, int lines);
