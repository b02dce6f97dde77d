// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing primitives against the plain per-pixel algorithms they were first written
// as, kept here as the reference: fills pixel by pixel through the pattern, pie slices by
// the angle of every point, blocks saved and put back pixel by pixel. Many random
// shapes, styles, viewports and clip settings over a screen of random colours; the
// library's pixels must equal the reference's exactly.
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "graphics_fixture.h"
#include "platform/graphics/bgi_internal.h"

namespace {

namespace reference {

// Takes viewport coordinates and tests them against the clip box only after adding the viewport's
// origin, because the box is in screen coordinates. The sums are plain int, so callers must have
// cut far coordinates down first. The mask keeps the stored value a colour index from 0 to 15.
void Plot(const ClipBox& clip, int x, int y, int colour) {
  x += bgi.view.left;
  y += bgi.view.top;
  if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
  ScreenPixels()[y * ScreenWidth + x] = static_cast<uint8_t>(colour & 0x0F);
}

// Fills one row between two columns, both included and given in either order. The origin is added
// in long long, since a coordinate near the int limit plus the viewport's offset would overflow. A
// span wholly outside the clip box ends up with x1 above x2, and the loop draws nothing.
void FillSpan(const ClipBox& clip, int y, int x1, int x2) {
  if (x1 > x2) std::swap(x1, x2);
  const long long top = static_cast<long long>(y) + bgi.view.top;
  if (top < clip.top || top > clip.bottom) return;
  y = static_cast<int>(top);
  x1 = static_cast<int>(std::max<long long>(static_cast<long long>(x1) + bgi.view.left, clip.left));
  x2 = static_cast<int>(std::min<long long>(static_cast<long long>(x2) + bgi.view.left, clip.right));
  // Row and column of the pattern are taken after the move to screen coordinates, so neighbouring
  // shapes share one unbroken pattern whatever the viewport.
  const uint8_t row = FillPatterns[bgi.fillPattern][y & 7];
  uint8_t* pixels = ScreenPixels() + y * ScreenWidth;
  const uint8_t colour = static_cast<uint8_t>(bgi.fillColor);
  // The highest bit is the leftmost pixel. A clear bit paints colour 0; it does not let the old
  // pixel show through.
  for (int x = x1; x <= x2; ++x) pixels[x] = (row & (0x80 >> (x & 7))) ? colour : 0;
}

// Widens a line by one pixel on both sides, across its main direction: sideways for steep lines,
// up and down for the others. The ends are not lengthened, which rectangle has to allow for. A
// thickness other than THICK_WIDTH draws thin.
void ThickPlot(const ClipBox& clip, int x, int y, int colour, int thickness, bool steep) {
  Plot(clip, x, y, colour);
  if (thickness != THICK_WIDTH) return;
  if (steep) {
    Plot(clip, x - 1, y, colour);
    Plot(clip, x + 1, y, colour);
  } else {
    Plot(clip, x, y - 1, colour);
    Plot(clip, x, y + 1, colour);
  }
}

void Line(const ClipBox& clip, int x1, int y1, int x2, int y2, int colour, int thickness) {
  // Far endpoints are first cut to the square from -Reach to Reach, in double. With ends at
  // -2000000000 and 2000000000 the int subtraction further down would overflow, and the loop would
  // take billions of steps.
  if (!WithinReach(x1, y1, x2, y2)) {
    double t0 = 0, t1 = 1;
    const double ax = x1, ay = y1, ddx = double(x2) - x1, ddy = double(y2) - y1;
    // Narrows the part of the line still in use, t0 to t1, against one side of the square. A
    // negative p means that the line enters across that side and can raise t0; a positive p means
    // that it leaves and can lower t1. With p at 0 the line is parallel to the side, and q tells
    // whether it lies within. False means that nothing is left to draw.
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
    // Left, right, top and bottom in turn. For x from -2000000000 to 2000000000 the first call
    // sets t0 to 0.5 - Reach / 4000000000, the point where x is -Reach.
    if (!limit(-ddx, ax + Reach) || !limit(ddx, Reach - ax) || !limit(-ddy, ay + Reach) ||
        !limit(ddy, Reach - ay))
      return;
    // Both ends are computed from ax and ay, the untouched start, so the order of these
    // assignments does not matter.
    x2 = static_cast<int>(std::lround(ax + t1 * ddx));
    y2 = static_cast<int>(std::lround(ay + t1 * ddy));
    x1 = static_cast<int>(std::lround(ax + t0 * ddx));
    y1 = static_cast<int>(std::lround(ay + t0 * ddy));
  }
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = dy > dx;
  // The error term decides which axis steps. From (0, 0) to (4, 2) it starts at 2 and the line
  // visits (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  int err = dx - dy;
  // Each pass moves at least one step along x or y, so dx + dy + 1 passes are enough to reach the
  // end.
  for (int guard = dx + dy + 1; guard > 0; --guard) {
    ThickPlot(clip, x1, y1, colour, thickness, steep);
    if (x1 == x2 && y1 == y2) break;
    // Taken once, before either step, so that both tests see the same error and a diagonal step is
    // possible.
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

// Drops the sign and caps the radius at Reach. The value is widened before abs because the lowest
// int has no positive counterpart in int.
int ClampRadius(int r) {
  return static_cast<int>(std::min<long long>(std::abs(static_cast<long long>(r)), Reach));
}

// Half the width of an ellipse at dy rows from its centre, rounded: radii 10 and 10 at row 6 give
// 8. A zero yr gives the full xr, avoiding a division by zero, and the max keeps the square root
// from a negative number when dy goes past yr.
int HalfWidth(int xr, int yr, int dy) {
  const double t = yr ? static_cast<double>(dy) / yr : 0.0;
  return static_cast<int>(std::lround(xr * std::sqrt(std::max(0.0, 1 - t * t))));
}

// Goes round the curve twice, once by columns and once by rows, because either pass alone leaves
// gaps. With radius 10 the column pass gives height 4 at column 9 and 0 at column 10; rows 1 to 3
// come from the row pass. The keep function gets offsets from the centre, with y downwards, and
// null keeps every point.
void RoundOutline(const ClipBox& clip, int x, int y, int xr, int yr, bool (*keep)(int, int)) {
  const int rings = bgi.thickness == THICK_WIDTH ? 1 : 0;
  // A thick outline is three rings, with radii one less, equal and one more. A ring whose radius
  // would be negative is skipped, as the inner one of radius 0 is.
  for (int d = -rings; d <= rings; ++d) {
    const int a = xr + d, b = yr + d;
    if (a < 0 || b < 0) continue;
    for (int dx = -a; dx <= a; ++dx) {
      // The radii are passed the other way round here, which makes HalfWidth return a height for a
      // column.
      const int dy = HalfWidth(b, a, dx);
      for (int sy : {-dy, dy})
        if (!keep || keep(dx, sy)) Plot(clip, x + dx, y + sy, bgi.color);
    }
    for (int dy = -b; dy <= b; ++dy) {
      const int dx = HalfWidth(a, b, dy);
      for (int sx : {-dx, dx})
        if (!keep || keep(sx, dy)) Plot(clip, x + sx, y + dy, bgi.color);
    }
  }
}

// The slice being drawn, kept outside the functions because RoundOutline takes a plain function
// pointer, which cannot carry captured values. Both must be set before InSlice is called.
int sliceStart = 0, sliceSpan = 360;

// Measures how far the point's angle lies past the slice's start, going counter-clockwise, so that
// slices across 0 degrees need no special case. With start 300 and span 120, a point at 10 degrees
// is 70 past the start and inside; one at 180 is 240 past it and outside. The centre has no angle
// and is always inside.
bool InSlice(int dx, int dy) {
  if (dx == 0 && dy == 0) return true;
  // Screen rows grow downwards, so dy is negated to make 90 degrees point up.
  double a = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360.0;
  double from = a - sliceStart;
  if (from < 0) from += 360.0;
  // The small allowance keeps points exactly on the closing edge inside in spite of rounding in
  // the angle.
  return from <= sliceSpan + 1e-9;
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  const ClipBox clip = BgiClip();
  radius = ClampRadius(radius);
  int span = endangle - stangle;
  // A difference of a full turn or more, either way, is the whole disc; the remainder alone would
  // make 45 to 405 an empty span. Other differences are brought to 0 to 359, so 300 to 60, which
  // is -240, becomes 120.
  span = (span >= 360 || span <= -360) ? 360 : ((span % 360) + 360) % 360;
  // The remainder of a negative angle is negative in C++, hence the second step: -90 becomes 270.
  sliceStart = ((stangle % 360) + 360) % 360;
  sliceSpan = span;
  // Rows and columns are cut to the clip box in offsets from the centre. This changes no pixel,
  // but keeps a huge radius from testing points that can't show.
  const int firstRow = std::max(-radius, clip.top - bgi.view.top - y);
  const int lastRow = std::min(radius, clip.bottom - bgi.view.top - y);
  for (int dy = firstRow; dy <= lastRow; ++dy) {
    const int half = HalfWidth(radius, radius, dy);
    const int from = std::max(-half, clip.left - bgi.view.left - x);
    const int to = std::min(half, clip.right - bgi.view.left - x);
    // Spans of one pixel, as each point's own angle decides whether it is filled.
    for (int dx = from; dx <= to; ++dx)
      if (InSlice(dx, dy)) FillSpan(clip, y + dy, x + dx, x + dx);
  }
  // After the fill, so that the outline's colour wins where the two meet. The straight edges
  // follow, and a full disc has none.
  RoundOutline(clip, x, y, radius, radius, InSlice);
  if (span < 360) {
    // The angles as passed will do here, since sine and cosine repeat with every turn.
    const double a = stangle * std::numbers::pi / 180.0, b = endangle * std::numbers::pi / 180.0;
    Line(clip, x, y, x + static_cast<int>(std::lround(radius * std::cos(a))),
         y - static_cast<int>(std::lround(radius * std::sin(a))), bgi.color, bgi.thickness);
    Line(clip, x, y, x + static_cast<int>(std::lround(radius * std::cos(b))),
         y - static_cast<int>(std::lround(radius * std::sin(b))), bgi.color, bgi.thickness);
  }
}

// Fills row by row with the half width at each height, then draws the whole outline over the edge
// of the fill.
void fillellipse(int x, int y, int xradius, int yradius) {
  const ClipBox clip = BgiClip();
  xradius = ClampRadius(xradius);
  yradius = ClampRadius(yradius);
  const int firstRow = std::max(-yradius, clip.top - bgi.view.top - y);
  const int lastRow = std::min(yradius, clip.bottom - bgi.view.top - y);
  for (int dy = firstRow; dy <= lastRow; ++dy) {
    const int half = HalfWidth(xradius, yradius, dy);
    FillSpan(clip, y + dy, x - half, x + half);
  }
  RoundOutline(clip, x, y, xradius, yradius, nullptr);
}

void circle(int x, int y, int radius) {
  radius = ClampRadius(radius);
  RoundOutline(BgiClip(), x, y, radius, radius, nullptr);
}

void bar(int left, int top, int right, int bottom) {
  // Only the rows are put in order here; FillSpan does the same for left and right. The swap must
  // come before the cut to the clip box, or a bar given bottom first would lose its rows.
  if (top > bottom) std::swap(top, bottom);
  const ClipBox clip = BgiClip();
  top = std::max(top, clip.top - bgi.view.top);
  bottom = std::min(bottom, clip.bottom - bgi.view.top);
  for (int y = top; y <= bottom; ++y) FillSpan(clip, y, left, right);
}

void line(int x1, int y1, int x2, int y2) { Line(BgiClip(), x1, y1, x2, y2, bgi.color, bgi.thickness); }

void rectangle(int left, int top, int right, int bottom) {
  const ClipBox clip = BgiClip();
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Thick lines do not grow lengthwise, so the level edges are made one pixel longer at both ends.
  // Without that the four outer corner pixels would stay empty.
  const int reach = bgi.thickness == THICK_WIDTH ? 1 : 0;
  Line(clip, left - reach, top, right + reach, top, bgi.color, bgi.thickness);
  Line(clip, right, top, right, bottom, bgi.color, bgi.thickness);
  Line(clip, right + reach, bottom, left - reach, bottom, bgi.color, bgi.thickness);
  Line(clip, left, bottom, left, top, bgi.color, bgi.thickness);
}

// Fills by the even-odd rule, row by row, then draws the outline. Points are x, y pairs, and the
// first one is read without a check, so at least one is needed. Rows are limited to the screen
// only; FillSpan applies the clip box.
void fillpoly(int numpoints, const int* polypoints) {
  const ClipBox clip = BgiClip();
  int minY = polypoints[1], maxY = polypoints[1];
  for (int i = 1; i < numpoints; ++i) {
    minY = std::min(minY, polypoints[2 * i + 1]);
    maxY = std::max(maxY, polypoints[2 * i + 1]);
  }
  const int firstRow = std::max(minY, -bgi.view.top);
  const int lastRow = std::min(maxY, ScreenHeight - 1 - bgi.view.top);
  std::vector<double> crossings;
  for (int y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    // Edges are tested at the middle of the row. Corners are whole numbers, so none lies on the
    // test line, and no crossing is counted twice at a corner.
    const double cy = y + 0.5;
    for (int i = 0; i < numpoints; ++i) {
      const int j = (i + 1) % numpoints;
      const double xa = polypoints[2 * i], ya = polypoints[2 * i + 1];
      const double xb = polypoints[2 * j], yb = polypoints[2 * j + 1];
      // Skips edges with both ends on the same side of the test line. Level edges are among them,
      // so the division below never has a zero divisor.
      if ((ya <= cy) == (yb <= cy)) continue;
      crossings.push_back(xa + (cy - ya) * (xb - xa) / (yb - ya));
    }
    // In order from left to right the crossings pair up, and the inside lies between the two of
    // each pair.
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Crossings of far-off corners may not fit an int, so they are limited before the casts.
      const double a = std::clamp(crossings[k], -double(Reach), double(Reach));
      const double b = std::clamp(crossings[k + 1], -double(Reach), double(Reach));
      // A pixel is filled when its middle lies between the crossings. Crossings at 10 and 30 fill
      // columns 10 to 29; column 30 comes from the outline.
      const int from = static_cast<int>(std::ceil(a - 0.5));
      const int to = static_cast<int>(std::floor(b - 0.5));
      if (from <= to) FillSpan(clip, y, from, to);
    }
  }
  for (int i = 0; i < numpoints; ++i) {
    const int j = (i + 1) % numpoints;
    Line(clip, polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * j], polypoints[2 * j + 1], bgi.color,
         bgi.thickness);
  }
}

// Blocks: width and height, then the rows two pixels a byte, the left one high.
void getimage(int left, int top, int right, int bottom, void* bitmap) {
  // A right edge left of the left one gives width 0, and a block empty in one direction is then
  // made empty in both.
  long w = right >= left ? static_cast<long>(right) - left + 1 : 0;
  long h = bottom >= top ? static_cast<long>(bottom) - top + 1 : 0;
  if (w == 0 || h == 0) w = h = 0;
  // The single limits are tested first, which bounds the product: 65535 rows of 32768 bytes plus
  // the header still fit a 32-bit long.
  if (w > 0xFFFF || h > 0xFFFF || 4 + h * ((w + 1) / 2) > 0xFFFF) w = h = 0;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  // The header is written even for an empty block, so the caller must always supply 4 bytes.
  out[0] = width & 0xFF;
  out[1] = width >> 8;
  out[2] = height & 0xFF;
  out[3] = height >> 8;
  out += 4;
  const uint8_t* pixels = ScreenPixels();
  const int rowBytes = (width + 1) / 2;
  for (int row = 0; row < height; ++row) {
    // Pixels are merged in with OR, so old buffer contents must go first. It also leaves the
    // unused half byte of an odd width at 0.
    std::memset(out, 0, rowBytes);
    const int y = bgi.view.top + top + row;
    for (int col = 0; col < width; ++col) {
      const int x = bgi.view.left + left + col;
      uint8_t colour = 0;
      // Only the edge of the screen matters for reading; the viewport's clipping does not apply.
      // Points off the screen are saved as 0.
      if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) colour = pixels[y * ScreenWidth + x];
      // Colours 3 and 10 side by side become the byte 0x3A.
      out[col / 2] |= (col & 1) ? colour : colour << 4;
    }
    out += rowBytes;
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  const int width = in[0] | in[1] << 8;
  const int height = in[2] | in[3] << 8;
  in += 4;
  const ClipBox clip = BgiClip();
  uint8_t* pixels = ScreenPixels();
  const int rowBytes = (width + 1) / 2;
  // The source pointer moves on in the loop header, so that rows skipped by the clip test still
  // use up their bytes.
  for (int row = 0; row < height; ++row, in += rowBytes) {
    const int y = bgi.view.top + top + row;
    if (y < clip.top || y > clip.bottom) continue;
    for (int col = 0; col < width; ++col) {
      const int x = bgi.view.left + left + col;
      if (x < clip.left || x > clip.right) continue;
      const uint8_t colour = (col & 1) ? in[col / 2] & 0x0F : in[col / 2] >> 4;
      uint8_t& pixel = pixels[y * ScreenWidth + x];
      switch (op) {
        case 1: pixel ^= colour; break;
        case 2: pixel |= colour; break;
        case 3: pixel &= colour; break;
        // The complement sets the upper bits as well; the mask brings it back to a colour from 0
        // to 15.
        case 4: pixel = ~colour & 0x0F; break;
        // Numbers outside 1 to 4 copy the block, including the -1 and 5 that the test below tries.
        default: pixel = colour; break;
      }
    }
  }
}

}   // namespace reference

class Reference : public GraphicsTest {
 protected:
  // A fixed seed, and googletest builds a new fixture for each test, so a test's shapes do not
  // depend on which tests ran before it.
  std::mt19937 random{20240917};
  // The screen before drawing, and a copy of what the library made of it.
  std::vector<uint8_t> noise, ours;
  // The viewport's origin as last set by RandomState; X and Y subtract it, so they must be called
  // after it.
  int viewLeft = 0, viewTop = 0;

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // A random drawing state: viewport (sometimes the whole screen), clipping, colours,
  // fill pattern and line thickness; and a screen of random colours under it.
  std::string RandomState() {
    int left = 0, top = 0, right = ScreenWidth - 1, bottom = ScreenHeight - 1;
    if (!OneIn(4)) {
      left = Between(0, ScreenWidth - 1);
      // Drawn from left upwards, as setviewport refuses a viewport that is back to front. It can
      // still be a single pixel wide.
      right = Between(left, ScreenWidth - 1);
      top = Between(0, ScreenHeight - 1);
      bottom = Between(top, ScreenHeight - 1);
    }
    const int clip = Between(0, 1);
    setviewport(left, top, right, bottom, clip);
    viewLeft = left;
    viewTop = top;
    setcolor(Between(0, 15));
    const int pattern = Between(0, USER_FILL);
    setfillstyle(pattern, Between(0, 15));
    const int thickness = OneIn(3) ? THICK_WIDTH : NORM_WIDTH;
    setlinestyle(SOLID_LINE, 0, thickness);
    noise.resize(ScreenWidth * ScreenHeight);
    // One 64-bit number supplies eight pixels. The 307200 pixels of the screen divide evenly by 8,
    // so the inner loop stays within the vector.
    for (size_t i = 0; i < noise.size(); i += 8) {
      uint64_t bits = std::uniform_int_distribution<uint64_t>()(random);
      for (int k = 0; k < 8; ++k, bits >>= 4) noise[i + k] = bits & 0x0F;
    }
    std::ostringstream s;
    s << "viewport " << left << "," << top << "-" << right << "," << bottom << " clip " << clip << " pattern "
      << pattern << " thickness " << thickness;
    return s.str();
  }

