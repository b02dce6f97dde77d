// SPDX-License-Identifier: GPL-2.0-or-later
// Each screen's drawing procedure draws exactly what the running game shows when that
// screen waits for input: the benchmarks time these procedures, so what they time is the
// game's own screen and cannot drift from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "awards/awards.h"
#include "awards/browsers.h"
#include "base/picture.h"
#include "game/board.h"
#include "game/boardgame.h"
#include "game/options_file.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/headless.h"
#include "support/png_image.h"
#include "support/run_game.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

// The board as the game enters it with two players, up to its first wait.
void DrawBoardForTwo() {
  game::SetScreenViewport();
  base::ShowPicture("kudo1.pic");
  game::ResetPieces();
  game::ApplyDefaultSettings();
  game::PrepareBoard();
  game::CurrentPlayer = 1;
  game::SaveTokenBackgrounds();
  game::LoadCategoryNames();
  game::GameSettings.playerCount = 2;
  game::DrawTokens();
  game::SetPanelViewport(true);
  game::ResetCategories();
  game::DrawBoardScreen();
}

struct ScreenCase {
  const char* name;
  const char* script;   // from the start to the screen's wait, where it snaps
  std::function<void()> draw;
};

TEST(Screens, EachDrawingProcedureDrawsWhatItsScreenShows) {
  const ScreenCase cases[] = {
      {"menu", "key o\nsnap shown.png\n", [] { DrawMainMenu(); }},
      {"kudora", "key o\nclick 250 465\nsnap shown.png\n", [] { awards::DrawMusicBrowserScreen(1); }},
      {"mtv", "key o\nclick 390 465\nsnap shown.png\n", [] { awards::DrawVideoBrowserScreen(1); }},
      {"board", "key o\nclick 100 465\nkey 2\nsnap shown.png\n", DrawBoardForTwo},
  };
  fs::path dir = test_support::CopyGameFolder("screens");
  const fs::path before = fs::current_path();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  StartHeadless();
  awards::LoadAwardTables();
  for (const ScreenCase& c : cases) {
    test_support::GameRun run = test_support::RunGame(dir, c.script, {}, {"-", "o"});
    test_support::IndexedImage shown;
    ASSERT_TRUE(test_support::ReadIndexedPng((dir / "shown.png").string(), shown))
        << c.name << ": " << run.err;
    ScreenClear();
    c.draw();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        if ((PixelAt(x, y) & 15) != shown.at(x, y) && differing++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(differing, 0) << c.name << ": first at (" << firstX << ", " << firstY << ")";
    fs::remove(dir / "shown.png");
  }
  ASSERT_EQ(chdir(before.c_str()), 0);
  fs::remove_all(dir);
}

}   // namespace

}   // namespace shell
