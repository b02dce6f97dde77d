// SPDX-License-Identifier: GPL-2.0-or-later
// The board: a ring of 22 coloured squares around the centre panel. Where the squares
// lie, where the tokens stand on them and which colour each has are the game's own
// (game/boardlayout.h), so every token stands on the colour the game asks about.
#include <cmath>

#include "art.h"
#include "game/boardlayout.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

using Box = game::SquareArea;

// The square that asks nothing is grey; each colour's lower edges take a deeper shade.
constexpr int NoQuestionGrey = DARKGRAY;
constexpr int PieceShade[game::ColourCount + 1] = {BLACK, RED, BLUE, BROWN, GREEN, MAGENTA};

int ScreenColourOf(int colour) {
  return colour == game::NoColour ? NoQuestionGrey : game::PieceColourIndex[colour];
}

void Bevel(const Box& b, int light, int dark) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(BLACK);
  rectangle(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1);
  for (int i = 0; i < 2; i++) {
    setcolor(light);
    line(b.left + i, b.top + i, b.right - i, b.top + i);
    line(b.left + i, b.top + i, b.left + i, b.bottom - i);
    setcolor(dark);
    line(b.left + i, b.bottom - i, b.right - i, b.bottom - i);
    line(b.right - i, b.top + i + 1, b.right - i, b.bottom - i);
  }
}

// The chance square shows all five colours in bands: any of them may come up.
void ChanceSquare(const Box& b) {
  for (int y = b.top; y <= b.bottom; y++) {
    setfillstyle(SOLID_FILL, game::PieceColourIndex[1 + (y - b.top) / 6 % game::ColourCount]);
    bar(b.left, y, b.right, y);
  }
  Bevel(b, WHITE, DARKGRAY);
}

void ColourSquare(const Box& b, int colour) {
  setfillstyle(SOLID_FILL, ScreenColourOf(colour));
  bar(b.left, b.top, b.right, b.bottom);
  Bevel(b, colour == game::NoColour ? LIGHTGRAY : WHITE, PieceShade[colour]);
}

// The middle of a square, between its token places: a sparkle on the colour squares, a
// question mark on the chance square and a die on the square that only rolls again.
void SquareMark(const Box& b, int colour) {
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  if (colour == game::ChanceColour) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, BLACK);
    fillellipse(cx, cy, 8, 8);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(cx, cy - 2, "?");
    outtextxy(cx + 1, cy - 2, "?");
  } else if (colour == game::NoColour) {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, WHITE);
    bar(cx - 6, cy - 6, cx + 6, cy + 6);
    rectangle(cx - 7, cy - 7, cx + 7, cy + 7);
    setfillstyle(SOLID_FILL, BLACK);
    const int pips[5][2] = {{-3, -3}, {3, -3}, {0, 0}, {-3, 3}, {3, 3}};
    for (const auto& p : pips) bar(cx + p[0] - 1, cy + p[1] - 1, cx + p[0], cy + p[1]);
  } else {
    // A five-pointed star, the award night's emblem.
    int points[20];
    for (int i = 0; i < 10; i++) {
      double angle = -3.14159265 / 2 + i * 3.14159265 / 5;
      int r = i % 2 ? 3 : 7;
      points[2 * i] = cx + int(std::lround(r * std::cos(angle)));
      points[2 * i + 1] = cy + int(std::lround(r * std::sin(angle)));
    }
    setcolor(PieceShade[colour]);
    setfillstyle(SOLID_FILL, WHITE);
    fillpoly(10, points);
  }
}

// Small arrows in the gaps of the top and bottom rows show the way round.
void Arrow(int x, int y, int dir) {
  int points[] = {x - 3 * dir, y - 5, x + 4 * dir, y, x - 3 * dir, y + 5};
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, YELLOW);
  fillpoly(3, points);
}

void Marquee() {
  ShadowText(320, 86, "Ovatium", {TRIPLEX_FONT, 5, 1, 1, 1, 1}, YELLOW, RED, 3);
  Record(140, 110, 26, LIGHTRED);
  Record(500, 110, 26, LIGHTBLUE);
  Note(196, 120, LIGHTCYAN);
  Note(430, 120, LIGHTMAGENTA);
  Sparkle(224, 98, 4, YELLOW);
  Sparkle(416, 98, 4, YELLOW);
}

}   // namespace

void DrawBoardPicture() {
  DitherBar(0, 0, 639, 479, BLUE, BLACK, 2);
  StarField(90, 80, 550, 139, 30, 22);
  for (int n = 1; n <= game::SquareCount; n++) {
    Box b = game::SquareAreaOf(n);
    int colour = game::SquareColours[n];
    if (colour == game::ChanceColour) ChanceSquare(b);
    else ColourSquare(b, colour);
    SquareMark(b, colour);
  }
  // In the gaps of the top row (squares 1-7) and of the bottom row (18 back to 12).
  for (int k = 1; k < 7; k++) {
    Box before = game::SquareAreaOf(k), after = game::SquareAreaOf(k + 1);
    Arrow((before.right + after.left) / 2, (before.top + before.bottom) / 2, 1);
    before = game::SquareAreaOf(19 - k), after = game::SquareAreaOf(18 - k);
    Arrow((before.right + after.left) / 2, (before.top + before.bottom) / 2, -1);
  }
  Marquee();
  // The centre panel: the game paints it over on every turn.
  setfillstyle(SOLID_FILL, BLACK);
  bar(game::PanelLeft, game::PanelTop, game::PanelRight, game::PanelBottom);
}
