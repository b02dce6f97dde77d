// SPDX-License-Identifier: GPL-2.0-or-later
// Light, shade and lettering for the pictures.
#include "art.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/bgi.h"
#include "platform/screen.h"

namespace {

// The 4x4 ordered-dither matrix; a pixel takes the foreground when its entry is below
// the level. Levels 2 and 14 are exactly the close-dot pattern and its inverse.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Pixels that strokes would cover when drawn at every offset within radius: the screen is
// blanked, the strokes are drawn in white and read back, and the screen is put back as it
// was. The layers of a neon tube are built from these masks.
std::vector<bool> StrokeMask(const std::function<void()>& strokes, int radius,
                             const std::function<void(int dx, int dy)>& offset) {
  const uint8_t* screen = ScreenPixels();
  std::vector<uint8_t> saved(screen, screen + ScreenWidth * ScreenHeight);
  setfillstyle(SOLID_FILL, BLACK);
  bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  setcolor(WHITE);
  for (int dy = -radius; dy <= radius; dy++)
    for (int dx = -radius; dx <= radius; dx++)
      if (dx * dx + dy * dy <= radius * radius + radius) {
        offset(dx, dy);
        strokes();
      }
  offset(0, 0);
  std::vector<bool> mask(saved.size());
  for (size_t i = 0; i < mask.size(); i++) mask[i] = screen[i] == WHITE;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) putpixel(x, y, saved[size_t(y) * ScreenWidth + x]);
  return mask;
}

void PaintMask(const std::vector<bool>& mask, int colour, int level) {
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (mask[size_t(y) * ScreenWidth + x] && DitherBit(x, y, level)) putpixel(x, y, colour);
}

// The neon layers around any strokes drawn relative to an offset.
void NeonLayers(const std::function<void()>& strokes, int& ox, int& oy, int outer, int inner, int core) {
  auto shift = [&](int dx, int dy) {
    ox = dx;
    oy = dy;
  };
  PaintMask(StrokeMask(strokes, 7, shift), outer, 6);
  PaintMask(StrokeMask(strokes, 3, shift), outer, 16);
  PaintMask(StrokeMask(strokes, 1, shift), inner, 16);
  setcolor(core);
  for (int dx = 0; dx <= 1; dx++) {
    ox = dx;
    oy = 0;
    strokes();
  }
  ox = oy = 0;
}

}   // namespace

bool DitherBit(int x, int y, int level) { return Bayer[y & 3][x & 3] < level; }

void DitherBar(int left, int top, int right, int bottom, int fg, int bg, int level) {
  setfillstyle(SOLID_FILL, level >= 16 ? fg : bg);
  bar(left, top, right, bottom);
  if (level <= 0 || level >= 16) return;
  for (int y = top; y <= bottom; y++) DotSpan(y, left, right, fg, level);
}

void DotSpan(int y, int x0, int x1, int fg, int level) {
  if (x0 < 0) x0 = 0;
  if (x1 > ScreenWidth - 1) x1 = ScreenWidth - 1;
  for (int x = x0; x <= x1; x++)
    if (DitherBit(x, y, level)) putpixel(x, y, fg);
}

void VerticalGradient(int left, int top, int right, int bottom, const int* colours, int count) {
  if (count < 2 || bottom <= top) return;
  for (int y = top; y <= bottom; y++) {
    double at = double(y - top) / (bottom - top) * (count - 1);
    int i = int(at);
    if (i >= count - 1) i = count - 2;
    int level = int(std::lround((at - i) * 16));
    DitherBar(left, y, right, y, colours[i + 1], colours[i], level);
  }
}

void Beam(int lampX, int lampY, int footLeft, int footRight, int footY, int colour, int level) {
  // The lamp may stand above its foot (a spotlight) or below it (a searchlight).
  int step = footY >= lampY ? 1 : -1;
  for (int y = lampY; y != footY + step; y += step) {
    double t = footY == lampY ? 1.0 : double(y - lampY) / (footY - lampY);
    int x0 = int(std::lround(lampX + (footLeft - lampX) * t));
    int x1 = int(std::lround(lampX + (footRight - lampX) * t));
    // The beam thins out as it spreads.
    int fade = level - int(t * level / 2) / 2 * 2;
    DotSpan(y, x0, x1, colour, fade);
  }
}

void LightPool(int cx, int cy, int rx, int ry, int colour, int level) {
  for (int dy = -ry; dy <= ry; dy++) {
    double f = 1.0 - double(dy * dy) / (ry * ry);
    int half = int(rx * std::sqrt(f));
    DotSpan(cy + dy, cx - half, cx + half, colour, level);
    // A brighter heart.
    DotSpan(cy + dy, cx - half / 2, cx + half / 2, colour, level + 4 > 16 ? 16 : level + 4);
  }
}

void SetLettering(const Lettering& style) {
  settextstyle(style.font, HORIZ_DIR, style.size);
  if (style.size == USER_CHAR_SIZE) setusercharsize(style.mx, style.dx, style.my, style.dy);
  settextjustify(CENTER_TEXT, TOP_TEXT);
}

void ShadowText(int x, int y, const std::string& text, const Lettering& style, int colour, int shadowColour,
                int depth) {
  SetLettering(style);
  setcolor(shadowColour);
  for (int d = depth; d >= 1; d--) {
    outtextxy(x + d, y + d, text);
    outtextxy(x + d + 1, y + d, text);
  }
  setcolor(colour);
  outtextxy(x, y, text);
  outtextxy(x + 1, y, text);
}

void NeonText(int x, int y, const std::string& text, const Lettering& style, int outer, int inner, int core) {
  int ox = 0, oy = 0;
  auto strokes = [&] {
    SetLettering(style);
    outtextxy(x + ox, y + oy, text);
  };
  NeonLayers(strokes, ox, oy, outer, inner, core);
}

void NeonFrame(int left, int top, int right, int bottom, int outer, int inner, int core) {
  int ox = 0, oy = 0;
  auto strokes = [&] {
    // Rounded corners: a tube is bent, not cut.
    const int r = 8;
    line(left + r + ox, top + oy, right - r + ox, top + oy);
    line(left + r + ox, bottom + oy, right - r + ox, bottom + oy);
    line(left + ox, top + r + oy, left + ox, bottom - r + oy);
    line(right + ox, top + r + oy, right + ox, bottom - r + oy);
    line(left + ox, top + r + oy, left + r + ox, top + oy);
    line(right - r + ox, top + oy, right + ox, top + r + oy);
    line(left + ox, bottom - r + oy, left + r + ox, bottom + oy);
    line(right - r + ox, bottom + oy, right + ox, bottom - r + oy);
  };
  NeonLayers(strokes, ox, oy, outer, inner, core);
}
