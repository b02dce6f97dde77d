// SPDX-License-Identifier: GPL-2.0-or-later
// The three songs of the game, each the bytes of a CMF file.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> MenuSong();      // kudo1.cmf
std::vector<uint8_t> BoardSong();     // kudo2.cmf
std::vector<uint8_t> BrowserSong();   // kudo3.cmf
