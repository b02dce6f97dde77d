// SPDX-License-Identifier: GPL-2.0-or-later
// The headless screen and small award tables made in code, for the board-game tests.
#pragma once
#include <cstdlib>
#include <string>

#include "awards/awards.h"
#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/awards.h"
#include "support/headless.h"

namespace game {

namespace game_test {

inline void StartGameScreen() { StartHeadless(); }

// Every text unique: music year y (1958 on) entry e has "P<y>-<e>" and "T<y>-<e>",
// video year y (1984 on) "VP<y>-<e>" and "VT<y>-<e>".
inline void FillUniqueTables() {
  for (int y = 1; y <= awards::MusicYears; ++y) {
    awards::MusicAwards[y].year = std::to_string(1957 + y);
    for (int e = 1; e <= 5; ++e) {
      awards::MusicAwards[y].entries[e].performer = "P" + std::to_string(y) + "-" + std::to_string(e);
      awards::MusicAwards[y].entries[e].title = "T" + std::to_string(y) + "-" + std::to_string(e);
    }
  }
  for (int y = 1; y <= awards::VideoYears; ++y) {
    awards::VideoAwards[y].year = std::to_string(1983 + y);
    for (int e = 1; e <= 5; ++e) {
      awards::VideoAwards[y].entries[e].performer = "VP" + std::to_string(y) + "-" + std::to_string(e);
      awards::VideoAwards[y].entries[e].title = "VT" + std::to_string(y) + "-" + std::to_string(e);
    }
  }
}

inline void ClearTables() {
  for (int y = 0; y <= awards::MusicYears; ++y) awards::MusicAwards[y] = awards::AwardYear();
  for (int y = 0; y <= awards::VideoYears; ++y) awards::VideoAwards[y] = awards::AwardYear();
}

using test_support::LoadShippedLists;

}   // namespace game_test

}   // namespace game
