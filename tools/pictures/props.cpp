// SPDX-License-Identifier: GPL-2.0-or-later
// The stage of the award night: curtains, lamps, floor, records, the trophy and stars.
#include <cmath>

#include "art.h"
#include "platform/bgi.h"
#include "platform/screen.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A shade 0 (deep) to 1 (lit) as a blend along a ramp of colours.
void ShadePixel(int x, int y, double shade, const int* ramp, int count) {
  if (shade < 0) shade = 0;
  if (shade > 1) shade = 1;
  double at = shade * (count - 1);
  int i = int(at);
  if (i >= count - 1) i = count - 2;
  int level = int(std::lround((at - i) * 8)) * 2;
  putpixel(x, y, DitherBit(x, y, level) ? ramp[i + 1] : ramp[i]);
}

constexpr int VelvetRamp[] = {BLACK, RED, LIGHTRED};

unsigned NextRandom(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7FFF;
}

}   // namespace

void Sparkle(int x, int y, int size, int colour) {
  if (size <= 0) {
    putpixel(x, y, colour);
    return;
  }
  setcolor(colour);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  line(x - size, y, x + size, y);
  line(x, y - size, x, y + size);
  int d = size / 3;
  if (d > 0) {
    line(x - d, y - d, x + d, y + d);
    line(x - d, y + d, x + d, y - d);
  }
  putpixel(x, y, WHITE);
}

void StarField(int left, int top, int right, int bottom, int count, unsigned seed) {
  static const int dotColours[] = {WHITE, LIGHTGRAY, LIGHTCYAN, YELLOW, LIGHTGRAY, DARKGRAY};
  unsigned state = seed;
  for (int i = 0; i < count; i++) {
    int x = left + int(NextRandom(state) % unsigned(right - left + 1));
    int y = top + int(NextRandom(state) % unsigned(bottom - top + 1));
    int kind = int(NextRandom(state) % 20);
    if (kind < 15) {
      putpixel(x, y, dotColours[NextRandom(state) % 6]);
    } else if (kind < 18) {
      Sparkle(x, y, 1, kind == 15 ? LIGHTCYAN : YELLOW);
    } else {
      Sparkle(x, y, 3 + int(NextRandom(state) % 3), kind == 18 ? YELLOW : WHITE);
    }
  }
}

void Record(int cx, int cy, int radius, int labelColour) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(DARKGRAY);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(cx, cy, radius, radius);
  // The sheen of the studio lights on the vinyl.
  setcolor(BLACK);
  setfillstyle(CLOSE_DOT_FILL, LIGHTGRAY);
  pieslice(cx, cy, 30, 60, radius - 2);
  pieslice(cx, cy, 210, 240, radius - 2);
  int label = radius * 35 / 100;
  setcolor(DARKGRAY);
  for (int r = radius - 4; r > label + 3; r -= 4) circle(cx, cy, r);
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, labelColour);
  fillellipse(cx, cy, label, label);
  setcolor(WHITE);
  circle(cx, cy, label * 2 / 3);
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(cx, cy, 2, 2);
}

