// SPDX-License-Identifier: GPL-2.0-or-later
// The award lists the game ships, loaded into the tables straight from data/.
#pragma once
#include <string>

#include "awards/awards.h"

namespace test_support {

inline void LoadShippedLists() {
  awards::LoadAwardTable(std::string(SOURCE_DIR) + "/data/kudora.dat", awards::MusicAwards,
                         awards::MusicYears);
  awards::LoadAwardTable(std::string(SOURCE_DIR) + "/data/mtv.dat", awards::VideoAwards, awards::VideoYears);
}

}   // namespace test_support
