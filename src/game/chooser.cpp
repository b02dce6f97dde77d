// SPDX-License-Identifier: GPL-2.0-or-later
// The category chooser: the ten categories lettered "A" to "J", one letter box each.
#include "game/chooser.h"

#include <cstdint>
#include <string>

#include "base/pointer.h"
#include "platform/bgi.h"
#include "ui/buttons.h"

namespace game {

namespace {

const char* const Titles[ColourCount + 1] = {
    "",
    "Please Choose Category Number One",
    "Please Choose Category Number Two",
    "Please Choose Category Number Three",
    "Please Choose Category Number Four",
    "Please Choose Category Number Five",
};

constexpr int16_t BoxTop = 213;
int16_t BoxLeft(int category) { return static_cast<int16_t>(15 + 40 * (category - 1)); }
std::string Letter(int category) { return std::string(1, static_cast<char>('A' + category - 1)); }

void DrawChooser(PieceColour colour) {
  clearviewport();
  setcolor(WHITE);
  rectangle(1, 1, 454, 255);

  setcolor(YELLOW);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  setusercharsize(3, 2, 2, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(60, 10, colour >= 1 && colour <= ColourCount ? Titles[colour] : "");
  setusercharsize(1, 1, 1, 1);
  setcolor(LIGHTGREEN);
  outtextxy(75, 30, "Click a letter box with the left mouse button");

  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  setusercharsize(3, 2, 2, 1);
  for (int i = 1; i <= CategoryCount; ++i) {
    const int row = (i - 1) % 5;
    const int y = 50 + 30 * row;
    const int x = i <= 5 ? 20 : 230;
    outtextxy(x, y, Letter(i));
    outtextxy(x + 25, y, CategoryNames[i].str());
  }

  for (int i = 1; i <= CategoryCount; ++i) ui::DrawLetterBox(BoxLeft(i), BoxTop, Letter(i), true);
}

// The paging places and keys: with ten categories the list has one page, so they
// only draw it again.
bool AsksForPaging(int16_t code, int16_t x, int16_t y) {
  return base::PointerDevice::InRect(100, 145, 145, 160, x, y) ||
         base::PointerDevice::InRect(480, 145, 520, 160, x, y) || code == 'p' || code == 'P' || code == 'n' ||
         code == 'N';
}

// The letter of a key, as a category 1-10; 0 for any other key.
int CategoryOfKey(int16_t code) {
  if (code >= 'a' && code < 'a' + CategoryCount) return code - 'a' + 1;
  if (code >= 'A' && code < 'A' + CategoryCount) return code - 'A' + 1;
  return 0;
}

bool InBand(int16_t x, int16_t y) { return 114 < x && x < 515 && 350 < y && y < 380; }

// A click in the band, by its column in the panel: the first range that holds it.
// Box "A" starts at 15 but the band at 22, "B" takes the gap left of it, and the
// columns right of "J" (416 on) choose nothing.
struct ColumnRange {
  int first, last;
};
constexpr ColumnRange Columns[CategoryCount + 1] = {
    {0, -1},    {15, 45},   {46, 95},   {96, 135},  {136, 175}, {176, 215},
    {216, 255}, {256, 295}, {296, 335}, {336, 375}, {376, 415},
};

int CategoryOfColumn(int u) {
  for (int i = 1; i <= CategoryCount; ++i)
    if (u >= Columns[i].first && u <= Columns[i].last) return i;
  return 0;
}

}   // namespace

void ChooseCategory(PieceColour colour) {
  DrawChooser(colour);

  base::Mouse.Show();
  int16_t code, x, y;
  int category = 0;
  for (;;) {
    code = base::Mouse.WaitInput(base::LeftButton);
    base::Mouse.GetPosition(x, y);
    // A letter key decides before the pointer's place.
    category = CategoryOfKey(code);
    if (category != 0) break;
    if (AsksForPaging(code, x, y)) {
      base::Mouse.Hide();
      DrawChooser(colour);
      base::Mouse.Show();
      continue;
    }
    if (code == -1 && InBand(x, y)) {
      category = CategoryOfColumn(x - 93);
      break;
    }
  }
  base::Mouse.Hide();

  if (category == 0) return;
  ui::PressLetterBox(BoxLeft(category), BoxTop, Letter(category), true);
  // Only the five piece colours have a category to store.
  if (colour >= 1 && colour <= ColourCount) GameSettings.categories[colour] = static_cast<uint8_t>(category);
}

}   // namespace game
