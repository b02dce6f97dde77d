// SPDX-License-Identifier: GPL-2.0-or-later
// The program's one pseudo-random generator.
#pragma once
#include <cstdint>

namespace game {

// A whole number from 0 to n - 1, each with equal chance (0 for n <= 0).
int Random(int n);
// Sets the generator's state from the time of day.
void Randomize();
// Sets the state directly (tests).
void RandomSeed(uint32_t seed);
// The state as it is now (after Randomize: the seed the time of day gave).
uint32_t RandomState();

}   // namespace game
