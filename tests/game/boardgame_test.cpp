// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's rules: command-line letters, the board screen's band and keys, and
// what a turn does after its question.
#include <gtest/gtest.h>

#include <vector>

#include "base/pointer.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/boardgame.h"
#include "game/random.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "support/screen.h"

namespace game {

using namespace game_test;

namespace {

// Takes the list by value so the program name can be put in front as argument 0. The pointers are
// collected only after that insert, because inserting moves the strings and would leave earlier
// pointers dangling.
void SetCommandLine(std::vector<std::string> args) {
  args.insert(args.begin(), "ovatium");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  DosSetCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, LettersByFirstCharacterLastOneWins) {
  struct Case {
    std::vector<std::string> args;
    bool trueFalse, speaker;
    int players;
  };
  // Later letters override earlier ones: "Sound" then "ofF" ends with the speaker off, "T" then
  // "m" with true/false off. In the fifth row the count stays 1 because neither "5" nor "0"
  // replaces it. An expected count of 0 means no argument set one.
  const Case cases[] = {
      {{}, false, true, 0},
      {{"2", "t"}, true, true, 2},
      {{"o"}, false, false, 0},
      {{"Sound", "ofF", "3players", "T", "m"}, false, false, 3},
      {{"4", "1", "+", "-", "x", "5", "0", ""}, false, true, 1},
      {{"O", "s", "Mixed", "tf"}, true, true, 0},
  };
  for (const Case& c : cases) {
    SetCommandLine(c.args);
    // Set again for each row, since a row without a letter for a setting expects the starting
    // value and not the previous row's result.
    GameSettings.trueFalseQuestions = false;
    GameSettings.speakerEffects = true;
    GameSettings.playerCount = 0;
    ApplyCommandLineLetters();
    // The argument count identifies the failing row: 0, 2, 1, 5, 8 and 4 are all different.
    EXPECT_EQ(GameSettings.trueFalseQuestions, c.trueFalse) << c.args.size();
    EXPECT_EQ(GameSettings.speakerEffects, c.speaker) << c.args.size();
    EXPECT_EQ(GameSettings.playerCount, c.players) << c.args.size();
  }
  // Leaves only the program name, so the letters of the last row don't reach later tests.
  SetCommandLine({});
}

TEST(BoardBand, ThresholdsAndKeys) {
  struct Case {
    int16_t code, x, y;
    bool accepted;
    BoardCommand command;
  };
  using enum BoardCommand;
  // With code -1 the position decides: x 135 to 489 and y 331 to 384 are accepted, with new
  // columns at 200, 275, 350 and 425. With a letter the position is ignored, so 'q' at (150, 350)
  // quits although -1 there means Roll.
  const Case cases[] = {
      {-1, 134, 350, false, Roll},
      {-1, 135, 350, true, Roll},
      {-1, 199, 350, true, Roll},
      {-1, 200, 350, true, SetUp},
      {-1, 274, 350, true, SetUp},
      {-1, 275, 350, true, Instructions},
      {-1, 349, 331, true, Instructions},
      {-1, 350, 384, true, New},
      {-1, 424, 350, true, New},
      {-1, 425, 350, true, Quit},
      {-1, 489, 350, true, Quit},
      {-1, 490, 350, false, Quit},
      {-1, 300, 330, false, Instructions},
      {-1, 300, 385, false, Instructions},
      {-1, 210, 380, true, SetUp},
      {'r', 0, 0, true, Roll},
      {'R', 600, 10, true, Roll},
      {'s', 430, 350, true, SetUp},
      {'S', 0, 0, true, SetUp},
      {'i', 0, 0, true, Instructions},
      {'I', 140, 350, true, Instructions},
      {'n', 0, 0, true, New},
      {'N', 0, 0, true, New},
      {'q', 150, 350, true, Quit},
      {'Q', 0, 0, true, Quit},
      {'x', 150, 350, false, Roll},
      {' ', 150, 350, false, Roll},
      {'1', 150, 350, false, Roll},
  };
  for (const Case& c : cases) {
    bool accepted;
    BoardCommand command = BoardCommandFor(c.code, c.x, c.y, accepted);
    EXPECT_EQ(accepted, c.accepted) << c.code << " at " << c.x << "," << c.y;
    // In rejected rows the command is only a filler, so it isn't compared.
    if (c.accepted) {
      EXPECT_EQ(command, c.command) << c.code << " at " << c.x << "," << c.y;
    }
  }
}

class Turns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::StartScreen(); }
  void SetUp() override {
    KeyboardClear();
    // Drawing coordinates are relative to the viewport, and each test starts with the panel's
    // selected, so the full screen must be chosen before clearing it.
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    GameSettings.speakerEffects = false;
    // Three players, so the turn passes from player 3 back to 1 even though four names are filled
    // in.
    GameSettings.playerCount = 3;
    for (int p = 1; p <= 4; ++p) GameSettings.playerNames[p] = "Player " + std::to_string(p);
    LoadCategoryNames();
    ResetCategories();
    PrepareBoard();
    SaveTokenBackgrounds();
    ResetPieces();
    CurrentPlayer = 1;
    SetPanelViewport(true);
  }
  // The leading move puts the pointer at (5, 5), so no position from an earlier script carries
  // over.
  static void Script(const std::string& text) {
    std::string error;
    EXPECT_TRUE(HeadlessLoadScript("move 5 5\n" + text, error)) << error;
  }
};

