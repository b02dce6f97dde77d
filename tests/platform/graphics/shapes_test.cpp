// SPDX-License-Identifier: GPL-2.0-or-later
// Pixels, lines and shapes by colour index: viewports, clipping, thickness, inclusive
// bounds, fills with their outlines, angles and the screen-aligned dot pattern.
#include <cmath>

#include "graphics_fixture.h"

namespace {

using Shapes = GraphicsTest;

TEST_F(Shapes, ViewportMovesTheOrigin) {
  setviewport(100, 50, 200, 150, 1);
  putpixel(0, 0, RED);
  putpixel(100, 100, GREEN);
  EXPECT_EQ(At(100, 50), RED);
  EXPECT_EQ(At(200, 150), GREEN);
  EXPECT_EQ(getpixel(0, 0), unsigned(RED));
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.left, 100);
  EXPECT_EQ(v.bottom, 150);
  EXPECT_EQ(v.clip, 1);
}

struct ClipCase {
  const char* name;
  int clip;
  int firstX, lastX;   // screen columns the line reaches on row 60
};

TEST_F(Shapes, ClippingToTheViewportOnlyWhenAsked) {
  // The line covers columns -50 to 300 of a viewport starting at 100, which are screen columns 50
  // to 400. Clipping leaves 100 to 200, and both ends count, so 101 pixels against 351.
  const ClipCase cases[] = {{"clipped", 1, 100, 200}, {"unclipped", 0, 50, 400}};
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    cleardevice();
    setviewport(100, 50, 200, 150, c.clip);
    setcolor(WHITE);
    line(-50, 10, 300, 10);
    EXPECT_EQ(Count(WHITE), c.lastX - c.firstX + 1);
    EXPECT_EQ(At(c.firstX, 60), WHITE);
    EXPECT_EQ(At(c.lastX, 60), WHITE);
    EXPECT_EQ(At(c.firstX - 1, 60), BLACK);
    EXPECT_EQ(At(c.lastX + 1, 60), BLACK);
  }
}

TEST_F(Shapes, DrawingNeverLeavesTheScreen) {
  // Clipping to the viewport is off, so only the screen's own edges can stop these shapes.
  setviewport(600, 440, 639, 479, 0);
  setcolor(YELLOW);
  line(0, 20, 500, 20);
  circle(30, 30, 100);
  setfillstyle(SOLID_FILL, YELLOW);
  // Reaches from column -100 to 1300 and row -260 to 1140 of the screen, which covers all of it.
  bar(-700, -700, 700, 700);
  EXPECT_EQ(Count(YELLOW), 640 * 480);
  // Screen column -1 on row 440. Without a test of the column, the write would land on the last
  // pixel of row 439.
  putpixel(-601, 0, RED);
  EXPECT_EQ(getpixel(1000, 1000), 0u);
}

struct ThickCase {
  const char* name;
  int x1, y1, x2, y2, thickness;
  int left, top, right, bottom;   // the exact pixels it covers (a filled rectangle)
};

TEST_F(Shapes, LineThickness) {
  const ThickCase cases[] = {
      {"thin", 10, 20, 30, 20, NORM_WIDTH, 10, 20, 30, 20},
      {"zero draws thin", 10, 20, 30, 20, 0, 10, 20, 30, 20},
      {"thick horizontal", 10, 20, 30, 20, THICK_WIDTH, 10, 19, 30, 21},
      {"thick vertical", 50, 5, 50, 25, THICK_WIDTH, 49, 5, 51, 25},
  };
  for (const ThickCase& c : cases) {
    SCOPED_TRACE(c.name);
    cleardevice();
    setlinestyle(SOLID_LINE, 0, c.thickness);
    setcolor(LIGHTRED);
    line(c.x1, c.y1, c.x2, c.y2);
    const int area = (c.right - c.left + 1) * (c.bottom - c.top + 1);
    // The box is full and the whole screen holds no more pixels than the box, so together the two
    // counts prove the exact shape.
    EXPECT_EQ(Count(LIGHTRED, c.left, c.top, c.right, c.bottom), area);
    EXPECT_EQ(Count(LIGHTRED), area);
  }
  linesettingstype l;
  getlinesettings(&l);
  EXPECT_EQ(l.thickness, THICK_WIDTH);
}

