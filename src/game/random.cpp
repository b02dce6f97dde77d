// SPDX-License-Identifier: GPL-2.0-or-later
// The program's one pseudo-random generator: a 32-bit linear congruential generator
// whose top bits scale a draw to its range, re-seeded from the time of day.
#include "game/random.h"

#include "platform/clock.h"

namespace game {

namespace {
uint32_t state;
}

int Random(int n) {
  if (n <= 0) return 0;
  state = state * 134775813u + 1u;
  return static_cast<int>((static_cast<uint64_t>(state) * static_cast<uint32_t>(n)) >> 32);
}

// Hours and minutes in the high half, seconds and hundredths in the low half: two
// re-seeds within the same hundredth of a second give the same sequence.
void Randomize() {
  uint16_t hour, minute, second, sec100;
  GetTime(hour, minute, second, sec100);
  state = (static_cast<uint32_t>((hour << 8) | minute) << 16) | static_cast<uint32_t>((second << 8) | sec100);
}

void RandomSeed(uint32_t seed) { state = seed; }

uint32_t RandomState() { return state; }

}   // namespace game
