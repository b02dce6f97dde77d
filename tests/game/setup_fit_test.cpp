// SPDX-License-Identifier: GPL-2.0-or-later
// Every text of the set-up screen, the chooser and the help pages stays inside the place
// the screens give it, at the fonts they draw it with.
#include <gtest/gtest.h>

#include <string>

#include "game/chooser.h"
#include "game/help.h"
#include "game/setup.h"
#include "setup_fixture.h"

namespace game {

namespace {

using namespace setup_test;

struct Style {
  int size;             // Small font size
  int mx, dx, my, dy;   // user scale after it, or 0 for none
};
constexpr Style Size6 = {6, 0, 0, 0, 0};
constexpr Style OptionText = {6, 5, 4, 5, 4};
constexpr Style ChooserText = {4, 3, 2, 2, 1};
constexpr Style ChooserHint = {4, 1, 1, 1, 1};
constexpr Style ButtonLabel = {4, 0, 0, 0, 0};

void Apply(const Style& s) {
  settextstyle(SMALL_FONT, HORIZ_DIR, s.size);
  if (s.mx) setusercharsize(s.mx, s.dx, s.my, s.dy);
}

struct Placed {
  const char* text;
  Style style;
  int x, lastColumn;   // drawn from x; must end at or before lastColumn
};

void ExpectFits(const Placed& p) {
  Apply(p.style);
  const int width = textwidth(p.text);
  EXPECT_LE(p.x + width - 1, p.lastColumn)
      << '"' << p.text << "\" is " << width << " pixels wide from x " << p.x;
}

class Fit : public ScreenTest {};

TEST_F(Fit, SetUpFormTexts) {
  const Placed texts[] = {
      // Headings: the left one ends before the dividing line at x 250.
      {"Change Categories", Size6, 45, 249},
      {"Question Type", Size6, 285, 453},
      {"Sound", Size6, 310, 453},
      {"Number of Players", Size6, 265, 453},
      // The option texts stop short of the buttons at x 195 and 390.
      {"Change All", OptionText, 70, 194},
      {"Random", OptionText, 70, 194},
      {"True or False", OptionText, 270, 389},
      {"Multiple Choice", OptionText, 270, 389},
      {"Sound On", OptionText, 270, 389},
      {"Sound Off", OptionText, 270, 389},
      // The arrow lies inside the bar that clears it, x 252 to 268.
      {"->", OptionText, 255, 268},
  };
  for (const Placed& p : texts) ExpectFits(p);
  // Lines of the two columns do not run into each other: 25 pixels a row.
  Apply(OptionText);
  EXPECT_LE(textheight("Multiple Choice"), 25);
}

TEST_F(Fit, CategoryNamesFitTheirColumnOnTheForm) {
  // The bar (70, 40)-(194, 160) clears a name before the next is drawn; a wider name
  // would run under the colour's button and leave a trace when it changes.
  for (int c = 1; c <= CategoryCount; ++c) ExpectFits({CategoryNames[c].str().c_str(), OptionText, 70, 194});
}

TEST_F(Fit, ChooserTexts) {
  const char* numbers[] = {"One", "Two", "Three", "Four", "Five"};
  for (const char* n : numbers) {
    const std::string title = std::string("Please Choose Category Number ") + n;
    ExpectFits({title.c_str(), ChooserText, 60, 453});
  }
  ExpectFits({"Click a letter box with the left mouse button", ChooserHint, 75, 453});
  for (int c = 1; c <= 5; ++c) ExpectFits({CategoryNames[c].str().c_str(), ChooserText, 45, 229});
  for (int c = 6; c <= 10; ++c) ExpectFits({CategoryNames[c].str().c_str(), ChooserText, 255, 453});
  Apply(ChooserText);
  EXPECT_LE(textheight("Record of the Year"), 30) << "rows are 30 pixels apart";
  EXPECT_LE(170 + textheight("Female Vocal"), 212) << "the last row ends above the letter boxes";
}

TEST_F(Fit, ButtonLabels) {
  for (const char* label : {"Red", "Blue", "Yellow", "Green", "Violet", "All", "?", "T/F", "Multi", "Sound",
                            "None", "Prev", "Done", "Next", "1 of 4", "2 of 4", "3 of 4", "4 of 4"}) {
    Apply(ButtonLabel);
    EXPECT_LE(textwidth(label), 38) << label << " on a 40-pixel button";
  }
}

// Drawn without clipping, a text that runs off the white page would show on the board.
TEST_F(Fit, HelpPagesStayOnThePage) {
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    SetPanelViewport(false);
    Script("key " + std::to_string(page) + "\nkey d", "key d");
    ShowHelpPages();
    EXPECT_TRUE(UsedUpToMarker());
    int outside = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const bool onPage = x > 93 && x < 548 && y > 140 && y < 396;
        if (!onPage && PixelAt(x, y) != BLACK) ++outside;
      }
    EXPECT_EQ(outside, 0);
  }
  // The title line ends inside the page, at font size 7.
  settextstyle(SMALL_FONT, HORIZ_DIR, 7);
  EXPECT_LE(5 + textwidth("\"  A Trivia Game\"  c Ovatium project") - 1, 453);
}

// The same for the form and the chooser.
TEST_F(Fit, FormAndChooserStayInThePanel) {
  for (int which = 0; which < 2; ++which) {
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    SetPanelViewport(false);
    if (which == 0) {
      GameSettings.playerCount = 0;   // no tokens drawn by a new game
      Script("key o", "key o");
      SetUpScreen();
    } else {
      Script("key a", "key a");
      ChooseCategory(5);
    }
    EXPECT_TRUE(UsedUpToMarker());
    int outside = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        if (!(x >= 93 && x <= 548 && y >= 140 && y <= 396) && PixelAt(x, y) != BLACK) ++outside;
    EXPECT_EQ(outside, 0) << (which == 0 ? "the form" : "the chooser");
  }
}

}   // namespace

}   // namespace game
