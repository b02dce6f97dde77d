// SPDX-License-Identifier: GPL-2.0-or-later
// Stroked text. Each glyph is drawn from its outline, scaled and rounded point by
// point and joined with one-pixel lines; each glyph's advance is rounded on its own,
// so the width of a text is the sum of the widths of its characters and a text drawn
// again in the background colour erases exactly what it drew.
#include <algorithm>
#include <cmath>

#include "platform/graphics/bgi_internal.h"
#include "platform/graphics/fonts.h"
#include "platform/screen.h"

namespace {

// How each font looks at its own size (size 4): pixels per outline unit across and
// down, and how far its descenders reach. The Small font keeps them short, so that its
// lines 15 pixels apart at size 6 stay clear of each other.
struct FontLook {
  int face;
  double unitX, unitY;
  double descender;
};

constexpr FontLook Looks[] = {
    {1, 1.0 / 3, 1.0 / 3, 0.5},   // default: a stand-in in fixed 8-pixel cells
    {0, 0.85, 0.85, 1.0},         // Triplex
    {1, 0.33, 0.32, 0.5},         // Small
    {2, 0.85, 0.85, 1.0},         // SansSerif
    {3, 0.85, 0.85, 1.0},         // Gothic
    {4, 0.85, 0.85, 1.0},         // (5 is no font of ours: drawn as Simplex)
    {4, 0.85, 0.85, 1.0},         // Simplex
    {5, 0.85, 0.85, 1.0},         // Triplex Script
};
constexpr int FontCount = sizeof Looks / sizeof Looks[0];

// The classic size table: size n scales the font's own outline by these factors.
constexpr int SizeMult[11] = {1, 3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
constexpr int SizeDiv[11] = {1, 5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

struct Scale {
  const FontLook* look;
  const StrokeFace* face;
  double x, y;
  bool cells;   // the default font: fixed cells
  int cellSize;
};

Scale CurrentScale() {
  const int font = (bgi.font >= 0 && bgi.font < FontCount) ? bgi.font : DEFAULT_FONT;
  Scale s{&Looks[font], &StrokeFaces[Looks[font].face], 0, 0, font == DEFAULT_FONT, 0};
  if (s.cells) {
    const int n = bgi.charSize >= 1 ? std::min(bgi.charSize, 10) : 1;
    s.cellSize = 8 * n;
    s.x = s.look->unitX * n;
    s.y = s.look->unitY * n;
    return s;
  }
  double fx, fy;
  if (bgi.userSize || bgi.charSize == USER_CHAR_SIZE) {
    fx = static_cast<double>(bgi.multX) / bgi.divX;
    fy = static_cast<double>(bgi.multY) / bgi.divY;
  } else {
    const int n = std::max(1, std::min(bgi.charSize, 10));
    fx = fy = static_cast<double>(SizeMult[n]) / SizeDiv[n];
  }
  s.x = s.look->unitX * fx;
  s.y = s.look->unitY * fy;
  return s;
}

const StrokeGlyph* GlyphOf(const Scale& s, char c) {
  const int code = static_cast<unsigned char>(c) - StrokeFirstChar;
  if (code < 0 || code >= StrokeGlyphCount) return nullptr;
  return &s.face->glyphs[code];
}

int Round(double v) { return BgiRound(v); }

int Advance(const Scale& s, char c) {
  if (s.cells) return s.cellSize;
  const StrokeGlyph* g = GlyphOf(s, c);
  return g ? Round((g->right - g->left) * s.x) : 0;
}

// A point's height in pixels relative to the baseline (negative is up).
int Across(const Scale& s, int y) {
  double rel = y - s.face->baseline;
  if (rel > 0) rel *= s.look->descender;
  return Round(rel * s.y);
}

// Distance from the baseline up to the capitals, and down to the lowest descender.
int CapHeight(const Scale& s) { return Round((s.face->baseline - s.face->capTop) * s.y); }
int DescenderDepth(const Scale& s) {
  return Round((s.face->bottom - s.face->baseline) * s.y * s.look->descender);
}

int TextWidthOf(const Scale& s, const std::string& text) {
  int w = 0;
  for (char c : text) w += Advance(s, c);
  return w;
}

// Draws one glyph with its left edge at pen and its baseline at base (along the text
// and across it); vertical text turns everything a quarter counter-clockwise.
void DrawGlyph(const ClipBox& clip, const Scale& s, char c, int pen, int base) {
  const StrokeGlyph* g = GlyphOf(s, c);
  if (!g) return;
  int left = g->left;
  int offset = 0;
  if (s.cells) offset = (s.cellSize - Round((g->right - g->left) * s.x)) / 2;
  const int8_t* p = s.face->points + 2 * g->first;
  bool penDown = false;
  int lastX = 0, lastY = 0;
  for (int i = 0; i < g->count; ++i, p += 2) {
    if (p[0] == StrokePenUp) {
      penDown = false;
      continue;
    }
    const int along = pen + offset + Round((p[0] - left) * s.x);
    const int across = base + Across(s, p[1]);
    int x = along, y = across;
    if (bgi.direction == VERT_DIR) {
      // pen and base are then y and x of the screen: the text runs upwards.
      x = across;
      y = along;
    }
    if (penDown) {
      // Most strokes lie inside the clip box, and are drawn without its tests.
      const long long sx = x + bgi.view.left, sy = y + static_cast<long long>(bgi.view.top);
      const long long lx = lastX + bgi.view.left, ly = lastY + static_cast<long long>(bgi.view.top);
      if (BgiInside(clip, sx, sy, 0) && BgiInside(clip, lx, ly, 0)) {
        BgiLineInside(int(lx), int(ly), int(sx), int(sy), static_cast<uint8_t>(bgi.color), false);
      } else {
        BgiLine(clip, lastX, lastY, x, y, bgi.color, NORM_WIDTH);
      }
    }
    lastX = x;
    lastY = y;
    penDown = true;
  }
}

void DrawText(int x, int y, const std::string& text) {
  const Scale s = CurrentScale();
  const ClipBox clip = BgiClip();
  const int width = TextWidthOf(s, text);
  const int cap = s.cells ? s.cellSize - 1 : CapHeight(s);
  if (bgi.direction != VERT_DIR) {
    int pen = x;
    if (bgi.horiz == CENTER_TEXT) pen -= width / 2;
    if (bgi.horiz == RIGHT_TEXT) pen -= width;
    int base = y;
    if (bgi.vert == TOP_TEXT) base += cap;
    if (bgi.vert == CENTER_TEXT) base += Round(cap / 2.0);
    for (char c : text) {
      DrawGlyph(clip, s, c, pen, base);
      pen += Advance(s, c);
    }
    return;
  }
  // Vertical: the text reads upwards from its start; "along" counts downwards on the
  // screen, so the glyphs are mirrored into place by walking backwards.
  int start = y;   // bottom justification: the text begins at y and climbs
  if (bgi.vert == CENTER_TEXT) start += width / 2;
  if (bgi.vert == TOP_TEXT) start += width;
  int base = x;
  if (bgi.horiz == LEFT_TEXT) base += cap;
  if (bgi.horiz == CENTER_TEXT) base += Round(cap / 2.0);
  Scale turned = s;
  turned.x = -s.x;   // along the text is up the screen
  int pen = start;
  for (char c : text) {
    DrawGlyph(clip, turned, c, pen, base);
    pen -= Advance(s, c);
  }
}

}   // namespace

void settextstyle(int font, int direction, int charsize) {
  if (font < 0 || font >= FontCount || font == 5) {
    bgi.result = grInvalidFontNum;
    font = DEFAULT_FONT;
  }
  bgi.font = font;
  bgi.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  bgi.charSize = std::max(0, std::min(charsize, 10));
  bgi.userSize = false;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
  // A zero or negative factor would make nothing or mirror-writing: keep the old one.
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return;
  bgi.multX = multx;
  bgi.divX = divx;
  bgi.multY = multy;
  bgi.divY = divy;
  bgi.userSize = true;
}

void settextjustify(int horiz, int vert) {
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    bgi.result = grError;
    return;
  }
  bgi.horiz = horiz;
  bgi.vert = vert;
}

void gettextsettings(textsettingstype* texttypeinfo) {
  if (texttypeinfo)
    *texttypeinfo = {bgi.font, bgi.direction, bgi.userSize ? USER_CHAR_SIZE : bgi.charSize, bgi.horiz,
                     bgi.vert};
}

void outtext(const std::string& text) {
  DrawText(bgi.cpX, bgi.cpY, text);
  if (bgi.horiz == LEFT_TEXT && bgi.direction == HORIZ_DIR) bgi.cpX += textwidth(text);
  ScreenChanged();
}

void outtextxy(int x, int y, const std::string& text) {
  DrawText(x, y, text);
  ScreenChanged();
}

int textwidth(const std::string& text) { return TextWidthOf(CurrentScale(), text); }

// Capitals plus the deepest descender, so that a bar this high under top-justified
// text covers every glyph of it.
int textheight(const std::string& /*text*/) {
  const Scale s = CurrentScale();
  if (s.cells) return s.cellSize;
  return CapHeight(s) + DescenderDepth(s);
}