TEST_F(Shapes, RectangleAndBarIncludeTheirBounds) {
  setcolor(CYAN);
  rectangle(10, 10, 20, 15);
  // 11 columns by 6 rows: two full level edges, and 4 more pixels on either side, as the corners
  // are already counted.
  EXPECT_EQ(Count(CYAN), 2 * 11 + 2 * 4);
  EXPECT_EQ(At(10, 10), CYAN);
  EXPECT_EQ(At(20, 15), CYAN);
  EXPECT_EQ(At(15, 12), BLACK);

  // Thick: one pixel out and in all round, corners included.
  cleardevice();
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  rectangle(50, 50, 80, 70);
  // The outer edge runs from 49 to 81 and 49 to 71, and the empty middle from 52 to 78 and 52 to
  // 68, so 759 - 459 = 300 pixels.
  EXPECT_EQ(Count(CYAN, 49, 49, 81, 71), 33 * 23 - 27 * 17);
  EXPECT_EQ(Count(CYAN), 33 * 23 - 27 * 17);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

  cleardevice();
  setcolor(WHITE);   // a bar has no outline
  setfillstyle(SOLID_FILL, BROWN);
  bar(10, 10, 20, 15);
  EXPECT_EQ(Count(BROWN, 10, 10, 20, 15), 11 * 6);
  EXPECT_EQ(Count(BROWN), 11 * 6);
}

TEST_F(Shapes, FillpolyFillsThenOutlines) {
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, GREEN);
  const int square[] = {10, 10, 30, 10, 30, 20, 10, 20};
  fillpoly(4, square);
  // The outline covers columns 10 and 30 and rows 10 and 20, which leaves columns 11 to 29 and
  // rows 11 to 19 in the fill colour.
  EXPECT_EQ(Count(GREEN), 19 * 9);
  EXPECT_EQ(Count(YELLOW), 2 * 21 + 2 * 9);
  EXPECT_EQ(At(20, 15), GREEN);
  EXPECT_EQ(At(10, 10), YELLOW);
  EXPECT_EQ(At(30, 20), YELLOW);
  EXPECT_EQ(At(31, 15), BLACK);

  // A diamond: filled inside its edges, nothing outside.
  cleardevice();
  const int diamond[] = {100, 50, 120, 70, 100, 90, 80, 70};
  fillpoly(4, diamond);
  EXPECT_EQ(At(100, 70), GREEN);
  EXPECT_EQ(At(115, 70), GREEN);
  EXPECT_EQ(At(100, 50), YELLOW);
  EXPECT_EQ(At(85, 55), BLACK);
  const Box ink = InkBox(BLACK);
  EXPECT_EQ(ink.left, 80);
  EXPECT_EQ(ink.right, 120);
  EXPECT_EQ(ink.top, 50);
  EXPECT_EQ(ink.bottom, 90);
}

TEST_F(Shapes, CircleIsClosedAndRound) {
  setcolor(WHITE);
  circle(100, 100, 10);
  EXPECT_EQ(At(110, 100), WHITE);
  EXPECT_EQ(At(90, 100), WHITE);
  EXPECT_EQ(At(100, 90), WHITE);
  EXPECT_EQ(At(100, 110), WHITE);
  EXPECT_EQ(At(100, 100), BLACK);
  // A closed curve crosses every row at least twice, so a gap in the outline shows up as a row
  // with fewer pixels.
  for (int y = 90; y <= 110; ++y) EXPECT_GE(Count(WHITE, 0, y, 639, y), 2) << "row " << y;
  const Box ink = InkBox(BLACK);
  EXPECT_EQ(ink.right - ink.left, 20);
  EXPECT_EQ(ink.bottom - ink.top, 20);
}

struct SliceCase {
  int start, end;
  // Directions in degrees to look at, one within the slice and one beyond it; -1 marks a full
  // disc, which has nothing beyond.
  int insideAngle, outsideAngle;
};

TEST_F(Shapes, PiesliceAnglesRunCounterClockwiseFromThreeOClock) {
  // 300 to 60 passes through 0 degrees, and 45 to 405 is a full turn that must not shrink to
  // nothing.
  const SliceCase cases[] = {
      {0, 90, 45, 135},    {90, 180, 135, 45}, {180, 270, 225, 315},
      {270, 360, 315, 45}, {300, 60, 10, 180}, {45, 405, 200, -1},
  };
  for (const SliceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
    cleardevice();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, BLUE);
    pieslice(200, 200, c.start, c.end, 40);
    // Looks halfway out, at 20 of 40 pixels, well away from the rim. The row is subtracted because
    // screen rows grow downwards: 45 degrees is (214, 186).
    auto probe = [](int angle) {
      const double a = angle * 3.14159265358979 / 180;
      return At(200 + int(std::lround(20 * std::cos(a))), 200 - int(std::lround(20 * std::sin(a))));
    };
    EXPECT_EQ(probe(c.insideAngle), BLUE);
    if (c.outsideAngle >= 0) {
      EXPECT_EQ(probe(c.outsideAngle), BLACK);
    }
  }
  // 90 degrees points up: the quarter from 0 to 90 has its outline at 3 and 12 o'clock.
  cleardevice();
  setcolor(WHITE);
  pieslice(200, 200, 0, 90, 40);
  EXPECT_EQ(At(240, 200), WHITE);
  EXPECT_EQ(At(200, 160), WHITE);
  EXPECT_EQ(At(200, 240), BLACK);
  EXPECT_EQ(At(160, 200), BLACK);
  // The blue fill is still set from the loop above.
  EXPECT_EQ(At(220, 180), BLUE);
}

