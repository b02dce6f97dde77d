// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up screen: a form over the centre panel where the players change the
// categories, the question type, the speaker effects, the number of players and names.
#include "game/setup.h"

#include <cstdint>

#include "base/pointer.h"
#include "game/board.h"
#include "game/chooser.h"
#include "game/options_file.h"
#include "game/random.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/game_events.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"

namespace game {

namespace {

// What a click or key asks for, and how much of the form has to be drawn again.
enum class Redraw { WholeForm, TextsOnly, None };

// The small buttons of the category column, Red to "?" (panel coordinates).
struct SmallButton {
  int16_t x, y;
  const char* label;
};
const SmallButton ColourButtons[] = {
    {195, 40, "Red"}, {195, 65, "Blue"}, {195, 90, "Yellow"}, {195, 115, "Green"}, {195, 140, "Violet"},
};
const SmallButton AllButton = {195, 165, "All"};
const SmallButton RandomButton = {195, 190, "?"};
const SmallButton TrueFalseButton = {390, 40, "T/F"};
const SmallButton MultiButton = {390, 65, "Multi"};
const SmallButton SoundButton = {390, 115, "Sound"};
const SmallButton NoneButton = {390, 140, "None"};
const SmallButton NumberButtons[] = {{261, 190, "1"}, {304, 190, "2"}, {347, 190, "3"}, {390, 190, "4"}};
constexpr int16_t OkX = 185, OkY = 220, PlayersX = 15, PlayersY = 220;

constexpr int ColourBoxTop[ColourCount + 1] = {0, 40, 65, 90, 115, 140};

void DrawForm() {
  clearviewport();
  setcolor(YELLOW);
  rectangle(1, 1, 454, 255);
  setfillstyle(SOLID_FILL, LIGHTCYAN);
  bar(1, 1, 454, 255);

  setcolor(BLUE);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  outtextxy(45, 5, "Change Categories");
  outtextxy(285, 5, "Question Type");
  outtextxy(310, 85, "Sound");
  outtextxy(265, 160, "Number of Players");

  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  line(0, 215, 440, 215);
  line(250, 215, 250, 0);

  for (int c = 1; c <= ColourCount; ++c) {
    setfillstyle(SOLID_FILL, PieceColourIndex[c]);
    bar(15, ColourBoxTop[c], 55, ColourBoxTop[c] + 20);
  }

  ui::DrawButton(OkX, OkY, "OK", true);
  ui::DrawButton(PlayersX, PlayersY, "Players", true);
  for (const SmallButton& b : ColourButtons) ui::DrawSmallButton(b.x, b.y, b.label, true);
  for (const SmallButton* b :
       {&AllButton, &RandomButton, &TrueFalseButton, &MultiButton, &SoundButton, &NoneButton})
    ui::DrawSmallButton(b->x, b->y, b->label, true);
  for (const SmallButton& b : NumberButtons) ui::DrawSmallButton(b.x, b.y, b.label, true);
}

// The arrow is drawn twice, a pixel apart, to make it bolder.
void DrawArrow(int y) {
  outtextxy(255, y, "->");
  outtextxy(255, y + 1, "->");
}

void DrawOptionTexts() {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  // Clear the category names and both arrows; the fixed texts are drawn over themselves.
  setfillstyle(SOLID_FILL, LIGHTCYAN);
  bar(70, 40, 194, 160);
  bar(252, 39, 268, 160);

  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  setusercharsize(5, 4, 5, 4);
  setcolor(BLACK);
  for (int c = 1; c <= ColourCount; ++c) {
    const uint8_t category = GameSettings.categories[c];
    outtextxy(70, ColourBoxTop[c],
              category >= 1 && category <= CategoryCount ? CategoryNames[category].str() : "");
  }
  outtextxy(70, 165, "Change All");
  outtextxy(70, 190, "Random");
  outtextxy(270, 40, "True or False");
  outtextxy(270, 65, "Multiple Choice");
  outtextxy(270, 115, "Sound On");
  outtextxy(270, 140, "Sound Off");

  setcolor(RED);
  DrawArrow(GameSettings.speakerEffects ? 115 : 140);
  DrawArrow(GameSettings.trueFalseQuestions ? 40 : 65);
}

// The four places a click may land, in screen coordinates, bounds excluded.
bool InClickArea(int16_t x, int16_t y) {
  return (280 < x && x < 345 && 175 < y && y < 390) ||   // colour buttons, All, ?, OK
         (360 < x && x < 530 && 325 < y && y < 350) ||   // the number buttons
         (485 < x && x < 530 && 175 < y && y < 300) ||   // question type and sound
         (115 < x && x < 175 && 360 < y && y < 385);     // Players
}

void Press(const SmallButton& b) { ui::PressSmallButton(b.x, b.y, b.label, true); }

Redraw AskNames() {
  ui::PressButton(PlayersX, PlayersY, "Players", true);
  for (int n = 1; n <= GameSettings.playerCount; ++n) {
    std::string name;
    if (ui::PlayerNameDialog(n, name)) GameSettings.playerNames[n] = name;
  }
  return Redraw::WholeForm;
}

Redraw ChooseOne(PieceColour colour) {
  Press(ColourButtons[colour - 1]);
  ChooseCategory(colour);
  return Redraw::WholeForm;
}

Redraw ChooseAll() {
  Press(AllButton);
  for (PieceColour c = 1; c <= ColourCount; ++c) ChooseCategory(c);
  return Redraw::WholeForm;
}

Redraw ChooseAtRandom() {
  Press(RandomButton);
  RandomCategories();
  return Redraw::TextsOnly;
}

// Only a new number of players starts a new game; the categories stay as they are.
Redraw SetPlayers(int n) {
  Press(NumberButtons[n - 1]);
  GameSettings.playerCount = static_cast<uint8_t>(n);
  NewGame();
  return Redraw::TextsOnly;
}

Redraw SetQuestionType(bool trueFalse) {
  Press(trueFalse ? TrueFalseButton : MultiButton);
  GameSettings.trueFalseQuestions = trueFalse;
  return Redraw::TextsOnly;
}

Redraw SetSpeaker(bool on) {
  Press(on ? SoundButton : NoneButton);
  GameSettings.speakerEffects = on;
  return Redraw::TextsOnly;
}

Redraw Leave() {
  ui::PressButton(OkX, OkY, "OK", true);
  return Redraw::None;
}

// A click, by its place relative to (100, 140); the first row that matches decides.
Redraw ActOnClick(int16_t x, int16_t y) {
  const int u = x - 100, v = y - 140;
  if (u < 75) return AskNames();
  if (u <= 245) {
    if (v >= 35 && v <= 60) return ChooseOne(1);
    if (v >= 61 && v <= 85) return ChooseOne(2);
    if (v >= 86 && v <= 110) return ChooseOne(3);
    if (v >= 111 && v <= 135) return ChooseOne(4);
    if (v >= 136 && v <= 160) return ChooseOne(5);
    if (v >= 161 && v <= 185) return ChooseAll();
    if (v >= 186 && v <= 210) return ChooseAtRandom();
    if (v >= 211 && v <= 250) return Leave();
    return Redraw::WholeForm;   // outside every row: the click areas never send one here
  }
  if (v >= 185 && v < 220) {
    if (u >= 260 && u <= 302) return SetPlayers(1);
    if (u >= 303 && u <= 345) return SetPlayers(2);
    if (u >= 346 && u <= 388) return SetPlayers(3);
    if (u >= 389 && u <= 430) return SetPlayers(4);
    return Redraw::TextsOnly;
  }
  if (v >= 35 && v <= 60) return SetQuestionType(true);
  if (v >= 61 && v <= 85) return SetQuestionType(false);
  if (v >= 111 && v <= 135) return SetSpeaker(true);
  if (v >= 136 && v <= 160) return SetSpeaker(false);
  return Redraw::TextsOnly;
}

Redraw ActOnKey(int16_t code) {
  switch (code) {
    case 'r':
    case 'R': return ChooseOne(1);
    case 'b':
    case 'B': return ChooseOne(2);
    case 'y':
    case 'Y': return ChooseOne(3);
    case 'g':
    case 'G': return ChooseOne(4);
    case 'v':
    case 'V': return ChooseOne(5);
    case 'a':
    case 'A': return ChooseAll();
    case '?': return ChooseAtRandom();
    case 'o':
    case 'O': return Leave();
    case 'p':
    case 'P': return AskNames();
    case 't':
    case 'T': return SetQuestionType(true);
    case 'm':
    case 'M': return SetQuestionType(false);
    case 's':
    case 'S': return SetSpeaker(true);
    case 'n':
    case 'N': return SetSpeaker(false);
    case '1':
    case '2':
    case '3':
    case '4': return SetPlayers(code - '0');
    default: return Redraw::WholeForm;
  }
}

}   // namespace

void RandomCategories() {
  uint8_t* categories = GameSettings.categories;
  for (int c = 1; c <= ColourCount; ++c) categories[c] = 0;
  // Each draw must differ from every entry, the zeros of the colours still to come
  // included, so 0 is never taken and the five come out different.
  for (int c = 1; c <= ColourCount; ++c) {
    uint8_t pick;
    bool taken;
    do {
      pick = static_cast<uint8_t>(Random(CategoryCount + 1));
      taken = false;
      for (int k = 1; k <= ColourCount; ++k) taken = taken || categories[k] == pick;
    } while (taken);
    categories[c] = pick;
  }
}

void SetUpScreen() {
  bool redraw = true;
  bool done = false;
  while (!done) {
    if (redraw) {
      DrawForm();
      redraw = false;
    }
    DrawOptionTexts();

    GameWaitBegins(GameWait::SetUp);
    base::Mouse.Show();
    int16_t code, x, y;
    do {
      code = base::Mouse.WaitInput(base::LeftButton);
      base::Mouse.GetPosition(x, y);
    } while (!(code > 0 || (code == -1 && InClickArea(x, y))));
    base::Mouse.Hide();
    GameWaitEnds();

    const Redraw what = code > 0 ? ActOnKey(code) : ActOnClick(x, y);
    redraw = what == Redraw::WholeForm;
    done = what == Redraw::None;
  }
  // The options as the players left them, for the next board game and the next run.
  SaveSettingsFile();
}

}   // namespace game
