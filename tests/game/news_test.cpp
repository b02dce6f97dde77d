// SPDX-License-Identifier: GPL-2.0-or-later
// What the board game tells the hosts that show it elsewhere (a party's phones): which
// screen waits and for whom, the board, the question, the verdict and the winner.
#include <gtest/gtest.h>

#include <vector>

#include "base/pointer.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/boardgame.h"
#include "game/questions.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "platform/host/game_news.h"
#include "platform/keyboard.h"
#include "support/screen.h"

namespace game {

using namespace game_test;

namespace {

// Each wait as it began, with the board and the question as they were told by then.
struct Heard {
  // The news holds only the present state, so the fields are copied when a wait begins; the
  // assertions run after the game has moved on.
  GameWait wait;
  // Its meaning goes with the wait: the player to move (2) on the board screen, 1 or 0 for a right
  // or wrong verdict.
  int value;
  std::string text, secondText;
  int currentPlayer, winner;
};
std::vector<Heard> heard;
bool wasWaiting = false;

// Only the step from not waiting to waiting adds an entry, so further news during the same wait is
// not counted twice.
void Listen() {
  const GameNewsState& news = GameNewsNow();
  if (news.waiting && !wasWaiting)
    heard.push_back(
        {news.wait, news.value, news.text, news.secondText, news.board.currentPlayer, news.board.winner});
  wasWaiting = news.waiting;
}

class News : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::StartScreen();
    FillUniqueTables();
  }
  void SetUp() override {
    KeyboardClear();
    GameSettings.speakerEffects = false;
    GameSettings.trueFalseQuestions = false;
    GameSettings.playerCount = 2;
    GameSettings.playerNames[1] = "Ann";
    GameSettings.playerNames[2] = "Bob";
    LoadCategoryNames();
    ResetCategories();
    PrepareBoard();
    SetScreenViewport();
    SaveTokenBackgrounds();
    ResetPieces();
    CurrentPlayer = 2;
    SetPanelViewport(true);
    // The list is shared by all tests here, and listening starts last, so nothing told while the
    // board is laid out gets into it.
    heard.clear();
    GameNewsListen(Listen);
  }
  void TearDown() override { GameNewsForget(Listen); }
  static void Script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(HeadlessLoadScript("move 5 5\n" + text, error)) << error;
  }
};

TEST_F(News, ABoardScreenAQuestionAndItsVerdict) {
  Script("key s\n");
  EXPECT_EQ(BoardScreen(), BoardCommand::SetUp);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].wait, GameWait::Board);
  EXPECT_EQ(heard[0].value, 2);
  EXPECT_FALSE(GameNewsNow().waiting) << "the wait ends with the key";
  // The news counts names from 0, the settings from 1: names[0] is playerNames[1].
  EXPECT_EQ(GameNewsNow().board.names[0], "Ann");
  EXPECT_EQ(GameNewsNow().board.playerCount, 2);

  // A wrong answer, then its verdict naming the right box.
  LandingColour = 2;
  // Read after the board's wait, so the difference at the end covers just the question and its
  // verdict.
  uint32_t serial = GameNewsNow().serial;
  uint8_t result = 9;
  heard.clear();
  Script("key 1\nkey o\n");
  Ask(GameSettings.categories[2], result);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].wait, GameWait::Question);
  EXPECT_EQ(heard[0].value, 2);
  const GameQuestion& q = GameNewsNow().question;
  EXPECT_EQ(q.player, 2);
  EXPECT_EQ(q.colour, 2);
  EXPECT_EQ(q.category, "Album of the Year");
  EXPECT_FALSE(q.trueFalse);
  // The news counts choices from 0, the generator from 1: a right choice of 3 is q.choices[2].
  EXPECT_EQ(q.choices[Question.rightChoice - 1], Question.choices[Question.rightChoice].str());
  EXPECT_EQ(heard[1].wait, GameWait::Verdict);
  // The right answer's place is drawn, so key 1 may hit it; the expected verdict follows the
  // result, and the right box is looked for only after a miss.
  EXPECT_EQ(heard[1].value, result == AnswerRight ? 1 : 0);
  if (result != AnswerRight) {
    EXPECT_EQ(heard[1].secondText, std::to_string(Question.rightChoice));
  }
  EXPECT_EQ(GameNewsNow().serial, serial + 2) << "every wait counts";
}

TEST_F(News, TheWinnerIsToldWhileAskedToPlayAgain) {
  for (int c = 1; c <= 5; ++c) PlayerState[2].pieces[c] = true;
  LandingColour = 1;
  bool quit = false;
  Script("key y\n");
  ActOnAnswer(AnswerRight, quit);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].wait, GameWait::YesNo);
  EXPECT_EQ(heard[0].text, "Bob Won!  Play Again?");
  // Only the copy made by Listen still shows the winner; the news itself is back to 0 when
  // ActOnAnswer returns.
  EXPECT_EQ(heard[0].winner, 2);
  EXPECT_EQ(GameNewsNow().board.winner, 0) << "the question is over";
}

}   // namespace

}   // namespace game