TEST_F(Turns, LandingColours) {
  EXPECT_EQ(LandingColourOf(12), 0);
  EXPECT_EQ(LandingColourOf(2), 3);
  EXPECT_EQ(LandingColourOf(22), 4);
  // Slots 0 and 6 catch draws just outside the colours 1 to 5. An even spread gives about 100 of
  // the 500 draws to each colour, so requiring more than 50 leaves room for chance.
  std::vector<int> seen(7);
  for (int i = 0; i < 500; ++i) seen[LandingColourOf(1)]++;
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[6], 0);
  for (int c = 1; c <= 5; ++c) EXPECT_GT(seen[c], 50) << c;
}

TEST_F(Turns, WhatEachResultDoes) {
  bool quit = false;
  // Square 12: no question, the same player goes on.
  CurrentPlayer = 2;
  // Colour 0 marks a landing without a question, so even AnswerWrong must not pass the turn.
  LandingColour = 0;
  ActOnAnswer(AnswerWrong, quit);
  EXPECT_EQ(CurrentPlayer, 2);
  // A wrong answer passes the turn; after the last player it is player 1's.
  LandingColour = 3;
  ActOnAnswer(AnswerWrong, quit);
  EXPECT_EQ(CurrentPlayer, 3);
  ActOnAnswer(AnswerWrong, quit);
  EXPECT_EQ(CurrentPlayer, 1);
  // A right answer wins the piece and keeps the turn; a held colour changes nothing.
  ActOnAnswer(AnswerRight, quit);
  EXPECT_TRUE(PlayerState[1].pieces[3]);
  EXPECT_EQ(CurrentPlayer, 1);
  ActOnAnswer(AnswerRight, quit);
  EXPECT_EQ(CurrentPlayer, 1);
  int held = 0;
  for (int c = 1; c <= 5; ++c) held += PlayerState[1].pieces[c];
  EXPECT_EQ(held, 1);
  // Square 1: chance picks the colour, and a right answer wins that colour's piece.
  LandingColour = LandingColourOf(1);
  // The draw may give colour 3 again, which player 1 already holds. The total then stays 1; any
  // other colour makes it 2.
  bool before = PlayerState[1].pieces[LandingColour];
  ActOnAnswer(AnswerRight, quit);
  EXPECT_TRUE(PlayerState[1].pieces[LandingColour]);
  held = 0;
  for (int c = 1; c <= 5; ++c) held += PlayerState[1].pieces[c];
  EXPECT_EQ(held, before ? 1 : 2);
  // No question could be made: the same player rolls again.
  ActOnAnswer(NoQuestion, quit);
  EXPECT_EQ(CurrentPlayer, 1);
  EXPECT_FALSE(quit);
  ActOnAnswer(AnswerQuit, quit);
  EXPECT_TRUE(quit);
  EXPECT_EQ(CurrentPlayer, 1);
}

TEST_F(Turns, TheWinnerIsAskedToPlayAgain) {
  // Three different squares, none of them 1, so that the return to the start is visible for each
  // player in the game.
  PlayerState[2].position = 9;
  PlayerState[1].position = 5;
  PlayerState[3].position = 17;
  CurrentPlayer = 2;
  // Four pieces are held and the landing colour is the fifth, so one right answer completes the
  // set and brings up the question that the scripted "y" answers.
  for (int c = 1; c <= 4; ++c) PlayerState[2].pieces[c] = true;
  LandingColour = 5;
  bool quit = false;
  Script("key y\n");
  ActOnAnswer(AnswerRight, quit);
  // "Yes": everyone back on square 1 with nothing won, player 1 to move.
  EXPECT_FALSE(quit);
  EXPECT_FALSE(HasAllPieces(2));
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(PlayerState[p].position, 1);
  EXPECT_EQ(CurrentPlayer, 1);
  EXPECT_EQ(GameSettings.categories[5], 5);

  // "No": the quit flag is set and the board stays as it is, the winner asked again.
  for (int c = 1; c <= 5; ++c) PlayerState[3].pieces[c] = true;
  CurrentPlayer = 3;
  Script("key n\n");
  ActOnAnswer(AnswerRight, quit);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(HasAllPieces(3));
  bool won = false;
  quit = false;
  Script("key n\n");
  CheckWinner(won, quit);
  EXPECT_TRUE(won);
  EXPECT_TRUE(quit);
  // With the pieces gone no question is asked, so no script is needed. As won is still true from
  // the call before, this shows that CheckWinner clears it.
  ResetPieces();
  CheckWinner(won, quit);
  EXPECT_FALSE(won);
}

}   // namespace

}   // namespace game
