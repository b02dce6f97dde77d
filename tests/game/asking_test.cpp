// SPDX-License-Identifier: GPL-2.0-or-later
// Asking a question: the click ranges and keys of both answer styles, the results, and
// the board beside the panel put back afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/pointer.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/questions.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "platform/keyboard.h"
#include "support/png_image.h"
#include "support/scratch.h"
#include "support/screen.h"

namespace game {

using namespace game_test;

namespace {

// Checks how a question is answered, from the mapping of one click or key to a choice up to whole
// questions run by Ask. The mapping is tested as plain functions of code and position. For the
// rest, AskWith loads a script of input and calls Ask, and the test compares the result with the
// global Question that Ask leaves behind. A pattern drawn over the screen beforehand shows whether
// the board outside the panel was put back, and snapshots taken by the script show what stood on
// the screen during a wait.
struct InputCase {
  int16_t code, x, y;
  int choice;
};

// The value WaitInput returns for a press; key codes are positive, so the two cannot be confused.
constexpr int16_t Click = -1;

// The cases stand on both sides of each border: 136 to 195 is choice 1, 196 to 270 is 2, 271 to
// 350 is 3, 351 to 420 is 4 and 421 to 499 quits, on rows 336 to 369. A result of 0 means the
// input is ignored. The position counts only for a click: '5' at (200, 350) gives 0 although a
// click there gives 2.
TEST(AnswerInput, MultipleChoiceRangesAndKeys) {
  const InputCase cases[] = {
      {Click, 135, 350, 0},
      {Click, 136, 350, 1},
      {Click, 195, 350, 1},
      {Click, 196, 350, 2},
      {Click, 270, 350, 2},
      {Click, 271, 350, 3},
      {Click, 350, 350, 3},
      {Click, 351, 350, 4},
      {Click, 420, 350, 4},
      {Click, 421, 350, ChoiceQuit},
      {Click, 491, 350, ChoiceQuit},
      {Click, 499, 336, ChoiceQuit},
      {Click, 500, 350, 0},
      {Click, 200, 335, 0},
      {Click, 200, 369, 2},
      {Click, 200, 370, 0},
      {'3', 10, 10, 3},
      {'1', 600, 470, 1},
      {'q', 0, 0, ChoiceQuit},
      {'Q', 0, 0, ChoiceQuit},
      {'5', 200, 350, 0},
      {'t', 200, 350, 0},
      {' ', 200, 350, 0},
      {13, 150, 350, 0},
  };
  for (const InputCase& c : cases)
    EXPECT_EQ(MultipleChoiceInput(c.code, c.x, c.y), c.choice) << c.code << " at " << c.x << "," << c.y;
}

// True is choice 1 at 197 to 270, False is 2 at 271 to 350, and 351 to 419 quits. Digits are
// ignored here, even with the pointer over a box, as '1' at (230, 350) shows.
TEST(AnswerInput, TrueFalseRangesAndKeys) {
  const InputCase cases[] = {
      {Click, 196, 350, 0},
      {Click, 197, 350, 1},
      {Click, 270, 350, 1},
      {Click, 271, 350, 2},
      {Click, 350, 350, 2},
      {Click, 351, 350, ChoiceQuit},
      {Click, 419, 350, ChoiceQuit},
      {Click, 420, 350, 0},
      {Click, 300, 371, 0},
      {'t', 0, 0, 1},
      {'T', 0, 0, 1},
      {'f', 0, 0, 2},
      {'F', 0, 0, 2},
      {'q', 0, 0, ChoiceQuit},
      {'Q', 0, 0, ChoiceQuit},
      {'1', 230, 350, 0},
      {'2', 0, 0, 0},
  };
  for (const InputCase& c : cases)
    EXPECT_EQ(TrueFalseInput(c.code, c.x, c.y), c.choice) << c.code << " at " << c.x << "," << c.y;
}

// The colour changes by 3 for a step right and by 5 for a step down, modulo 16, so neighbours
// always differ and shifted or overwritten pixels are likely to show. OutsidePanelIntact repeats
// the formula, and the two must stay the same.
void DrawPattern() {
  setviewport(0, 0, 639, 479, 1);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) putpixel(x, y, (x * 3 + y * 5) % 16);
}

bool OutsidePanelIntact() {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      bool inPanel = x >= PanelLeft && x <= PanelRight && y >= PanelTop && y <= PanelBottom;
      if (!inPanel && PixelAt(x, y) != (x * 3 + y * 5) % 16) return false;
    }
  return true;
}

