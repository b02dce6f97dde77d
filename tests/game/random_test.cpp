// SPDX-License-Identifier: GPL-2.0-or-later
// The generator: draws in range with even chances, and re-seeding from the time of day.
#include <gtest/gtest.h>

#include "game/random.h"
#include "game_fixture.h"
#include "platform/clock.h"

namespace game {

namespace {

TEST(RandomNumbers, DrawsStayInRangeWithEvenChances) {
  RandomSeed(12345);
  int counts[7] = {};
  for (int i = 0; i < 70000; ++i) {
    int r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    counts[r]++;
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST(RandomNumbers, ReseedingWithinAHundredthRepeatsTheDraws) {
  game_test::StartGameScreen();
  // Headless each read of the time moves it on by a millisecond: wait for a fresh hundredth.
  uint16_t h, m, s, c, c0;
  GetTime(h, m, s, c0);
  do GetTime(h, m, s, c);
  while (c == c0);
  Randomize();
  uint32_t first = RandomState();
  Randomize();
  EXPECT_EQ(RandomState(), first);
  Delay(20);
  Randomize();
  EXPECT_NE(RandomState(), first);
}

}   // namespace

}   // namespace game