  // Draws with the library, then again with the reference over the same noise; true when
  // every pixel agrees, else the first that does not is reported.
  template <typename Ours, typename Theirs>
  ::testing::AssertionResult Agree(Ours drawOurs, Theirs drawTheirs) {
    std::memcpy(ScreenPixels(), noise.data(), noise.size());
    drawOurs();
    ours.assign(ScreenPixels(), ScreenPixels() + noise.size());
    // The same noise again: drawn over the library's result, the reference would hide pixels that
    // the library wrongly changed and it also paints.
    std::memcpy(ScreenPixels(), noise.data(), noise.size());
    drawTheirs();
    const uint8_t* theirs = ScreenPixels();
    for (size_t i = 0; i < noise.size(); ++i)
      if (ours[i] != theirs[i])
        return ::testing::AssertionFailure()
               << "pixel (" << i % ScreenWidth << ", " << i / ScreenWidth << ") is " << int(ours[i])
               << ", the reference gives " << int(theirs[i]);
    return ::testing::AssertionSuccess();
  }

  // A coordinate in the viewport's terms near the screen, now and then far off it.
  int Coordinate(int size, int origin) {
    // For a width of 640 the usual range is -160 to 800 on the screen, before the origin is taken
    // off.
    return OneIn(10) ? Between(-20000, 20000) : Between(-size / 4, size + size / 4) - origin;
  }
  int X() { return Coordinate(ScreenWidth, viewLeft); }
  int Y() { return Coordinate(ScreenHeight, viewTop); }
  // The far values include negative radii, which ClampRadius turns positive.
  int Radius() { return OneIn(10) ? Between(-20000, 20000) : Between(0, OneIn(3) ? 400 : 40); }
  int Angle() {
    // Mostly multiples of 45 degrees or up to 3 degrees beside them, where edges are level,
    // upright or diagonal; otherwise angles of several turns either way.
    return OneIn(5) ? Between(-1000, 1000) : Between(0, 8) * 45 + (OneIn(2) ? 0 : Between(-3, 3));
  }
};

TEST_F(Reference, BarsAndPolygons) {
  for (int i = 0; i < 300; ++i) {
    const std::string state = RandomState();
    const int l = X(), t = Y();
    // Not put in order against l and t, so bars given back to front are tested too.
    const int r = X(), b = Y();
    ASSERT_TRUE(Agree([&] { bar(l, t, r, b); }, [&] { reference::bar(l, t, r, b); }))
        << state << " bar " << l << "," << t << "-" << r << "," << b;
    // Two to seven corners, x and y alternating. Two make a polygon with no area, where only the
    // outline shows.
    std::vector<int> corners(2 * Between(2, 7));
    for (size_t k = 0; k < corners.size(); ++k) corners[k] = k % 2 ? Y() : X();
    const int n = static_cast<int>(corners.size() / 2);
    ASSERT_TRUE(Agree([&] { fillpoly(n, corners.data()); }, [&] { reference::fillpoly(n, corners.data()); }))
        << state << " fillpoly of " << n << " corners";
  }
}

TEST_F(Reference, LinesAndRectangles) {
  for (int i = 0; i < 300; ++i) {
    const std::string state = RandomState();
    const int x1 = X(), y1 = Y();
    // Many lines of the game are level or upright: as many of those as slanted ones.
    int x2 = X(), y2 = Y();
    // One third level, then half of the remaining two thirds upright, which leaves one third with
    // both ends free.
    if (OneIn(3)) y2 = y1;
    else if (OneIn(2)) x2 = x1;
    ASSERT_TRUE(Agree([&] { line(x1, y1, x2, y2); }, [&] { reference::line(x1, y1, x2, y2); }))
        << state << " line " << x1 << "," << y1 << "-" << x2 << "," << y2;
    ASSERT_TRUE(Agree([&] { rectangle(x1, y1, x2, y2); }, [&] { reference::rectangle(x1, y1, x2, y2); }))
        << state << " rectangle " << x1 << "," << y1 << "-" << x2 << "," << y2;
  }
}

TEST_F(Reference, SlicesEllipsesAndCircles) {
  for (int i = 0; i < 400; ++i) {
    const std::string state = RandomState();
    const int x = X(), y = Y();
    const int r = Radius(), r2 = Radius(), from = Angle(), to = Angle();
    ASSERT_TRUE(Agree([&] { pieslice(x, y, from, to, r); }, [&] { reference::pieslice(x, y, from, to, r); }))
        << state << " pieslice at " << x << "," << y << " from " << from << " to " << to << " radius " << r;
    ASSERT_TRUE(Agree([&] { fillellipse(x, y, r, r2); }, [&] { reference::fillellipse(x, y, r, r2); }))
        << state << " fillellipse at " << x << "," << y << " radii " << r << "," << r2;
    ASSERT_TRUE(Agree([&] { circle(x, y, r); }, [&] { reference::circle(x, y, r); }))
        << state << " circle at " << x << "," << y << " radius " << r;
  }
}

// The score tokens' slices: every whole angle as a start, every span, small radii.
TEST_F(Reference, SlicesOfEveryAngle) {
  // Starts go from -360 to 355 in steps of 13 and spans from 0 to 357 in steps of 17, which makes
  // 56 times 22 slices.
  for (int start = -360; start <= 360; start += 13)
    for (int span = 0; span <= 370; span += 17) {
      const std::string state = RandomState();
      const int x = Between(20, 620), y = Between(20, 460), r = Between(0, 25);
      ASSERT_TRUE(Agree([&] { pieslice(x, y, start, start + span, r); },
                        [&] { reference::pieslice(x, y, start, start + span, r); }))
          << state << " pieslice at " << x << "," << y << " from " << start << " span " << span << " radius "
          << r;
    }
}

// The library's rounding of coordinates is lround's: halves, their neighbours either
// side, and random values of the range it rounds.
TEST_F(Reference, RoundingAsLround) {
  std::vector<double> values;
  for (int k = -40000; k <= 40000; ++k) {
    const double half = k / 2.0;
    // The neighbours catch rounding done by adding 0.5 and taking the floor: the double just below
    // 0.5 would come out as 1.
    values.insert(values.end(), {half, std::nextafter(half, -1e9), std::nextafter(half, 1e9)});
  }
  for (int i = 0; i < 100000; ++i)
    values.push_back(std::uniform_real_distribution<double>(-40000, 40000)(random));
  for (int p = -128; p < 128; ++p)
    for (double scale : {0.33 * 3 / 5, 0.33 * 6 / 5, 0.85 * 4 / 3, 0.32 * 2, 0.33 * 3 / 2})
      values.push_back(p * scale);
  // Halves away from zero, by the definition: the fraction that trunc leaves is exact.
  auto halvesAway = [](double v) {
    const double whole = std::trunc(v);
    // 2.5 gives 3 and -2.5 gives -3; below a half the fraction is dropped.
    return long(whole) + (v - whole >= 0.5 ? 1 : v - whole <= -0.5 ? -1 : 0);
  };
  for (double v : values) {
    // Printed in hexadecimal because neighbouring doubles look the same in short decimal form.
    ASSERT_EQ(BgiRound(v), halvesAway(v)) << std::hexfloat << v;
#ifndef _WIN32   // MinGW's lround takes the neighbours of -0.5 for halves
    ASSERT_EQ(BgiRound(v), std::lround(v)) << std::hexfloat << v;
#endif
  }
}

TEST_F(Reference, SavedAndRestoredBlocks) {
  for (int i = 0; i < 300; ++i) {
    const std::string state = RandomState();
    // Mostly on the screen, so that the block holds colours worth putting back.
    const int l = Between(-30, ScreenWidth - 1) - viewLeft, t = Between(-30, ScreenHeight - 1) - viewTop;
    // The right edge may fall up to 3 columns before the left and the bottom one row above the
    // top, which gives empty blocks.
    const int r = OneIn(8) ? l - Between(0, 3) : l + Between(0, 200), b = t + Between(-1, 120);
    const unsigned size = imagesize(l, t, r, b);
    // At least the 4 header bytes, plus 16 spare ones. Both buffers start with the same filler and
    // are compared whole, so a write past the block's end is noticed.
    std::vector<uint8_t> saved(std::max(size, 4u) + 16, 0xAA), theirs(saved.size(), 0xAA);
    std::memcpy(ScreenPixels(), noise.data(), noise.size());
    getimage(l, t, r, b, saved.data());
    reference::getimage(l, t, r, b, theirs.data());
    ASSERT_EQ(saved, theirs) << state << " getimage " << l << "," << t << "-" << r << "," << b;
    // Put back somewhere else, over other noise, with each operation.
    const std::string there = RandomState();
    const int x = X(), y = Y(), op = Between(-1, 5);
    ASSERT_TRUE(Agree([&] { putimage(x, y, saved.data(), op); },
                      [&] { reference::putimage(x, y, saved.data(), op); }))
        << state << " a block of " << l << "," << t << "-" << r << "," << b << " put at " << x << "," << y
        << " with operation " << op << " and " << there;
  }
}

}   // namespace