TEST_F(Shapes, FillellipseIsFilledAndOutlined) {
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, MAGENTA);
  fillellipse(200, 200, 30, 10);
  EXPECT_EQ(At(200, 200), MAGENTA);
  EXPECT_EQ(At(225, 200), MAGENTA);
  EXPECT_EQ(At(230, 200), WHITE);
  EXPECT_EQ(At(170, 200), WHITE);
  EXPECT_EQ(At(200, 190), WHITE);
  EXPECT_EQ(At(200, 210), WHITE);
  const Box ink = InkBox(BLACK);
  EXPECT_EQ(ink.left, 170);
  EXPECT_EQ(ink.right, 230);
  EXPECT_EQ(ink.top, 190);
  EXPECT_EQ(ink.bottom, 210);
}

TEST_F(Shapes, CloseDotsAreAnchoredToTheScreen) {
  // Grey underneath shows that the gaps between the dots are painted black and not left as they
  // were.
  Fill(LIGHTGRAY);
  // The origin is no multiple of the pattern's size, so a pattern counted from the viewport would
  // come out shifted.
  setviewport(3, 5, 100, 100, 1);
  setfillstyle(CLOSE_DOT_FILL, YELLOW);
  bar(0, 0, 40, 40);
  fillsettingstype f;
  getfillsettings(&f);
  EXPECT_EQ(f.pattern, CLOSE_DOT_FILL);
  EXPECT_EQ(f.color, YELLOW);
  // Rows 88 00 22 00 counted from the screen's top left, whatever the viewport.
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) {
      const uint8_t rows[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
      // The highest bit is the leftmost column. Row 10 uses 0x22, which sets columns 10 and 14.
      const bool set = rows[y & 7] & (0x80 >> (x & 7));
      EXPECT_EQ(At(x, y), set ? YELLOW : BLACK) << x << "," << y;
    }
  EXPECT_EQ(At(2, 8), LIGHTGRAY);   // left of the viewport
}

TEST_F(Shapes, ClearviewportPaintsBackgroundAndHomesThePosition) {
  Fill(GREEN);
  setviewport(10, 10, 20, 20, 1);
  moveto(5, 7);
  clearviewport();
  // Both edges belong to the viewport, so 10 to 20 is 11 pixels each way.
  EXPECT_EQ(Count(BLACK), 11 * 11);
  EXPECT_EQ(At(9, 10), GREEN);
  EXPECT_EQ(At(21, 20), GREEN);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
}

TEST_F(Shapes, WildCoordinatesAreCutOffNotFollowed) {
  // Fits an int, but the distance from -big to big does not, so drawing code that subtracts the
  // ends as int would overflow.
  const int big = 2000000000;
  setcolor(WHITE);
  line(-big, 100, big, 100);   // still crosses the screen on row 100
  EXPECT_EQ(Count(WHITE, 0, 100, 639, 100), 640);
  EXPECT_EQ(Count(WHITE), 640);
  line(-big, -big, -big + 5, big);   // far to the left: nothing
  // The shapes from here to the polygon only have to come to an end; the bar then covers whatever
  // they drew.
  circle(320, 240, big);
  pieslice(320, 240, 0, 360, big);
  fillellipse(-big, -big, big, big);
  const int far[] = {-big, -big, big, -big, big, big, -big, big};
  fillpoly(4, far);
  setfillstyle(SOLID_FILL, GREEN);
  bar(-big, -big, big, big);
  EXPECT_EQ(Count(GREEN), 640 * 480);
}

TEST_F(Shapes, DrawingIsAnnouncedToTheHost) {
  // Compared as greater than, since one line may raise the count by more than one.
  const uint32_t before = ScreenChangeCount();
  line(0, 0, 5, 5);
  EXPECT_GT(ScreenChangeCount(), before);
}

}   // namespace
