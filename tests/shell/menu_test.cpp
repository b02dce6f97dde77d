// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program, headless: start-up, the menu's hit areas, Quit, failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless.h"
#include "platform/settings.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/png_image.h"
#include "support/run_game.h"

namespace shell {

namespace {

namespace fs = std::filesystem;
using test_support::CopyGameFolder;
using test_support::GameRun;
using test_support::IndexedImage;
using test_support::ReadIndexedPng;
using test_support::RunGame;

// Through the welcome dialog to the menu; Quit; any key on the farewell screen.
const char* const ToMenu = "key o\nsnap menu.png\n";
const char* const QuitGame = "click 500 465\nsnap farewell.png\nkey x\n";

TEST(Menu, QuitEndsWithExitCodeZeroAndNoMessage) {
  fs::path dir = CopyGameFolder("quit");
  GameRun run = RunGame(dir, std::string(ToMenu) + QuitGame, {}, {"-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  IndexedImage menu, farewell;
  ASSERT_TRUE(ReadIndexedPng((dir / "menu.png").string(), menu));
  ASSERT_TRUE(ReadIndexedPng((dir / "farewell.png").string(), farewell));
  for (int y = 0; y < 480; y += 60) EXPECT_EQ(menu.at(636, y), 0) << "the right strip is black";
  EXPECT_EQ(menu.at(480, 470), 12) << "the Quit face is light red";
  EXPECT_EQ(menu.at(60, 470), 7) << "the other faces are light grey";
  fs::remove_all(dir);
}

TEST(Menu, ClicksOutsideTheBandChangeNothing) {
  fs::path dir = CopyGameFolder("outside");
  GameRun run =
      RunGame(dir, std::string(ToMenu) + "click 600 465\nsnap a.png\nclick 300 449\nsnap b.png\n" + QuitGame,
              {}, {"-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string menu = test_support::ReadFile(dir / "menu.png");
  EXPECT_EQ(test_support::ReadFile(dir / "a.png"), menu);
  EXPECT_EQ(test_support::ReadFile(dir / "b.png"), menu);
  fs::remove_all(dir);
}

TEST(Menu, HitAreasReachIntoTheGaps) {
  // x 175 lies in the gap right of "Board Game" and still opens the board game, whose
  // first question is the number of players; x 465 lies left of "Quit" and quits.
  fs::path dir = CopyGameFolder("gaps");
  GameRun run = RunGame(dir,
                        std::string(ToMenu) +
                            "click 175 465\nsnap board.png\nkey 1\nkey q\nkey y\n"
                            "click 465 465\nsnap farewell.png\nkey x\n",
                        {}, {"-", "o"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test_support::ReadFile(dir / "board.png"), test_support::ReadFile(dir / "menu.png"));
  IndexedImage farewell;
  ASSERT_TRUE(ReadIndexedPng((dir / "farewell.png").string(), farewell));
  fs::remove_all(dir);
}

TEST(Menu, AKeyActsAsAClickWhereThePointerRests) {
  // With the pointer on "MTV", the space bar opens the video-award browser.
  fs::path dir = CopyGameFolder("key");
  GameRun run =
      RunGame(dir,
              std::string(ToMenu) + "move 390 465\nkey Space\nsnap mtv.png\nclick 540 460\nsnap back.png\n" +
                  QuitGame,
              {}, {"-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test_support::ReadFile(dir / "mtv.png"), test_support::ReadFile(dir / "menu.png"));
  EXPECT_EQ(test_support::ReadFile(dir / "back.png"), test_support::ReadFile(dir / "menu.png"))
      << "the menu redraws itself from its picture";
  fs::remove_all(dir);
}

// "Click mouse or hit any key to continue ...": every key ends the farewell, with a
// mouse and with the keypad pointer alone, whose own keys (arrows, Ins, Del) included.
TEST(Menu, AnyKeyEndsTheFarewell) {
  const char* const keys[] = {"x", "7", "Enter", "Space", "Esc", "Down", "KP4", "Ins", "Del", "F1", "F12"};
  // Without a mouse: Ins leaves the keyboard-usage screen, and the keypad arrow walks
  // from (75, 375) to (475, 475) on "Quit", where a key acts as a click.
  std::string toQuit = "key Ins\nkey o\n";
  for (int i = 0; i < 16; ++i) toQuit += "key Right\n";
  for (int i = 0; i < 4; ++i) toQuit += "key Down\n";
  toQuit += "key x\nsnap farewell.png\n";
  fs::path dir = CopyGameFolder("farewell");
  for (bool mouse : {true, false}) {
    for (const char* key : keys) {
      SCOPED_TRACE(std::string(key) + (mouse ? " with a mouse" : " without a mouse"));
      std::string script = mouse ? std::string(ToMenu) + "click 500 465\nsnap farewell.png\n" : toQuit;
      GameRun run = RunGame(dir, script + "key " + key + "\n",
                            {mouse ? "OVATIUM_MOUSE=on" : "OVATIUM_MOUSE=off"}, {"-"});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      IndexedImage farewell;
      ASSERT_TRUE(ReadIndexedPng((dir / "farewell.png").string(), farewell));
      int red = 0;
      for (int y = 455; y < 475; ++y)
        for (int x = 150; x < 490; ++x) red += farewell.at(x, y) == 4;
      EXPECT_GT(red, 200) << "the red prompt line is up while the key comes";
      fs::remove(dir / "farewell.png");
    }
  }
  fs::remove_all(dir);
}

TEST(Menu, MissingFilesAndTheirLines) {
  struct Case {
    const char* missing;
    std::string script;
    std::string out;
  } cases[] = {
      {"kudo4.pic", "key o\n", "Can not load board, aborting ...\n"},
      {"neon2.pic", std::string(ToMenu) + QuitGame, "Can not load board, aborting ...\n"},
      {"kudora.dat", "key o\n", "Can not open the award list kudora.dat\nCan not load board, aborting ...\n"},
      {"mtv.dat", "key o\n", "Can not open the award list mtv.dat\nCan not load board, aborting ...\n"},
  };
  for (const auto& c : cases) {
    fs::path dir = CopyGameFolder("missing");
    fs::remove(dir / c.missing);
    // Without neon2.pic the farewell cannot be shown, so the quit ends there.
    std::string script = c.script;
    if (std::string(c.missing) == "neon2.pic") script = std::string(ToMenu) + "click 500 465\n";
    GameRun run = RunGame(dir, script, {}, {"-"});
    EXPECT_EQ(run.exitCode, 1) << c.missing << run.err;
    EXPECT_EQ(run.out, c.out) << c.missing;
    fs::remove_all(dir);
  }
}

TEST(Menu, HelpAndVersionAnswerBeforeAnythingRuns) {
  fs::path dir = CopyGameFolder("help");
  GameRun help = RunGame(dir, "", {"OVATIUM_VIDEO=window"}, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Every setting of the table with its values, every command of the input script, the
  // host's codes and where the game's files go.
  for (const HostSettingInfo& setting : HostSettingsTable())
    EXPECT_NE(help.out.find(std::string(setting.name) + "=" + setting.values), std::string::npos)
        << setting.name;
  for (const char* word :
       {"move X Y", "click X Y", "press", "release", "key K", "type TEXT", "numlock on|off", "wait MS",
        "snap NAME.png", "2 a setting", "3 the script ended", "kudora.ini", "XDG_CONFIG_HOME"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // -h alone is --help too (by its first character the game would take it as music off).
  GameRun shortHelp = RunGame(dir, "", {"OVATIUM_VIDEO=window"}, {"-h"});
  EXPECT_EQ(shortHelp.exitCode, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  GameRun version = RunGame(dir, "", {}, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("Ovatium ", 0), 0u);
  fs::remove_all(dir);
}

TEST(MenuButton, FaceColourFollowsTheCaptionExactly) {
  StartHeadless();
  setviewport(0, 0, 639, 479, 1);
  struct Case {
    const char* caption;
    uint8_t face;
  } cases[] = {{"Quit", 12}, {"quit", 7}, {"MTV", 7}};
  for (auto c : cases) {
    DrawMenuButton(470, 452, 120, 25, c.caption);
    EXPECT_EQ(ScreenPixels()[470 * ScreenWidth + 475], c.face) << c.caption;
    EXPECT_EQ(ScreenPixels()[452 * ScreenWidth + 500], 0) << "black outline";
    EXPECT_EQ(ScreenPixels()[453 * ScreenWidth + 500], 15) << "white top bevel";
    EXPECT_EQ(ScreenPixels()[476 * ScreenWidth + 500], 8) << "dark grey bottom bevel";
  }
}

}   // namespace

}   // namespace shell
