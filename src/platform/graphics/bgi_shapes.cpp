// SPDX-License-Identifier: GPL-2.0-or-later
// Pixels, lines and filled shapes. Coordinates are relative to the viewport; fill
// patterns are anchored to the screen so that neighbouring shapes line up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/graphics/bgi_internal.h"
#include "platform/screen.h"

// Eight rows of eight pixels, leftmost pixel in the top bit.
const uint8_t FillPatterns[USER_FILL + 1][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},   // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},   // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},   // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},   // backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},   // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},   // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},   // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},   // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},   // close dots
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // user: none is ever set
};

namespace {

int ClampRadius(int r) {
  const long long a = std::abs(static_cast<long long>(r));
  return static_cast<int>(std::min<long long>(a, Reach));
}

void ThickPlot(const ClipBox& clip, int x, int y, int colour, int thickness, bool steep) {
  BgiPlot(clip, x, y, colour);
  if (thickness != THICK_WIDTH) return;
  if (steep) {
    BgiPlot(clip, x - 1, y, colour);
    BgiPlot(clip, x + 1, y, colour);
  } else {
    BgiPlot(clip, x, y - 1, colour);
    BgiPlot(clip, x, y + 1, colour);
  }
}

// The outline of an ellipse, gap-free: one point per column and one per row.
void EllipsePoints(int xr, int yr, std::vector<std::pair<int, int>>& points) {
  points.clear();
  xr = std::abs(xr);
  yr = std::abs(yr);
  for (int dx = -xr; dx <= xr; ++dx) {
    const double t = xr ? static_cast<double>(dx) / xr : 0.0;
    const int dy = BgiRound(yr * std::sqrt(std::max(0.0, 1 - t * t)));
    points.push_back({dx, -dy});
    points.push_back({dx, dy});
  }
  for (int dy = -yr; dy <= yr; ++dy) {
    const double t = yr ? static_cast<double>(dy) / yr : 0.0;
    const int dx = BgiRound(xr * std::sqrt(std::max(0.0, 1 - t * t)));
    points.push_back({-dx, dy});
    points.push_back({dx, dy});
  }
}

int HalfWidth(int xr, int yr, int dy) {
  const double t = yr ? static_cast<double>(dy) / yr : 0.0;
  return BgiRound(xr * std::sqrt(std::max(0.0, 1 - t * t)));
}

// Thick outlines of round shapes are three outlines side by side.
void RoundOutline(const ClipBox& clip, int x, int y, int xr, int yr, bool (*keep)(int, int)) {
  std::vector<std::pair<int, int>> points;
  const int rings = bgi.thickness == THICK_WIDTH ? 1 : 0;
  for (int d = -rings; d <= rings; ++d) {
    if (xr + d < 0 || yr + d < 0) continue;
    EllipsePoints(xr + d, yr + d, points);
    for (auto [dx, dy] : points)
      if (!keep || keep(dx, dy)) BgiPlot(clip, x + dx, y + dy, bgi.color);
  }
}

// Pie slices: which points lie between the start and end angles, counter-clockwise
// from 3 o'clock with y down. Judged in integers, so that a whole row is split into
// runs at the few places where the answer can change rather than asked pixel by pixel:
// each edge of the slice is a direction 2^47 long (cross products with points within
// Reach still fit 64 bits), and a point is inside or outside an edge by the sign of its
// cross product with it. No lattice point within Reach lies on an edge or close enough
// to it for the rounding of the direction to matter, except on the axes and diagonals,
// whose angles are whole multiples of 45 degrees and are judged by those.
struct Slice {
  int start = 0, span = 360;        // degrees: start in 0..359, span in 0..360
  int64_t startX = 0, startY = 0;   // the edges, y up
  int64_t endX = 0, endY = 0;
};
Slice slice;

void EdgeDirection(int degrees, int64_t& x, int64_t& y) {
  constexpr long double Length = 140737488355328.0L;   // 2^47
  const long double radians = degrees * (std::numbers::pi_v<long double> / 180);
  x = std::llround(std::cos(radians) * Length);
  y = std::llround(std::sin(radians) * Length);
}

void SetSlice(int start, int span) {
  slice.start = start;
  slice.span = span;
  EdgeDirection(start, slice.startX, slice.startY);
  EdgeDirection(start + span, slice.endX, slice.endY);
}

bool InSlice(int dx, int dy) {
  if (slice.span >= 360 || (dx == 0 && dy == 0)) return true;
  const int64_t x = dx, y = -static_cast<int64_t>(dy);
  if (x == 0 || y == 0 || x == y || x == -y) {
    const int eighth = y == 0   ? (x > 0 ? 0 : 4)
                       : x == 0 ? (y > 0 ? 2 : 6)
                       : x == y ? (x > 0 ? 1 : 5)
                                : (x > 0 ? 7 : 3);
    return ((eighth * 45 - slice.start) % 360 + 360) % 360 <= slice.span;
  }
  const bool pastStart = slice.startX * y - slice.startY * x > 0;
  const bool beforeEnd = slice.endX * y - slice.endY * x < 0;
  return slice.span < 180 ? pastStart && beforeEnd : pastStart || beforeEnd;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The runs of row dy, from column from to column to (both relative to the centre), that
// lie in the slice, each filled as one span. The answer can only change at an edge's
// crossing of the row and at the axes and diagonals; each of those places is a run of
// its own, and between them one point speaks for its whole run.
void FillSliceRow(const ClipBox& clip, int x, int y, int dy, int from, int to) {
  if (slice.span >= 360) {
    BgiFillSpan(clip, y + dy, x + from, x + to);
    return;
  }
  int64_t cuts[10];
  int n = 0;
  auto cutAround = [&](int64_t at) {
    cuts[n++] = at;
    cuts[n++] = at + 1;
  };
  const int64_t across = -static_cast<int64_t>(dy);
  cutAround(0);
  cutAround(across);
  cutAround(-across);
  if (slice.startY != 0) cutAround(FloorDiv(slice.startX * across, slice.startY));
  if (slice.endY != 0) cutAround(FloorDiv(slice.endX * across, slice.endY));
  for (int i = 1; i < n; ++i)   // ten at most: sorted in place
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  int64_t runStart = from;
  bool runIn = InSlice(from, dy);
  int next = 0;
  for (int64_t at = from; at <= to;) {
    // The run of places from at up to the next cut answers as at does.
    while (next < n && cuts[next] <= at) ++next;
    const bool in = InSlice(static_cast<int>(at), dy);
    if (in != runIn) {
      if (runIn) BgiFillSpan(clip, y + dy, x + static_cast<int>(runStart), x + static_cast<int>(at - 1));
      runStart = at;
      runIn = in;
    }
    at = next < n ? cuts[next] : int64_t(to) + 1;
  }
  if (runIn) BgiFillSpan(clip, y + dy, x + static_cast<int>(runStart), x + to);
}

}   // namespace

bool WithinReach(int x1, int y1, int x2, int y2) {
  return std::abs(static_cast<long long>(x1)) <= Reach && std::abs(static_cast<long long>(y1)) <= Reach &&
         std::abs(static_cast<long long>(x2)) <= Reach && std::abs(static_cast<long long>(y2)) <= Reach;
}

void BgiPlot(const ClipBox& clip, int x, int y, int colour) {
  x += bgi.view.left;
  y += bgi.view.top;
  if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
  ScreenPixels()[y * ScreenWidth + x] = static_cast<uint8_t>(colour & 0x0F);
}

void BgiFillSpan(const ClipBox& clip, int y, int x1, int x2) {
  if (x1 > x2) std::swap(x1, x2);
  // Wide arithmetic: a caller's span may run to the ends of the int range.
  const long long top = static_cast<long long>(y) + bgi.view.top;
  if (top < clip.top || top > clip.bottom) return;
  y = static_cast<int>(top);
  x1 = static_cast<int>(std::max<long long>(static_cast<long long>(x1) + bgi.view.left, clip.left));
  x2 = static_cast<int>(std::min<long long>(static_cast<long long>(x2) + bgi.view.left, clip.right));
  if (x1 > x2) return;
  // Solid and empty rows are one memory fill; a patterned row is its eight pixels
  // repeated, eight at a time from the first column that is a multiple of 8.
  const uint8_t bits = FillPatterns[bgi.fillPattern][y & 7];
  uint8_t* row = ScreenPixels() + y * ScreenWidth;
  const uint8_t colour = static_cast<uint8_t>(bgi.fillColor);
  if (bits == 0xFF || bits == 0x00) {
    std::memset(row + x1, bits ? colour : 0, static_cast<size_t>(x2 - x1 + 1));
    return;
  }
  uint8_t eight[8];
  for (int k = 0; k < 8; ++k) eight[k] = (bits & (0x80 >> k)) ? colour : 0;
  int x = x1;
  for (; x <= x2 && (x & 7); ++x) row[x] = eight[x & 7];
  for (; x + 7 <= x2; x += 8) std::memcpy(row + x, eight, 8);
  for (; x <= x2; ++x) row[x] = eight[x & 7];
}

void BgiLine(const ClipBox& clip, int x1, int y1, int x2, int y2, int colour, int thickness) {
  if (!WithinReach(x1, y1, x2, y2)) {
    // Far-flung ends: walk only the part near the screen, along the same direction.
    double t0 = 0, t1 = 1;
    const double ax = x1, ay = y1, ddx = double(x2) - x1, ddy = double(y2) - y1;
    auto limit = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!limit(-ddx, ax + Reach) || !limit(ddx, Reach - ax) || !limit(-ddy, ay + Reach) ||
        !limit(ddy, Reach - ay))
      return;
    x2 = static_cast<int>(std::lround(ax + t1 * ddx));
    y2 = static_cast<int>(std::lround(ay + t1 * ddy));
    x1 = static_cast<int>(std::lround(ax + t0 * ddx));
    y1 = static_cast<int>(std::lround(ay + t0 * ddy));
  }
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = dy > dx;
  const int widen = thickness == THICK_WIDTH ? 1 : 0;
  const uint8_t ink = static_cast<uint8_t>(colour & 0x0F);
  uint8_t* pixels = ScreenPixels();
  // In screen coordinates from here on.
  const int ox = bgi.view.left, oy = bgi.view.top;
  x1 += ox;
  x2 += ox;
  y1 += oy;
  y2 += oy;
  // Level lines (a lone point among them) are rows, widened above and below; upright
  // ones columns, widened left and right: clipped as wholes.
  if (dy == 0) {
    const int from = std::max(std::min(x1, x2), clip.left), to = std::min(std::max(x1, x2), clip.right);
    if (from > to) return;
    for (int y = std::max(y1 - widen, clip.top); y <= std::min(y1 + widen, clip.bottom); ++y)
      std::memset(pixels + y * ScreenWidth + from, ink, static_cast<size_t>(to - from + 1));
    return;
  }
  if (dx == 0) {
    const int from = std::max(x1 - widen, clip.left), to = std::min(x1 + widen, clip.right);
    if (from > to) return;
    const int top = std::max(std::min(y1, y2), clip.top), bottom = std::min(std::max(y1, y2), clip.bottom);
    for (int x = from; x <= to; ++x)
      for (int y = top; y <= bottom; ++y) pixels[y * ScreenWidth + x] = ink;
    return;
  }
  // A slanted line inside the clip box is walked without a test a pixel; one that
  // crosses its edge pixel by pixel.
  if (BgiInside(clip, x1, y1, widen) && BgiInside(clip, x2, y2, widen)) {
    BgiLineInside(x1, y1, x2, y2, ink, widen);
    return;
  }
  int err = dx - dy;
  for (int guard = dx + dy + 1; guard > 0; --guard) {
    ThickPlot(clip, x1 - ox, y1 - oy, colour, thickness, steep);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x1 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void putpixel(int x, int y, int color) {
  BgiPlot(BgiClip(), x, y, color);
  ScreenChanged();
}

unsigned getpixel(int x, int y) {
  x += bgi.view.left;
  y += bgi.view.top;
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
  return ScreenPixels()[y * ScreenWidth + x];
}

void line(int x1, int y1, int x2, int y2) {
  BgiLine(BgiClip(), x1, y1, x2, y2, bgi.color, bgi.thickness);
  ScreenChanged();
}

void rectangle(int left, int top, int right, int bottom) {
  const ClipBox clip = BgiClip();
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Thick edges are widened across; the top and bottom reach one pixel further out so
  // that the outer corners are square.
  const int reach = bgi.thickness == THICK_WIDTH ? 1 : 0;
  BgiLine(clip, left - reach, top, right + reach, top, bgi.color, bgi.thickness);
  BgiLine(clip, right, top, right, bottom, bgi.color, bgi.thickness);
  BgiLine(clip, right + reach, bottom, left - reach, bottom, bgi.color, bgi.thickness);
  BgiLine(clip, left, bottom, left, top, bgi.color, bgi.thickness);
  ScreenChanged();
}

void bar(int left, int top, int right, int bottom) {
  if (top > bottom) std::swap(top, bottom);
  const ClipBox clip = BgiClip();
  top = std::max(top, clip.top - bgi.view.top);
  bottom = std::min(bottom, clip.bottom - bgi.view.top);
  for (int y = top; y <= bottom; ++y) BgiFillSpan(clip, y, left, right);
  ScreenChanged();
}

void fillpoly(int numpoints, const int* polypoints) {
  if (numpoints < 2 || !polypoints) {
    if (numpoints < 2) bgi.result = grError;
    return;
  }
  const ClipBox clip = BgiClip();
  int minY = polypoints[1], maxY = polypoints[1];
  for (int i = 1; i < numpoints; ++i) {
    minY = std::min(minY, polypoints[2 * i + 1]);
    maxY = std::max(maxY, polypoints[2 * i + 1]);
  }
  // Keep the scan within the screen: a wild corner must not cost millions of rows.
  const int firstRow = std::max(minY, -bgi.view.top);
  const int lastRow = std::min(maxY, ScreenHeight - 1 - bgi.view.top);
  std::vector<double> crossings;
  for (int y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    const double cy = y + 0.5;   // sample each row through pixel centres
    for (int i = 0; i < numpoints; ++i) {
      const int j = (i + 1) % numpoints;
      const double xa = polypoints[2 * i], ya = polypoints[2 * i + 1];
      const double xb = polypoints[2 * j], yb = polypoints[2 * j + 1];
      if ((ya <= cy) == (yb <= cy)) continue;
      crossings.push_back(xa + (cy - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const double a = std::clamp(crossings[k], -double(Reach), double(Reach));
      const double b = std::clamp(crossings[k + 1], -double(Reach), double(Reach));
      const int from = static_cast<int>(std::ceil(a - 0.5));
      const int to = static_cast<int>(std::floor(b - 0.5));
      if (from <= to) BgiFillSpan(clip, y, from, to);
    }
  }
  for (int i = 0; i < numpoints; ++i) {
    const int j = (i + 1) % numpoints;
    BgiLine(clip, polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * j], polypoints[2 * j + 1],
            bgi.color, bgi.thickness);
  }
  ScreenChanged();
}

void circle(int x, int y, int radius) {
  radius = ClampRadius(radius);
  RoundOutline(BgiClip(), x, y, radius, radius, nullptr);
  ScreenChanged();
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  const ClipBox clip = BgiClip();
  radius = ClampRadius(radius);
  int span = endangle - stangle;
  if (span >= 360 || span <= -360) {
    span = 360;
  } else {
    span = ((span % 360) + 360) % 360;
  }
  SetSlice(((stangle % 360) + 360) % 360, span);
  // Only the rows and columns that can show are filled.
  const int firstRow = std::max(-radius, clip.top - bgi.view.top - y);
  const int lastRow = std::min(radius, clip.bottom - bgi.view.top - y);
  for (int dy = firstRow; dy <= lastRow; ++dy) {
    const int half = HalfWidth(radius, radius, dy);
    const int from = std::max(-half, clip.left - bgi.view.left - x);
    const int to = std::min(half, clip.right - bgi.view.left - x);
    if (from <= to) FillSliceRow(clip, x, y, dy, from, to);
  }
  RoundOutline(clip, x, y, radius, radius, InSlice);
  if (span < 360) {
    const double a = stangle * std::numbers::pi / 180.0, b = endangle * std::numbers::pi / 180.0;
    BgiLine(clip, x, y, x + static_cast<int>(std::lround(radius * std::cos(a))),
            y - static_cast<int>(std::lround(radius * std::sin(a))), bgi.color, bgi.thickness);
    BgiLine(clip, x, y, x + static_cast<int>(std::lround(radius * std::cos(b))),
            y - static_cast<int>(std::lround(radius * std::sin(b))), bgi.color, bgi.thickness);
  }
  ScreenChanged();
}

void fillellipse(int x, int y, int xradius, int yradius) {
  const ClipBox clip = BgiClip();
  xradius = ClampRadius(xradius);
  yradius = ClampRadius(yradius);
  const int firstRow = std::max(-yradius, clip.top - bgi.view.top - y);
  const int lastRow = std::min(yradius, clip.bottom - bgi.view.top - y);
  for (int dy = firstRow; dy <= lastRow; ++dy) {
    const int half = HalfWidth(xradius, yradius, dy);
    BgiFillSpan(clip, y + dy, x - half, x + half);
  }
  RoundOutline(clip, x, y, xradius, yradius, nullptr);
  ScreenChanged();
}