class Asking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::StartScreen(); }
  void SetUp() override {
    KeyboardClear();
    ClearTables();
    FillUniqueTables();
    LoadCategoryNames();
    ResetCategories();
    GameSettings.speakerEffects = false;
    GameSettings.playerCount = 2;
    GameSettings.playerNames[1] = "Ann";
    GameSettings.playerNames[2] = "Bob";
    CurrentPlayer = 2;
    LandingColour = 3;
    DrawPattern();
    // Has to follow DrawPattern, which leaves the viewport on the full screen.
    SetPanelViewport(false);
  }
  // Asks one question of the category with the script as the player's input.
  uint8_t AskWith(int category, const std::string& script) {
    std::string error;
    // An ASSERT cannot be used here, because it returns without a value and this method has to
    // return one. The opening move parks the pointer at (5, 5), off the answer boxes.
    EXPECT_TRUE(HeadlessLoadScript("move 5 5\n" + script, error)) << error;
    uint8_t result = 99;
    Ask(category, result);
    return result;
  }
};

TEST_F(Asking, MultipleChoiceJudgesTheNumberChosen) {
  GameSettings.trueFalseQuestions = false;
  for (int round = 0; round < 8; ++round) {
    int key = '1' + round % 4;
    uint8_t result = AskWith(1 + round, std::string("key ") + char(key) + "\nkey o\n");
    // The right choice is read after Ask has returned, when Question holds the question just
    // judged; the test need not know which one was drawn.
    EXPECT_EQ(result, key - '0' == Question.rightChoice ? AnswerRight : AnswerWrong);
    EXPECT_TRUE(OutsidePanelIntact());
  }
  // A click at x 135 is ignored, one at x 136 chooses 1.
  uint8_t result = AskWith(2, "click 135 350\nclick 136 350\nkey o\n");
  EXPECT_EQ(result, Question.rightChoice == 1 ? AnswerRight : AnswerWrong);
  // Quitting shows no verdict: the script ends with the key.
  EXPECT_EQ(AskWith(6, "key q\n"), AnswerQuit);
  EXPECT_EQ(AskWith(6, "click 495 350\n"), AnswerQuit);
  EXPECT_TRUE(OutsidePanelIntact());
}

TEST_F(Asking, TrueFalseAnswers) {
  GameSettings.trueFalseQuestions = true;
  int rights = 0;
  for (int round = 0; round < 12; ++round) {
    uint8_t result = AskWith(1 + round % 10, std::string(round % 2 ? "key T" : "key f") + "\nkey o\n");
    ASSERT_NE(result, AnswerQuit);
    rights += result == AnswerRight;
  }
  // Some answers must be right and some wrong, so a judge that gave the same verdict every time
  // would fail one of these two bounds.
  EXPECT_GT(rights, 0);
  EXPECT_LT(rights, 12);
  EXPECT_EQ(AskWith(3, "key 1\nkey Q\n"), AnswerQuit);    // digits do nothing here
  EXPECT_EQ(AskWith(3, "click 410 350\n"), AnswerQuit);   // right of the Quit box
  EXPECT_TRUE(OutsidePanelIntact());
}

// The verdict as the snapshot taken while it waits shows it: the title bar's colour and
// whether its text stands on one line or two.
struct Verdict {
  // Stays -1, which is no colour index, when the snapshot cannot be read, so the colour checks
  // fail.
  int frame = -1;
  bool twoLines = false;
};

Verdict ReadVerdict(const std::string& path) {
  test_support::IndexedImage image;
  Verdict v;
  if (!test_support::ReadIndexedPng(path, image)) return v;
  auto at = [&](int x, int y) { return image.pixels[y * ScreenWidth + x]; };
  v.frame = at(PanelLeft + 55, PanelTop + 195);
  // These seven rows lie where the second line of text would stand; one black pixel in them is
  // enough to count it as there.
  for (int y = PanelTop + 222; y <= PanelTop + 228; ++y)
    for (int x = PanelLeft + 60; x <= PanelLeft + 400; ++x) v.twoLines = v.twoLines || at(x, y) == BLACK;
  return v;
}

