// SPDX-License-Identifier: GPL-2.0-or-later
// The board game run as the player starts it: without its board picture it stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_game.h"

namespace game {

namespace {

TEST(BoardPicture, MissingBoardEndsTheProgram) {
  auto dir = test_support::CopyGameFolder("no-board");
  std::filesystem::remove(dir / "kudo1.pic");
  auto run = test_support::RunGame(dir, "key o\nclick 100 465\n", {}, {"-"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "Can not load board, aborting ...\n");
  std::filesystem::remove_all(dir);
}

}   // namespace

}   // namespace game
