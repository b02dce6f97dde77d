// SPDX-License-Identifier: GPL-2.0-or-later
// The headless screen with graphics started as the game starts them, and the shipped
// award lists, for the browser tests of this program.
#pragma once
#include <cstdlib>
#include <string>

#include "awards/awards.h"
#include "base/picture.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/headless.h"

inline void StartBrowserScreen() {
  StartHeadless();
}

inline void LoadShippedLists() {
  LoadAwardTable(std::string(SOURCE_DIR) + "/data/kudora.dat", MusicAwards, MusicYears);
  LoadAwardTable(std::string(SOURCE_DIR) + "/data/mtv.dat", VideoAwards, VideoYears);
}

