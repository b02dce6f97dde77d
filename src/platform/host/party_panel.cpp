// SPDX-License-Identifier: GPL-2.0-or-later
// The party's panel, drawn in the window's own pixels with the game's stroked fonts (the
// picture's graphics library draws only on the 640x480 screen, which the panel is no part
// of). It is drawn again only when its seats change or the window does.
#include "platform/host/party_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/graphics/fonts.h"
#include "platform/host/party.h"
#include "platform/host/party_qr.h"
#include "platform/host/party_room.h"
#include "platform/screen.h"

namespace {

constexpr uint32_t Background = 0x101830, White = 0xFFFFFF, Grey = 0xAAAAAA, Yellow = 0xFFFF55,
                   Green = 0x55FF55, Black = 0x000000;
// The tokens' fill colours of the board, players 1-4 (red, blue, green, magenta).
constexpr uint32_t TokenRGB[PartySeats + 1] = {0, 0xAA0000, 0x0000AA, 0x00AA00, 0xAA00AA};
constexpr int SimplexFace = 4;

uint32_t drawnChanges = ~0u;
PartyQr qr;
std::string qrText;

struct Canvas {
  uint32_t* pixels;
  int pitch, width, height;
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) const {   // x1, y1 excluded
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
      std::fill(pixels + size_t(y) * pitch + x0, pixels + size_t(y) * pitch + x1, colour);
  }
};

const StrokeFace& Face() { return StrokeFaces[SimplexFace]; }

// Text of capitals height h pixels: its width.
double TextWidth(const std::string& text, double h) {
  const StrokeFace& f = Face();
  const double s = h / (f.baseline - f.capTop);
  double w = 0;
  for (unsigned char c : text)
    if (c >= StrokeFirstChar && c < StrokeFirstChar + StrokeGlyphCount) {
      const StrokeGlyph& g = f.glyphs[c - StrokeFirstChar];
      w += (g.right - g.left) * s;
    }
  return w;
}

// A line of thickness t, stamped square by square.
void Line(const Canvas& c, double x0, double y0, double x1, double y1, int t, uint32_t colour) {
  const int steps = std::max(1, int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
  for (int i = 0; i <= steps; ++i) {
    const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    const int px = int(std::lround(x - t / 2.0)), py = int(std::lround(y - t / 2.0));
    c.Fill(px, py, px + t, py + t, colour);
  }
}

// Text with its left edge at x and the top of its capitals at y.
void Text(const Canvas& c, double x, double y, const std::string& text, double h, uint32_t colour) {
  const StrokeFace& f = Face();
  const double s = h / (f.baseline - f.capTop);
  const int t = std::max(1, int(std::lround(h / 9)));
  for (unsigned char ch : text) {
    if (ch < StrokeFirstChar || ch >= StrokeFirstChar + StrokeGlyphCount) continue;
    const StrokeGlyph& g = f.glyphs[ch - StrokeFirstChar];
    const int8_t* p = f.points + 2 * g.first;
    bool down = false;
    double lx = 0, ly = 0;
    for (int i = 0; i < g.count; ++i, p += 2) {
      if (p[0] == StrokePenUp) {
        down = false;
        continue;
      }
      const double px = x + (p[0] - g.left) * s, py = y + (p[1] - f.capTop) * s;
      if (down) Line(c, lx, ly, px, py, t, colour);
      lx = px;
      ly = py;
      down = true;
    }
    x += (g.right - g.left) * s;
  }
}

// Centred in the panel, made smaller until it fits its width.
void Centred(const Canvas& c, double y, const std::string& text, double h, uint32_t colour, double room) {
  while (h > 4 && TextWidth(text, h) > room) h -= 0.5;
  Text(c, (c.width - TextWidth(text, h)) / 2, y, text, h, colour);
}

void Disc(const Canvas& c, double cx, double cy, double r, uint32_t colour) {
  for (int y = int(cy - r); y <= int(cy + r) + 1; ++y)
    for (int x = int(cx - r); x <= int(cx + r) + 1; ++x)
      if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
        c.Fill(x, y, x + 1, y + 1, colour);
}

}   // namespace

int PartyPanelWidth(int width, int height) {
  if (!PartyOn() || width <= 0 || height <= 0) return 0;
  // The picture as large as fits beside a panel of at least 0.4 of the height; the panel
  // takes the rest, the side bars of a wide screen included.
  const int room = width - int(std::lround(0.4 * height));
  const int picture = std::max(0, std::min(room, height * ScreenWidth / ScreenHeight));
  return width - picture;
}

int PartyPanelExtraWidth(int scale) { return PartyOn() ? 240 * scale : 0; }

bool PartyPanelDue() { return PartyOn() && PartyRoomSeatChanges() != drawnChanges; }

void PartyPanelDraw(uint32_t* pixels, int pitch, int width, int height) {
  drawnChanges = PartyRoomSeatChanges();
  const Canvas c{pixels, pitch, width, height};
  c.Fill(0, 0, width, height, Background);
  const double u = height / 480.0;
  const double margin = 12 * u, room = width - 2 * margin;
  if (room <= 0) return;

  const std::string join = PartyJoinAddress();
  if (join != qrText) {
    qrText = join;
    if (!PartyMakeQr(join, qr)) qr = PartyQr();
  }
  double y = 12 * u;
  Centred(c, y, "Join with your phone", 14 * u, White, room);
  y += 28 * u;
  if (qr.size > 0) {
    const int span = qr.size + 8;   // the code and its quiet zone of four modules a side
    const int module = std::max(1, int(std::min({room, 210 * u, height * 0.45}) / span));
    const int side = module * span;
    const int left = (width - side) / 2, top = int(y);
    c.Fill(left, top, left + side, top + side, White);
    for (int my = 0; my < qr.size; ++my)
      for (int mx = 0; mx < qr.size; ++mx)
        if (qr.Dark(mx, my))
          c.Fill(left + (mx + 4) * module, top + (my + 4) * module, left + (mx + 5) * module,
                 top + (my + 5) * module, Black);
    y += side + 10 * u;
  }
  Centred(c, y, PartyAddress(), 11 * u, Grey, room);
  y += 24 * u;
  Centred(c, y, "Room code", 10 * u, Grey, room);
  y += 16 * u;
  Centred(c, y, PartyRoomCode(), 30 * u, Yellow, room);
  y += 48 * u;
  for (int s = 1; s <= PartySeats; ++s) {
    const PartySeat& seat = PartyRoomSeat(s);
    const double cx = margin + 11 * u, cy = y + 11 * u;
    Disc(c, cx, cy, 11 * u, Yellow);
    Disc(c, cx, cy, 9.5 * u, TokenRGB[s]);
    const std::string digit(1, char('0' + s));
    Text(c, cx - TextWidth(digit, 10 * u) / 2, cy - 5 * u, digit, 10 * u, Yellow);
    const double textX = margin + 30 * u;
    Text(c, textX, y, seat.name.empty() ? "free seat" : seat.name, 13 * u, seat.name.empty() ? Grey : White);
    const char* state = seat.connection     ? "phone connected"
                        : seat.name.empty() ? "played here"
                                            : "phone away";
    Text(c, textX, y + 17 * u, state, 8 * u, seat.connection ? Green : Grey);
    y += 36 * u;
  }
}
