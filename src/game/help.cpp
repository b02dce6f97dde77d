// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's four help pages, shown in the centre panel with Prev, Done, Next.
#include "game/help.h"

#include <cstdint>
#include <string>

#include "base/pointer.h"
#include "platform/bgi.h"
#include "platform/clock.h"
#include "ui/buttons.h"

namespace game {

namespace {

// Sets the size of the page table, the label and the wrap-around, but the digit keys 1-4 are
// written out in IsPageKey and ShowHelpPages and have to change with it.
constexpr int PageCount = 4;

// x and y are the top left corner of the text in the panel. Rows are 15 pixels apart, from 40 to
// 205 on a full page, which makes twelve; page 1 starts at 55 to leave room for the title.
struct HelpLine {
  int16_t x, y;
  const char* text;
};

// The credit after the title closes its quotes; the red ring drawn around its first
// letter makes the copyright sign.
const std::string TitleLine = std::string("\"") + "  A Trivia Game" + "\"" + "  " + "c Ovatium project";
// The ring's centre is the middle of that "c" (at x 220-228, y 29-39 of the title drawn
// twice from y 25); a radius of 9 frames it and stays clear of the Done button above.
constexpr int RingX = 224, RingY = 34, RingRadius = 9;

// Empty lines and the two spaces on page 4 keep the pages' line grid visible here.
const HelpLine Page1[] = {
    {10, 55, "   The aim of the game is simple.  You"},
    {10, 70, "must move your token around the board and"},
    {10, 85, "collect five pieces to fill your token.  "},
    {10, 100, "You are awarded a colored piece everytime"},
    {10, 115, "you correctly answer a question of a"},
    {10, 130, "particular category."},
    {10, 145, "   Player 1 begins the game and continues"},
    {10, 160, "long as questions are answered correctly."},
    {10, 175, "An incorrect answer causes play to pass"},
    {10, 190, "to the next player."},
    {10, 205, ""},
};
const HelpLine Page2[] = {
    {5, 40, "  The current player is shown in yellow"},
    {10, 55, "above their token.  To begin your turn"},
    {10, 70, "either click on Roll or press R on the"},
    {10, 85, "keyboard."},
    {10, 100, "  The die will roll and display the number"},
    {10, 115, "of spaces to move.  Your token will move "},
    {10, 130, "that number of spaces and a question from "},
    {10, 145, "that category will appear."},
    {10, 160, "  Select the answer you belive is correct"},
    {10, 175, "by clicking the box or typing the letter on"},
    {10, 190, "the keyboard.  You will then be informed if"},
    {10, 205, "you choose wisely."},
};
const HelpLine Page3[] = {
    {5, 40, "  You may change the options by choosing"},
    {10, 55, "SetUp.  This allows you to change each"},
    {10, 70, "category individually bu clicking on its"},
    {10, 85, "color box, change all categories using the"},
    {10, 100, "All box or let the computer choose the"},
    {10, 115, "categories by clicking the ? box.  You"},
    {10, 130, "may also select the type of question"},
    {10, 145, "either True and False (easy) or Multiple"},
    {10, 160, "Choose (harder); toggle the sound on or"},
    {10, 175, "off; and select the number of players."},
    {10, 190, "Making changes automatically starts a"},
    {10, 205, "new game."},
};
const HelpLine Page4[] = {
    {10, 40, "  If you have any comments on this game"},
    {10, 55, "please contact the author at the address"},
    {10, 70, "below - any letters are answered.  If you"},
    {10, 85, "are interested in adding new categories"},
    {10, 100, "please write for the newest list."},
    {10, 115, ""},
    {10, 130, "    Ovatium, the Kudora trivia game"},
    {10, 145, "    The Ovatium project"},
    {10, 160, "    Send comments as issues on the"},
    {10, 175, "    project's repository."},
    {10, 190, ""},
    {10, 205, "  "},
};

struct HelpPage {
  const HelpLine* lines;
  int count;
};
// Takes the array by reference so that its length is deduced: 11 for Page1, 12 for the other
// three. Adding or removing a line needs no count changed by hand.
template <int N>
constexpr HelpPage PageOf(const HelpLine (&lines)[N]) {
  return {lines, N};
}
// Element 0 is an empty page, so a page number from 1 to 4 is the index.
const HelpPage Pages[PageCount + 1] = {
    {nullptr, 0}, PageOf(Page1), PageOf(Page2), PageOf(Page3), PageOf(Page4)};

std::string PageLabel(int page) { return std::to_string(page) + " of " + std::to_string(PageCount); }

// The viewport filled black, then white inside a one-pixel black edge.
void ClearPage() {
  clearviewport();
  viewporttype view;
  getviewsettings(&view);
  setfillstyle(SOLID_FILL, WHITE);
  // bar takes viewport coordinates, so the size is worked out from the view settings. In the
  // centre panel, 93-548 by 140-396, the white runs from 1 to 454 across and 1 to 255 down, and
  // the edge at 0, 455 and 256 stays black.
  bar(1, 1, view.right - view.left - 1, view.bottom - view.top - 1);
}

// ShowHelpPages presses these buttons by the same coordinates and labels, so a button moved here
// must be moved there and in the pointer tests below as well.
void DrawControls(int page) {
  ui::DrawSmallButton(10, 5, "Prev", true);
  ui::DrawSmallButton(200, 5, "Done", true);
  ui::DrawSmallButton(380, 5, "Next", true);
  ui::DrawSmallButton(380, 228, PageLabel(page), true);
}

void DrawPageText(int page) {
  if (page == 1) {
    setcolor(RED);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    outtextxy(5, 25, TitleLine);
    // The second copy, one pixel lower, thickens the strokes.
    outtextxy(5, 26, TitleLine);
    circle(RingX, RingY, RingRadius);
  }
  setcolor(BLACK);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  const HelpPage& p = Pages[page];
  for (int i = 0; i < p.count; ++i) outtextxy(p.lines[i].x, p.lines[i].y, p.lines[i].text);
}

// The pointer's three places, screen coordinates, bounds included; all share one row.
bool OnPrev(int16_t x) { return x >= 100 && x <= 145; }
bool OnDone(int16_t x) { return x >= 300 && x <= 340; }
bool OnNext(int16_t x) { return x >= 480 && x <= 520; }
// The three column tests ignore y, so the row is checked here. The Prev button at panel (10, 5)
// sits at screen (103, 145), which is why its place covers x 100-145 and y 145-160.
bool InArea(int16_t x, int16_t y) { return y >= 145 && y <= 160 && (OnPrev(x) || OnDone(x) || OnNext(x)); }

// Has to list the keys that ShowHelpPages acts on: with the pointer away from the buttons, its
// wait loop passes over a key missing here.
bool IsPageKey(int16_t code) {
  switch (code) {
    case '1':
    case '2':
    case '3':
    case '4':
    case 'p':
    case 'P':
    case 'n':
    case 'N':
    case 'd':
    case 'D': return true;
    default: return false;
  }
}

}   // namespace

// Expects the centre panel as the viewport, because the pointer tests assume that place on the
// screen. The last page stays visible at the end; in the turn loop BoardScreen clears the panel
// next.
void ShowHelpPages() {
  int page = 1;
  bool done = false;
  settextjustify(LEFT_TEXT, TOP_TEXT);
  ClearPage();
  DrawControls(page);
  // Set again in case drawing the buttons left another justification, since DrawPageText places
  // its lines by their top left corner.
  settextjustify(LEFT_TEXT, TOP_TEXT);
  DrawPageText(page);
  Delay(100);

  while (!done) {
    base::Mouse.Show();
    int16_t code, px, py;
    do {
      code = base::Mouse.WaitInput(base::LeftButton);
      base::Mouse.GetPosition(px, py);
    } while (!InArea(px, py) && !IsPageKey(code));
    base::Mouse.Hide();

    // Keys decide before the pointer's place.
    const bool key = IsPageKey(code);
    // The label is pressed with the old number, before page changes. The key '3' gives page 3, and
    // the digit of the present page simply draws it again.
    if (code >= '1' && code <= '4') {
      ui::PressSmallButton(380, 228, PageLabel(page), true);
      page = code - '0';
    } else if (code == 'n' || code == 'N' || (!key && OnNext(px))) {
      ui::PressSmallButton(380, 5, "Next", true);
      page = page == PageCount ? 1 : page + 1;
    } else if (code == 'p' || code == 'P' || (!key && OnPrev(px))) {
      ui::PressSmallButton(10, 5, "Prev", true);
      page = page == 1 ? PageCount : page - 1;
    } else if (code == 'd' || code == 'D' || (!key && OnDone(px))) {
      ui::PressSmallButton(200, 5, "Done", true);
      done = true;
    }

    // ClearPage wipes the buttons along with the text, so both are drawn again for the new page;
    // after Done the redraw is skipped.
    if (!done) {
      ClearPage();
      settextjustify(LEFT_TEXT, TOP_TEXT);
      DrawPageText(page);
      DrawControls(page);
    }
    Delay(100);
  }
}

}   // namespace game