void Trophy(int cx, int baseY, int height) {
  const int h = height;
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  // Plinth of dark wood with a brass plate.
  int plinthTop = baseY - h * 12 / 100;
  DitherBar(cx - h * 32 / 100, plinthTop, cx + h * 32 / 100, baseY, BROWN, BLACK, 12);
  setcolor(YELLOW);
  line(cx - h * 32 / 100, plinthTop, cx + h * 32 / 100, plinthTop);
  setfillstyle(SOLID_FILL, YELLOW);
  bar(cx - h * 12 / 100, plinthTop + 4, cx + h * 12 / 100, baseY - 4);
  if (h >= 150) {   // big enough to read the engraving
    setcolor(BROWN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(cx, (plinthTop + baseY) / 2 - 1, "KUDORA");
  }
  // The gramophone's cabinet.
  int boxTop = baseY - h * 27 / 100;
  for (int y = boxTop; y < plinthTop; y++)
    for (int x = cx - h * 20 / 100; x <= cx + h * 20 / 100; x++) {
      double across = double(x - (cx - h * 20 / 100)) / (h * 40 / 100);
      static const int gold[] = {BROWN, YELLOW, WHITE};
      ShadePixel(x, y, across < 0.15 ? 0.9 : 0.75 - across * 0.6, gold, 3);
    }
  // The turntable and its disc.
  setcolor(DARKGRAY);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(cx, boxTop, h * 19 / 100, h * 3 / 100 + 1);
  // The tone arm rises into the horn.
  int neckX = cx + h * 4 / 100, neckY = baseY - h * 45 / 100;
  setcolor(YELLOW);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(cx + h * 12 / 100, boxTop - 1, neckX, neckY);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  // The horn flares up and to the left, lit from the left.
  int mouthY = baseY - h + h * 8 / 100;
  int mouthShift = -h * 14 / 100, mouthHalf = h * 26 / 100;
  for (int y = mouthY; y <= neckY; y++) {
    double t = double(neckY - y) / (neckY - mouthY);   // 0 at the neck, 1 at the mouth
    int centre = neckX + int(mouthShift * t * t);
    int half = 2 + int((mouthHalf - 2) * t * t * t);
    for (int x = centre - half; x <= centre + half; x++) {
      double across = half > 0 ? double(x - (centre - half)) / (2 * half) : 0.5;
      static const int gold[] = {BROWN, YELLOW, WHITE};
      double shade = across < 0.12 ? 1.0 : 0.8 - across * 0.8;
      ShadePixel(x, y, shade, gold, 3);
    }
  }
  // The open mouth of the horn: a bright rim round the dark throat.
  int mouthX = neckX + mouthShift, mouthRy = h * 6 / 100 + 1;
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, YELLOW);
  fillellipse(mouthX, mouthY, mouthHalf, mouthRy);
  setcolor(BROWN);
  setfillstyle(SOLID_FILL, BROWN);
  fillellipse(mouthX + 1, mouthY + 1, mouthHalf - 4, mouthRy - 2 > 1 ? mouthRy - 2 : 1);
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(mouthX + 3, mouthY + 2, mouthHalf / 3, mouthRy / 3 + 1);
}

void Note(int x, int y, int colour) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(colour);
  setfillstyle(SOLID_FILL, colour);
  fillellipse(x, y, 5, 4);
  line(x + 4, y, x + 4, y - 22);
  line(x + 5, y, x + 5, y - 22);
  line(x + 5, y - 22, x + 12, y - 14);
  line(x + 5, y - 18, x + 11, y - 11);
}

void SpotLamp(int x, int y, bool facingRight) {
  int dir = facingRight ? 1 : -1;
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(LIGHTGRAY);
  line(x, y - 14, x, y);
  line(x - 6, y - 14, x + 6, y - 14);
  int body[] = {x - 9 * dir, y - 6, x + 6 * dir, y - 8, x + 12 * dir, y + 6, x - 4 * dir, y + 10};
  setcolor(LIGHTGRAY);
  setfillstyle(SOLID_FILL, DARKGRAY);
  fillpoly(4, body);
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, YELLOW);
  fillellipse(x + 6 * dir, y + 6, 5, 4);
  putpixel(x + 6 * dir, y + 6, WHITE);
  putpixel(x + 5 * dir, y + 5, WHITE);
}