TEST_F(Asking, VerdictsOfBothStyles) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ovatium-verdicts-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());
  const std::string snap = "snap verdict.png\n";
  bool seen[2][2] = {};   // [style][right]
  for (int round = 0; round < 24; ++round) {
    bool trueFalse = round % 2;
    GameSettings.trueFalseQuestions = trueFalse;
    // Even rounds are multiple choice with key 2. Odd rounds are true/false, with t in rounds 1,
    // 5, 9 and so on and f in rounds 3, 7, 11. The snapshot comes between the answer and the key o
    // that closes the verdict, so it catches the verdict on the screen.
    const char* key = trueFalse ? (round % 4 == 1 ? "key t\n" : "key f\n") : "key 2\n";
    uint8_t result = AskWith(1 + round % 10, key + snap + "key o\n");
    Verdict v = ReadVerdict((folder / "verdict.png").string());
    seen[trueFalse][result == AnswerRight] = true;
    if (result == AnswerRight) {
      EXPECT_EQ(v.frame, GREEN) << round;
      EXPECT_FALSE(v.twoLines) << "Correct stands alone";
    } else {
      EXPECT_EQ(v.frame, RED) << round;
      // "Incorrect the answer is" over the right box or text; "Sorry, that was True" alone.
      bool sorry = trueFalse && key[4] == 'f';
      EXPECT_EQ(v.twoLines, !sorry) << round << " " << key;
    }
  }
  // All four pairs of style and outcome must have come up, or some of the checks above would never
  // have run.
  for (auto& style : seen)
    for (bool s : style) EXPECT_TRUE(s);
  std::filesystem::remove_all(folder);
}

TEST_F(Asking, ACategoryWithoutAQuestionSaysSoAndMovesOn) {
  // Empties the tables that SetUp filled, so no question can be found for the category.
  ClearTables();
  GameSettings.trueFalseQuestions = false;
  EXPECT_EQ(AskWith(1, "key 1\nkey o\n"), NoQuestion);
  EXPECT_TRUE(OutsidePanelIntact());
}

TEST_F(Asking, QuestionWindowFrameFollowsThePieceColour) {
  // The window is drawn here without Ask, so the test sets the viewport itself. PixelAt counts
  // from the screen's corner, hence the offsets added below.
  setviewport(QuestionLeft, QuestionTop, QuestionRight, QuestionBottom, 0);
  for (int c = 1; c <= 5; ++c) {
    LandingColour = static_cast<PieceColour>(c);
    DrawQuestionWindow();
    EXPECT_EQ(PixelAt(QuestionLeft + 3, QuestionTop + 100), QuestionFrameColour[c]);
    EXPECT_EQ(PixelAt(QuestionLeft + 300, QuestionTop + 200), WHITE);
    EXPECT_EQ(PixelAt(QuestionLeft, QuestionTop), BLACK);   // cleared, outside the frame
  }
}

// The question screen as Ask shows it while it waits is what its drawing procedures draw
// (the benchmarks time those): the window, the question, and the choices of either style.
TEST_F(Asking, TheScreenWhileItWaitsIsTheOneItsProceduresDraw) {
  std::filesystem::path folder = test_support::ScratchPath("ovatium-question-screen");
  std::filesystem::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());
  for (bool trueFalse : {false, true}) {
    GameSettings.trueFalseQuestions = trueFalse;
    ASSERT_EQ(AskWith(4, "snap shown.png\nkey q\n"), AnswerQuit);
    test_support::IndexedImage shown;
    ASSERT_TRUE(test_support::ReadIndexedPng((folder / "shown.png").string(), shown));
    auto same = [&] {
      for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
          if (PixelAt(x, y) != shown.at(x, y)) return false;
      return true;
    };
    int matches = 0;
    // The test cannot tell which true/false choice Ask showed, so it draws each of the four in
    // turn and counts those equal to the snapshot. Exactly one must match: none means the
    // procedures draw something else, and more than one that two choices look alike. Multiple
    // choice has a single layout and takes one pass.
    for (int choice = 1; choice <= (trueFalse ? 4 : 1); ++choice) {
      setviewport(QuestionLeft, QuestionTop, QuestionRight, QuestionBottom, 0);
      DrawQuestionWindow();
      DrawQuestionText();
      SetPanelViewport(false);
      if (trueFalse) {
        DrawTrueFalseChoice(choice);
      } else {
        DrawMultipleChoices();
      }
      matches += same();
    }
    EXPECT_EQ(matches, 1) << (trueFalse ? "true/false" : "multiple choice");
  }
  std::filesystem::remove_all(folder);
}

}   // namespace

}   // namespace game
