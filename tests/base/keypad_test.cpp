// SPDX-License-Identifier: GPL-2.0-or-later
// Playing without a mouse, end to end: the keyboard-usage screen, the keypad arrow
// walked to the menu's "Kudora" button, and the browser it opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_image.h"
#include "support/run_game.h"

namespace base {

namespace {

namespace fs = std::filesystem;
using namespace test_support;

TEST(NoMouse, KeypadReachesTheMusicBrowser) {
  fs::path dir = CopyGameFolder("keypad");
  GameRun run = RunGame(dir,
                        "snap usage.png\n"
                        "key a\nkey Enter\nsnap still.png\n"   // only a button press leaves
                        "key Ins\nkey o\n"                     // welcome dialog: its O key
                        // from (75, 375): three steps down-right, two right, to (200, 450)
                        "key KP3\nkey KP3\nkey KP3\nkey KP6\nkey KP6\nsnap menu.png\n"
                        "key KP0\nsnap browser.png\n",
                        {"OVATIUM_MOUSE=off"}, {"-"});
  EXPECT_EQ(run.exitCode, 3) << "the script ends while the game waits again";
  IndexedImage usage, still, menu, browser;
  ASSERT_TRUE(ReadIndexedPng((dir / "usage.png").string(), usage));
  ASSERT_TRUE(ReadIndexedPng((dir / "still.png").string(), still));
  ASSERT_TRUE(ReadIndexedPng((dir / "menu.png").string(), menu));
  ASSERT_TRUE(ReadIndexedPng((dir / "browser.png").string(), browser));
  EXPECT_EQ(usage.at(135, 65), 13) << "the keyboard-usage screen's magenta band";
  EXPECT_EQ(usage.at(145, 100), 15);
  EXPECT_EQ(usage.pixels, still.pixels) << "keys that are no button leave it up";
  EXPECT_EQ(menu.at(203, 453), 15) << "the arrow's white body near its tip at (201, 451)";
  EXPECT_EQ(browser.at(0, 0), 13) << "the music browser's frame";
  EXPECT_EQ(browser.at(1, 1), 7);
  fs::remove_all(dir);
}

TEST(NoMouse, TheMusicQuestionKeepsItsFaceWhenTheArrowMoves) {
  // The question is drawn where the first set-up put the arrow (319, 239). Moving the
  // arrow away must leave the dialog as it is drawn with a mouse, with no black block.
  fs::path dir = CopyGameFolder("keypad-question");
  GameRun plain = RunGame(dir, "snap plain.png\n");
  GameRun run = RunGame(dir, "snap ask.png\nkey KP6\nsnap moved.png\n", {"OVATIUM_MOUSE=off"});
  EXPECT_EQ(plain.exitCode, 3) << plain.err;
  EXPECT_EQ(run.exitCode, 3) << run.err;
  IndexedImage withMouse, ask, moved;
  ASSERT_TRUE(ReadIndexedPng((dir / "plain.png").string(), withMouse));
  ASSERT_TRUE(ReadIndexedPng((dir / "ask.png").string(), ask));
  ASSERT_TRUE(ReadIndexedPng((dir / "moved.png").string(), moved));
  int arrowPixels = 0;
  for (int y = 239; y <= 251; y++)
    for (int x = 319; x <= 331; x++) {
      arrowPixels += ask.at(x, y) != withMouse.at(x, y);
      EXPECT_EQ(moved.at(x, y), withMouse.at(x, y)) << x << "," << y;
    }
  EXPECT_GT(arrowPixels, 0) << "the arrow is drawn on the question";
  EXPECT_EQ(moved.at(346, 242), 15) << "the arrow one step to the right";
  fs::remove_all(dir);
}

TEST(WithMouse, NoKeyboardUsageScreen) {
  fs::path dir = CopyGameFolder("mouse");
  GameRun run = RunGame(dir, "snap first.png\nkey o\nclick 500 465\nkey x\n", {}, {"-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  IndexedImage first;
  ASSERT_TRUE(ReadIndexedPng((dir / "first.png").string(), first));
  int magenta = 0;
  for (int x = 130; x <= 510; x++) magenta += first.at(x, 80) == 13;
  EXPECT_LT(magenta, 100) << "the first waiting screen is the welcome, not the usage screen";
  fs::remove_all(dir);
}

}   // namespace

}   // namespace base
