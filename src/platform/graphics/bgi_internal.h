// SPDX-License-Identifier: GPL-2.0-or-later
// What the parts of the graphics library share: its state and the pixel-level helpers
// that clip to the screen and, when asked, to the viewport.
#pragma once
#include <cstdint>

#include "platform/bgi.h"
#include "platform/screen.h"

struct BgiState {
  bool initialised = false;
  int result = grOk;
  int color = 15;
  int bkcolor = 0;
  int fillPattern = SOLID_FILL;
  int fillColor = 15;
  int lineStyle = SOLID_LINE;
  unsigned linePattern = 0xFFFF;
  int thickness = NORM_WIDTH;
  viewporttype view{0, 0, 639, 479, 1};
  int cpX = 0, cpY = 0;
  // Text.
  int font = DEFAULT_FONT;
  int direction = HORIZ_DIR;
  int charSize = 1;
  int horiz = LEFT_TEXT;
  int vert = TOP_TEXT;
  bool userSize = false;   // setusercharsize is in force
  int multX = 1, divX = 1, multY = 1, divY = 1;
};

extern BgiState bgi;

// The fill patterns by number, EMPTY_FILL to USER_FILL: eight rows of eight pixels, the
// leftmost pixel in the top bit, counted from the screen's top left.
extern const uint8_t FillPatterns[USER_FILL + 1][8];

// The graphics defaults of a fresh start: viewport, colours, styles, text, position.
void BgiResetState();

// The area drawing may touch, in screen coordinates, bounds included.
struct ClipBox {
  int left, top, right, bottom;
};
ClipBox BgiClip();

// How far from the screen coordinates are followed. The classic library had 16-bit
// coordinates; anything beyond this is cut off, so wild values cannot stall a loop.
constexpr int Reach = 16384;
bool WithinReach(int x1, int y1, int x2, int y2);

// Rounding for the library's coordinates (well within int): halves away from zero, as
// std::lround does, but without the library call in the loops that round a value for
// every pixel. A double's fraction, v minus its whole part, is exact, so this rounds
// exactly as lround does (the reference drawing of tests/platform/graphics uses lround).
inline int BgiRound(double v) {
  const long long whole = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(whole);
  return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

// Viewport-relative pixel helpers; all clip.
void BgiPlot(const ClipBox& clip, int x, int y, int colour);
void BgiFillSpan(const ClipBox& clip, int y, int x1, int x2);   // fill pattern and colour
void BgiLine(const ClipBox& clip, int x1, int y1, int x2, int y2, int colour, int thickness);

// Whether screen point (x, y) lies inside the clip box, by as much as margin.
inline bool BgiInside(const ClipBox& clip, long long x, long long y, int margin) {
  return x - margin >= clip.left && x + margin <= clip.right && y - margin >= clip.top &&
         y + margin <= clip.bottom;
}

// The pixels of BgiLine between two screen points whose line, widening included, lies
// inside the clip box: the same walk, without a test a pixel. A thick line is widened
// by a pixel either side across it: beside each pixel when steep, above and below when
// flat.
inline void BgiLineInside(int x1, int y1, int x2, int y2, uint8_t ink, bool thick) {
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? ScreenWidth : -ScreenWidth;
  const int side = dy > dx ? 1 : ScreenWidth;
  uint8_t* at = ScreenPixels() + y1 * ScreenWidth + x1;
  int err = dx - dy;
  for (int left = dx > dy ? dx : dy;; --left) {
    *at = ink;
    if (thick) {
      at[-side] = ink;
      at[side] = ink;
    }
    if (left == 0) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      at += sx;
    }
    if (e2 < dx) {
      err += dx;
      at += sy;
    }
  }
}
