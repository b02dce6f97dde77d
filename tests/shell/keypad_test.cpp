// Playing without a mouse, end to end: the keyboard-usage screen, the keypad arrow
// walked to the menu's "Kudora" button, and the browser it opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_image.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

TEST(NoMouse, KeypadReachesTheMusicBrowser) {
  fs::path dir = CopyGameFolder("keypad");
  GameRun run = RunGame(dir,
                        "snap usage.png\n"
                        "key a\nkey Enter\nsnap still.png\n"     // only a button press leaves
                        "key Ins\nkey o\n"                        // welcome dialog: its O key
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

}  // namespace
