// SPDX-License-Identifier: GPL-2.0-or-later
// The category chooser: the band and its columns, the letter keys, the paging places
// and keys that only draw it again, and the gap right of "J".
#include <gtest/gtest.h>

#include <string>

#include "game/chooser.h"
#include "setup_fixture.h"

namespace game {

namespace {

using namespace setup_test;

struct Case {
  const char* input;
  int category;   // what Blue stands for afterwards; 0 is left unchanged
  int presses;    // letter boxes shown pressed
};

class Chooser : public ScreenTest {
 protected:
  void Check(const Case& c) {
    SCOPED_TRACE(c.input);
    ResetCategories();
    GameSettings.categories[2] = 0;   // no category: a change of any kind shows
    Script(c.input, "key a");
    const uint64_t start = Now();
    ChooseCategory(2);
    const int presses = static_cast<int>((Now() - start) / 150);
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(GameSettings.categories[2], c.category);
    EXPECT_EQ(presses, c.presses);
    for (int colour : {1, 3, 4, 5}) EXPECT_EQ(GameSettings.categories[colour], colour);
  }
};

TEST_F(Chooser, LetterKeysInEitherCase) {
  for (int i = 0; i < CategoryCount; ++i) {
    const std::string lower = std::string("key ") + char('a' + i),
                      upper = std::string("key ") + char('A' + i);
    Check({lower.c_str(), i + 1, 1});
    Check({upper.c_str(), i + 1, 1});
  }
  // The example of the design: "c" makes Blue ask about the song of the year.
  Check({"key c", 3, 1});
  EXPECT_EQ(CategoryNames[3].str(), "Song of the Year");
}

TEST_F(Chooser, ClicksInTheBandByColumn) {
  const Case cases[] = {
      {"click 200 365", 3, 1},
      // Box "A" begins at column 15 but the band at screen x 115 (column 22).
      {"click 115 365", 1, 1},
      {"click 138 351", 1, 1},
      {"click 139 379", 2, 1},
      {"click 188 365", 2, 1},
      {"click 189 365", 3, 1},
      {"click 228 365", 3, 1},
      {"click 229 365", 4, 1},
      {"click 268 365", 4, 1},
      {"click 269 365", 5, 1},
      {"click 308 365", 5, 1},
      {"click 309 365", 6, 1},
      {"click 348 365", 6, 1},
      {"click 349 365", 7, 1},
      {"click 388 365", 7, 1},
      {"click 389 365", 8, 1},
      {"click 428 365", 8, 1},
      {"click 429 365", 9, 1},
      {"click 468 365", 9, 1},
      {"click 469 365", 10, 1},
      {"click 508 365", 10, 1},
      // Right of "J", still in the band: the chooser ends, nothing pressed or changed.
      {"click 509 365", 0, 0},
      {"click 511 360", 0, 0},
      {"click 514 379", 0, 0},
      // Outside the band, and box "A"'s leftmost seven columns: ignored, still waiting.
      {"click 108 365\nkey e", 5, 1},
      {"click 114 365\nkey e", 5, 1},
      {"click 515 365\nkey e", 5, 1},
      {"click 200 350\nkey e", 5, 1},
      {"click 200 380\nkey e", 5, 1},
      {"click 200 200\nkey e", 5, 1},
      {"click 200 365 right\nkey e", 5, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(Chooser, OtherKeysAreIgnoredAndPagingOnlyDrawsAgain) {
  const Case cases[] = {
      {"key k\nkey z\nkey K\nkey Z\nkey 1\nkey 0\nkey Space\nkey Enter\nkey Left\nkey h", 8, 1},
      // Another key with the pointer in the band is no click.
      {"move 200 365\nkey x\nkey Space\nmove 0 0\nkey b", 2, 1},
      {"key p\nkey P\nkey n\nkey N\nkey d", 4, 1},
      {"click 100 145\nclick 145 160\nclick 480 145\nclick 520 160\nclick 120 150\nkey f", 6, 1},
      // Resting on a paging place, a key pages too; a letter still chooses.
      {"move 500 150\nkey x\nkey g", 7, 1},
      {"move 120 150\nkey i", 9, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(Chooser, PagingDrawsTheSameListAgain) {
  ResetCategories();
  // The chooser as first drawn, then once more after "n": the same pixels.
  Pixels first, again;
  GameSettings.categories[2] = 0;
  Script("key a", "key a");
  ChooseCategory(2);
  EXPECT_TRUE(UsedUpToMarker());
  first = CopyScreen();
  Script("key n\nclick 120 150\nkey a", "key a");
  ChooseCategory(2);
  EXPECT_TRUE(UsedUpToMarker());
  again = CopyScreen();
  EXPECT_EQ(first, again);
}

TEST_F(Chooser, TheListAndItsBoxes) {
  ResetCategories();
  Script("key a", "key a");
  ChooseCategory(1);
  EXPECT_TRUE(UsedUpToMarker());
  auto at = [](int x, int y) { return PixelAt(93 + x, 140 + y); };
  EXPECT_EQ(at(1, 1), WHITE) << "the frame";
  EXPECT_EQ(at(454, 255), WHITE);
  EXPECT_EQ(at(100, 1), WHITE);
  EXPECT_EQ(at(2, 2), BLACK);
  for (int i = 0; i < 10; ++i) {
    const int x = 15 + 40 * i;
    EXPECT_EQ(at(x, 213), BLACK) << "box " << i;
    EXPECT_EQ(at(x + 2, 236), LIGHTGRAY) << "box " << i;
    EXPECT_EQ(at(x + 31, 225), BLACK) << "no box between " << i << " and the next";
  }
  // Each name stands in white, in its column and row.
  auto whiteIn = [&](int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (at(x, y) == WHITE) return true;
    return false;
  };
  for (int r = 0; r < 5; ++r) {
    EXPECT_TRUE(whiteIn(45, 50 + 30 * r, 200, 70 + 30 * r)) << "left row " << r;
    EXPECT_TRUE(whiteIn(255, 50 + 30 * r, 420, 70 + 30 * r)) << "right row " << r;
  }
  EXPECT_FALSE(whiteIn(2, 200, 453, 210)) << "nothing under the fifth row";
}

TEST_F(Chooser, AColourOutsideOneToFiveStoresNothing) {
  ResetCategories();
  for (PieceColour colour : {PieceColour(0), PieceColour(6), PieceColour(200)}) {
    Script("key j", "key a");
    ChooseCategory(colour);
    EXPECT_TRUE(UsedUpToMarker());
  }
  for (int c = 0; c <= ColourCount; ++c) EXPECT_EQ(GameSettings.categories[c], c);
}

}   // namespace

}   // namespace game
