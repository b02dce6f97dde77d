// SPDX-License-Identifier: GPL-2.0-or-later
// Every question and every answer of the shipped award lists fits its window at the
// fonts it is drawn in.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/pointer.h"
#include "game/board.h"
#include "game/questions.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "support/png_image.h"
#include "support/scratch.h"
#include "support/screen.h"
#include "ui/dialogs.h"

namespace game {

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
      base::Text<40> choice = AnswerValue(kind, year);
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

TEST(ShippedLists, EveryVerdictStaysInsideTheBoxFrame) {
  // The verdict box stands at panel (50, 190)-(410, 320), screen (143, 330)-(503, 460),
  // with a red outline three pixels wide about its edges. Each verdict the game can
  // give, with every answer the shipped lists hold, is drawn over a busy screen: while
  // it waits, the outline is whole and the text lies on the white face, two pixels clear
  // of the outline at least; after OK the screen is as before.
  test_support::StartScreen();
  LoadShippedLists();
  GameSettings.speakerEffects = false;
  const std::filesystem::path folder = test_support::ScratchPath("ovatium-game-verdicts");
  std::filesystem::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());

  std::set<std::pair<std::string, std::string>> verdicts = {{"Correct", ""}, {"Sorry, that was True", ""}};
  for (const char* box : {"1", "2", "3", "4"}) verdicts.insert({"Incorrect the answer is", box});
  for (int kind = 1; kind <= QuestionKinds; ++kind)
    for (int year = 1; year <= KindYearCount(kind); ++year)
      verdicts.insert({"Incorrect the answer is", AnswerValue(kind, year)});

  std::string failures;
  for (const auto& [line1, line2] : verdicts) {
    setviewport(0, 0, 639, 479, 1);
    test_support::PaintBackground();
    const test_support::Pixels before = test_support::CopyScreen();
    SetPanelViewport(false);
    std::string error;
    ASSERT_TRUE(LoadMarkedScript("snap verdict.png\nkey o", '~', "key o", error)) << error;
    ui::AnswerDialog(line1 == "Correct", line1, line2, GameSettings.speakerEffects);
    EXPECT_TRUE(InputUsedUpTo('~')) << line2;
    const int frame = line1 == "Correct" ? GREEN : RED;

    test_support::IndexedImage shown;
    ASSERT_TRUE(test_support::ReadIndexedPng((folder / "verdict.png").string(), shown));
    int cut = 0, offFace = 0;
    // The sides and the foot of the outline, without its corners.
    for (int y = 332; y <= 458; ++y)
      for (int x : {142, 143, 144, 502, 503, 504}) cut += shown.at(x, y) != frame;
    for (int x = 145; x <= 501; ++x)
      for (int y : {459, 460, 461}) cut += shown.at(x, y) != frame;
    for (int y = 329; y <= 461; ++y)
      for (int x = 142; x <= 504; ++x)
        offFace += shown.at(x, y) == BLACK && (x < 147 || x > 499 || y < 351 || y > 458);
    const bool restored = std::equal(before.begin(), before.end(), ScreenPixels());
    if (cut || offFace || !restored)
      failures += "\"" + line1 + "\" / \"" + line2 + "\": " + std::to_string(cut) +
                  " outline pixels covered, " + std::to_string(offFace) + " text pixels off the face" +
                  (restored ? "" : ", the board not restored") + "\n";
  }
  EXPECT_EQ(failures, "");
  std::filesystem::remove_all(folder);
}

TEST(ShippedLists, TheNoQuestionNoticeFits) {
  StartGameScreen();
  QuestionFont();
  EXPECT_LE(13 + textwidth("The award lists hold no question of this category."), 595);
}

}   // namespace

}   // namespace game
