// SPDX-License-Identifier: GPL-2.0-or-later
// Starting and closing graphics, results and their messages, registration, the
// defaults a fresh start sets, and the palette.
#include <set>
#include <string>

#include "graphics_fixture.h"

namespace {

using Lifetime = GraphicsTest;

TEST_F(Lifetime, RegistrationGivesNumbersOrErrors) {
  EXPECT_GE(registerbgidriver(&EGAVGA_driver), 0);
  EXPECT_EQ(graphresult(), grOk);
  // Pairs each font with the number that registering it must return, the same number settextstyle
  // takes.
  struct {
    const BgiFont* font;
    int number;
  } fonts[] = {
      {&triplex_font, TRIPLEX_FONT}, {&small_font, SMALL_FONT},     {&sansserif_font, SANS_SERIF_FONT},
      {&gothic_font, GOTHIC_FONT},   {&simplex_font, SIMPLEX_FONT}, {&tscr_font, TRIPLEX_SCR_FONT},
  };
  for (auto f : fonts) EXPECT_EQ(registerbgifont(f.font), f.number);

  // A failed registration reports its error twice, as the return value and through graphresult.
  // Reading the result each time clears it before the next failure is provoked.
  const int driverError = registerbgidriver(nullptr);
  EXPECT_LT(driverError, 0);
  EXPECT_EQ(graphresult(), driverError);
  const int fontError = registerbgifont(nullptr);
  EXPECT_LT(fontError, 0);
  EXPECT_EQ(graphresult(), fontError);
}

TEST_F(Lifetime, GraphresultResetsOnRead) {
  setviewport(10, 10, 5, 5, 1);   // back to front: refused
  EXPECT_EQ(graphresult(), grError);
  EXPECT_EQ(graphresult(), grOk);
  viewporttype v;
  getviewsettings(&v);
  // The refused call must leave the earlier viewport, the whole screen, in force.
  EXPECT_EQ(v.right, 639);
}

TEST_F(Lifetime, StartSetsTheDefaultsAndClears) {
  // These calls move the state away from the defaults checked below; otherwise a start that reset
  // nothing would pass too.
  setcolor(RED);
  setfillstyle(CLOSE_DOT_FILL, GREEN);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setviewport(10, 10, 100, 100, 0);
  moveto(40, 40);
  setpalette(2, 63);
  // Lands at screen (15, 15) through the viewport set above, so the later count of black pixels
  // proves that the screen was cleared.
  putpixel(5, 5, WHITE);

  // Both variables are read and written: DETECT leaves the choice to initgraph, which stores the
  // driver and mode it picked.
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  EXPECT_EQ(getgraphmode(), VGAHI);
  EXPECT_EQ(getcolor(), WHITE);
  EXPECT_EQ(getbkcolor(), BLACK);
  fillsettingstype f;
  getfillsettings(&f);
  EXPECT_EQ(f.pattern, SOLID_FILL);
  EXPECT_EQ(f.color, WHITE);
  linesettingstype l;
  getlinesettings(&l);
  EXPECT_EQ(l.linestyle, SOLID_LINE);
  EXPECT_EQ(l.thickness, NORM_WIDTH);
  textsettingstype t;
  gettextsettings(&t);
  EXPECT_EQ(t.font, DEFAULT_FONT);
  EXPECT_EQ(t.direction, HORIZ_DIR);
  EXPECT_EQ(t.charsize, 1);
  EXPECT_EQ(t.horiz, LEFT_TEXT);
  EXPECT_EQ(t.vert, TOP_TEXT);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.right, getmaxx());
  EXPECT_EQ(v.bottom, getmaxy());
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(ScreenPaletteRegister(2), 2);
  EXPECT_EQ(Count(BLACK), ScreenWidth * ScreenHeight);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  EXPECT_EQ(getmaxcolor(), 15);
}

TEST_F(Lifetime, UnknownDriversAndModesAreRefused) {
  int driver = 3, mode = VGAHI;   // EGA
  initgraph(&driver, &mode, "");
  // A refused driver is overwritten with the error code, so the variable has to be set again
  // before the next attempt.
  EXPECT_EQ(driver, grInvalidDriver);
  EXPECT_EQ(graphresult(), grInvalidDriver);
  driver = VGA;
  mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grInvalidMode);
  closegraph();
  // With graphics closed, getgraphmode returns the error in place of a mode and also records it
  // for graphresult.
  EXPECT_EQ(getgraphmode(), grNoInitGraph);
  EXPECT_EQ(graphresult(), grNoInitGraph);
}

TEST_F(Lifetime, EveryResultHasItsOwnMessage) {
  std::set<std::string> seen;
  // The codes go down from grOk, so the loop counts down; each number on the way needs a text not
  // seen before.
  for (int code = grOk; code >= grInvalidFontNum; --code) {
    const std::string text = grapherrormsg(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_TRUE(seen.insert(text).second) << "repeated: " << text;
  }
  // A number outside the list still gets some text.
  EXPECT_FALSE(grapherrormsg(-99).empty());
}

TEST_F(Lifetime, PaletteDefaultsAndChanges) {
  const palettetype* def = getdefaultpalette();
  ASSERT_EQ(def->size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(def->colors[i], ScreenDefaultPalette[i]) << i;

  setpalette(1, 4);
  EXPECT_EQ(ScreenPaletteRegister(1), 4);
  palettetype p;
  getpalette(&p);
  EXPECT_EQ(p.colors[1], 4);

  // A copy, since the default palette is handed out through a const pointer and is needed
  // unchanged further down.
  palettetype partial = *getdefaultpalette();
  partial.colors[1] = -1;   // keep what register 1 holds
  partial.colors[7] = 0;
  setallpalette(&partial);
  EXPECT_EQ(ScreenPaletteRegister(1), 4);
  EXPECT_EQ(ScreenPaletteRegister(7), 0);
  setallpalette(getdefaultpalette());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ScreenPaletteRegister(i), ScreenDefaultPalette[i]) << i;

  // Registers run from 0 to 15, so 16 is the first number refused.
  setpalette(16, 1);
  EXPECT_EQ(graphresult(), grError);
  setbkcolor(BLUE);
  EXPECT_EQ(getbkcolor(), BLUE);
  // The background colour is kept in register 0: choosing BLUE reloads that register, and BLACK
  // puts it back to 0.
  EXPECT_EQ(ScreenPaletteRegister(0), 1);
  setbkcolor(BLACK);
  EXPECT_EQ(ScreenPaletteRegister(0), 0);
}

}   // namespace