void Curtain(int outer, int inner, int top, int bottom, int tieY) {
  // outer is the curtain's edge at the screen's side, inner its edge towards the stage at
  // the top; it is gathered by a gold rope at tieY and falls wider again to the floor.
  const bool leftSide = inner > outer;
  const int dir = leftSide ? 1 : -1;
  const int fullWidth = (inner - outer) * dir;
  const int tieWidth = fullWidth * 45 / 100, footWidth = fullWidth * 70 / 100;
  const int folds = fullWidth / 20 > 2 ? fullWidth / 20 : 2;
  for (int y = top; y <= bottom + 4; y++) {
    double width;
    if (y <= tieY) {
      double t = double(y - top) / (tieY - top);
      width = fullWidth - (fullWidth - tieWidth) * t * t;
    } else {
      double t = double(y - tieY) / (bottom - tieY);
      width = tieWidth + (footWidth - tieWidth) * std::sqrt(t);
    }
    for (int i = 0; i <= int(width); i++) {
      double across = i / width;   // 0 at the side, 1 at the stage edge
      double u = std::fmod(across * folds, 1.0);
      double fold = 0.5 - 0.5 * std::cos(2 * Pi * u);
      double shade = fold * (0.55 + 0.45 * across) + 0.1;
      // The wings are dark: the curtain fades into black at the screen's edge, where the
      // menu's black strip at the right meets it.
      if (i < 12) shade *= i / 12.0;
      // Each fold hangs a little lower in its middle: a scalloped hem with a gold fringe.
      int hem = bottom - 6 + int(6 * std::sin(Pi * u));
      int x = outer + dir * i;
      if (y <= hem) ShadePixel(x, y, shade, VelvetRamp, 3);
      else if (y <= hem + 4) putpixel(x, y, (x + y) % 3 == 0 ? BROWN : YELLOW);
    }
  }
  // The rope round the gathered folds, and its tassel.
  int tieX = outer + dir * tieWidth;
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  setcolor(BROWN);
  line(outer, tieY - 8, tieX, tieY + 2);
  setcolor(YELLOW);
  line(outer, tieY - 10, tieX, tieY);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(BROWN);
  setfillstyle(SOLID_FILL, YELLOW);
  fillellipse(tieX, tieY + 2, 4, 4);
  int tassel[] = {tieX - 4, tieY + 6, tieX + 4, tieY + 6, tieX + 7, tieY + 24, tieX - 7, tieY + 24};
  fillpoly(4, tassel);
}

void Valance(int left, int right, int top, int depth) {
  const int swagWidth = 80;
  int swags = (right - left + 1) / swagWidth;
  if (swags < 1) swags = 1;
  double width = double(right - left + 1) / swags;
  for (int x = left; x <= right; x++) {
    double u = std::fmod(x - left, width) / width;
    int swagBottom = top + depth * 6 / 10 + int(depth * 4 / 10 * std::sin(Pi * u));
    for (int y = top; y <= swagBottom; y++) {
      // Horizontal folds gathered towards the ends of each swag.
      double fold = 0.5 + 0.5 * std::sin((y - top) * 2 * Pi / 9.0);
      ShadePixel(x, y, 0.15 + 0.7 * fold, VelvetRamp, 3);
    }
    for (int y = swagBottom + 1; y <= swagBottom + 3; y++)
      putpixel(x, y, y == swagBottom + 2 ? YELLOW : BROWN);
  }
  // Tassels where the swags meet.
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  for (int i = 0; i <= swags; i++) {
    int x = left + int(i * width);
    if (x > right) x = right;
    int y = top + depth * 6 / 10;
    setcolor(YELLOW);
    line(x, y, x, y + 10);
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(BROWN);
    fillellipse(x, y + 13, 3, 5);
  }
}

void StageFloor(int left, int right, int top, int bottom) {
  static const int boards[] = {BLACK, BROWN, BROWN};
  VerticalGradient(left, top, right, bottom, boards, 3);
  // Seams between the boards come closer together towards the back.
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(BLACK);
  double gap = 3;
  for (double y = top + 3; y < bottom; y += gap, gap *= 1.25) line(left, int(y), right, int(y));
  setcolor(YELLOW);
  line(left, top, right, top);
}

void Footlights(int left, int right, int y) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  for (int x = left + 20; x <= right - 10; x += 40) {
    for (int dy = 1; dy <= 10; dy++) DotSpan(y - dy, x - 14 + dy, x + 14 - dy, YELLOW, 6 - dy / 2);
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, YELLOW);
    fillellipse(x, y, 7, 3);
    putpixel(x - 1, y - 1, WHITE);
    putpixel(x, y - 1, WHITE);
  }
}
