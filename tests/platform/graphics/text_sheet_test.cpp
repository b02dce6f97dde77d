// SPDX-License-Identifier: GPL-2.0-or-later
// A sheet of every stroked font at the sizes the screens use, written as a PNG next to
// the test so the lettering can be looked at; it also checks the sheet is drawn at all.
#include <gtest/gtest.h>

#include "platform/bgi.h"
#include "platform/host/snapshot.h"
#include "platform/screen.h"

namespace {

struct Sample {
  int font, size;
  int mx, dx, my, dy;   // 0: no user size
  const char* text;
};

const Sample Samples[] = {
    {SMALL_FONT, 4, 0, 0, 0, 0, "Small 4: Prev Done Next 2 of 4 Roll Instr SetUp Quit gjpqy_"},
    {SMALL_FONT, 5, 0, 0, 0, 0,
     "Small 5: <- Prev  Next ->  'Bridge Over Troubled Water' by Simon & Garfunkel"},
    {SMALL_FONT, 6, 0, 0, 0, 0, "by clicking the box or typing the letter on"},
    {SMALL_FONT, 6, 0, 0, 0, 0, "the keyboard.  You will then be informed if"},
    {SMALL_FONT, 7, 0, 0, 0, 0, "\"  A Trivia Game\"  Small size 7"},
    {SMALL_FONT, 6, 3, 2, 2, 1, "Which artist won Record of the Year in 1975? (3/2, 2/1)"},
    {SMALL_FONT, 6, 7, 5, 2, 1, "Player Name: Wolfgang Amad"},
    {TRIPLEX_FONT, 4, 0, 0, 0, 0, "Triplex 4: Kudora Awards 1994"},
    {SANS_SERIF_FONT, 4, 0, 0, 0, 0, "SansSerif 4: Keyboard usage gjpqy"},
    {GOTHIC_FONT, 3, 0, 0, 0, 0, "Gothic 3: Ovatium Trivia"},
    {GOTHIC_FONT, 5, 0, 0, 0, 0, "Gothic 5: Music Awards"},
    {SIMPLEX_FONT, 6, 1, 1, 1, 1, "Simplex own: 1994 Kudora"},
    {SIMPLEX_FONT, 6, 4, 5, 4, 5, "Record of the Year (4/5)"},
    {TRIPLEX_SCR_FONT, 4, 0, 0, 0, 0, "Triplex Script 4: Won! Play Again?"},
};

TEST(TextSheet, EveryFontDrawsLegibly) {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
  setfillstyle(SOLID_FILL, WHITE);
  bar(0, 0, 639, 479);
  setcolor(BLACK);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  int y = 4;
  for (const Sample& s : Samples) {
    settextstyle(s.font, HORIZ_DIR, s.size);
    if (s.mx) setusercharsize(s.mx, s.dx, s.my, s.dy);
    const int w = textwidth(s.text), h = textheight(s.text);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    bar(4, y, 4 + w, y + h);
    outtextxy(4, y, s.text);
    y += h + 4;
  }
  int dark = 0;
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) dark += ScreenPixels()[i] == BLACK;
  EXPECT_GT(dark, 2000);
  EXPECT_TRUE(HostWriteSnapshot("text_sheet.png"));
}

}   // namespace
