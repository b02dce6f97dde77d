// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up screen and the help pages as the board screen opens them, in the game
// itself: from the menu, with two players from the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/bgi.h"
#include "support/png_image.h"
#include "support/run_game.h"

namespace game {

namespace {

using test_support::IndexedImage;

int CountColour(const IndexedImage& image, int colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += image.at(x, y) == colour;
  return n;
}

TEST(SetUpInTheGame, FromTheBoardScreenAndBack) {
  namespace fs = std::filesystem;
  const fs::path dir = test_support::CopyGameFolder("setup-run");
  const std::string script =
      "key o\n"
      "click 100 465\n"
      "move 5 5\n"
      "snap board-two.png\n"
      "key s\n"
      "snap form.png\n"
      "key 3\n"
      "snap three.png\n"
      "key ?\n"
      "snap random.png\n"
      "key r\n"
      "snap chooser.png\n"
      "key b\n"
      "snap chosen.png\n"
      "key o\n"
      "snap board-three.png\n"
      "key i\n"
      "snap help-1.png\n"
      "key p\n"
      "snap help-4.png\n"
      "key d\n"
      "snap board-after-help.png\n"
      "key q\n"
      "key y\n"
      "click 530 465\n"
      "key x\n";
  const test_support::GameRun run = test_support::RunGame(dir, script, {}, {"-", "2", "o"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  auto load = [&](const char* name) {
    IndexedImage image;
    EXPECT_TRUE(test_support::ReadIndexedPng((dir / name).string(), image)) << name;
    return image;
  };
  const IndexedImage boardTwo = load("board-two.png"), form = load("form.png"), three = load("three.png"),
                     random = load("random.png"), chooser = load("chooser.png"), chosen = load("chosen.png"),
                     boardThree = load("board-three.png"), help1 = load("help-1.png"),
                     help4 = load("help-4.png"), after = load("board-after-help.png");
  ASSERT_EQ(form.width, 640);

  EXPECT_EQ(form.at(95, 142), LIGHTCYAN) << "the form fills the panel";
  EXPECT_EQ(chooser.at(95, 142), BLACK) << "the chooser is white on black";
  EXPECT_EQ(chooser.at(94, 141), WHITE);
  EXPECT_EQ(chosen.at(95, 142), LIGHTCYAN) << "back on the form after the choice";

  // "?" changes only the category names: every other pixel stays as it was.
  int elsewhere = 0, inNames = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (three.at(x, y) == random.at(x, y)) continue;
      const bool names = x >= 93 + 70 && x <= 93 + 194 && y >= 140 + 40 && y <= 140 + 160;
      (names ? inNames : elsewhere)++;
    }
  EXPECT_GT(inNames, 0);
  EXPECT_EQ(elsewhere, 0);

  // Three players now: a third token, green, at the start.
  EXPECT_GT(CountColour(boardThree, GREEN, 0, 0, 92, 92), CountColour(boardTwo, GREEN, 0, 0, 92, 92) + 100);
  EXPECT_GT(CountColour(three, GREEN, 0, 0, 92, 92), CountColour(boardTwo, GREEN, 0, 0, 92, 92) + 100);

  // The help pages: the title line is page 1's, the one before it is page 4.
  EXPECT_GT(CountColour(help1, RED, 93, 160, 548, 195), 100);
  EXPECT_EQ(CountColour(help4, RED, 93, 160, 548, 195), 0);
  EXPECT_EQ(help4.at(95, 142), WHITE);
  EXPECT_EQ(after.at(95, 142), BLACK) << "the board panel again";
  fs::remove_all(dir);
}

}   // namespace

}   // namespace game
