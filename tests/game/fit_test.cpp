// Every question and every answer of the shipped award lists fits its window at the
// fonts it is drawn in.
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "game/questions.h"
#include "game_fixture.h"

using namespace game_test;

namespace {

void QuestionFont() {
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  setusercharsize(3, 2, 2, 1);
}

TEST(ShippedLists, EveryQuestionAndChoiceFitsItsWindow) {
  StartGameScreen();
  LoadShippedLists();
  QuestionFont();
  // The question window is 600 wide, its white face ends at x 595; lines start at x 12
  // and are drawn again at 13. The panel is 455 wide: choices start at 45 and 46, the
  // shown choice of a true/false question at 85 and 86.
  constexpr int WindowWidth = 595, PanelWidth = 455;
  int widestLine = 0, widestChoice = 0;
  std::string failures;
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    for (int year = 1; year <= KindYearCount(kind); ++year) {
      ComposeQuestionText(kind, year);
      QuestionLines lines = QuestionDisplayLines();
      for (std::string line : {lines.top.str(), lines.bottom.str()}) {
        // A top line ends in the space it was split at, which leaves no ink.
        while (!line.empty() && line.back() == ' ') line.pop_back();
        int right = 13 + textwidth(line);
        widestLine = std::max(widestLine, right);
        if (right > WindowWidth)
          failures += "kind " + std::to_string(kind) + " year " + std::to_string(year) + ": \"" + line +
                      "\" reaches x " + std::to_string(right) + "\n";
      }
      Text<40> choice = AnswerValue(kind, year);
      int right = 86 + textwidth(choice);
      widestChoice = std::max(widestChoice, right);
      if (right > PanelWidth)
        failures += "kind " + std::to_string(kind) + " year " + std::to_string(year) + " choice \"" +
                    choice.str() + "\" reaches x " + std::to_string(right) + "\n";
    }
  }
  EXPECT_EQ(failures, "");
  RecordProperty("widest_line", widestLine);
  RecordProperty("widest_choice", widestChoice);
  std::printf("widest question line ends at x %d of %d, widest choice (true/false) at x %d of %d\n",
              widestLine, WindowWidth, widestChoice, PanelWidth);
}

TEST(ShippedLists, TheNoQuestionNoticeFits) {
  StartGameScreen();
  QuestionFont();
  EXPECT_LE(13 + textwidth("The award lists hold no question of this category."), 595);
}

}  // namespace
