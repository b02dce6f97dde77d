// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/window_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The taps of one axis: n screen pixels drawn over size window pixels. At a whole scale
// each window pixel shows one screen pixel; otherwise the screen is first blown up by
// factor (the next whole number) and each window pixel samples that between the two
// nearest of its pixels, as a linear filter does.
std::vector<FrameTap> Taps(int n, int size, int whole, int factor) {
  std::vector<FrameTap> taps(static_cast<size_t>(std::max(size, 0)));
  for (int u = 0; u < size; ++u) {
    if (whole) {
      taps[u] = {int16_t(u / whole), int16_t(u / whole), 0};
      continue;
    }
    const int big = n * factor;
    const double at = (u + 0.5) * big / size - 0.5;
    const int i0 = static_cast<int>(std::floor(at));
    const double f = at - i0;
    const int a = std::clamp(i0, 0, big - 1), b = std::clamp(i0 + 1, 0, big - 1);
    FrameTap t{int16_t(a / factor), int16_t(b / factor), 0};
    if (t.second != t.first) t.weight = int16_t(std::lround(f * 256));
    if (t.weight == 0) t.second = t.first;
    if (t.weight == 256) t = {t.second, t.second, 0};
    taps[u] = t;
  }
  return taps;
}

// Two colours 0x00RRGGBB mixed, weight (of 256) on the second.
uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  if (weight == 0) return a;
  const uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// The picture's rows from, to and columns left, right drawn again from the screen the
// frame shows.
void DrawArea(const WindowFrame& f, uint32_t* pixels, int pitch, int from, int to, int left, int right) {
  if (from > to || left > right) return;
  uint32_t palette[16];   // a copy the stores below cannot touch, kept in registers
  std::memcpy(palette, f.palette, sizeof palette);
  if (f.whole) {
    const int k = f.whole;
    const int c0 = left / k, c1 = right / k;   // whole screen columns: left and right are their edges
    const size_t width = size_t(c1 - c0 + 1) * k;
    for (int r = from / k; r <= to / k; ++r) {
      uint32_t* out = pixels + size_t(f.top + r * k) * pitch + f.left + c0 * k;
      const uint8_t* in = f.shown + r * ScreenWidth;
      if (k == 1) {
        for (int x = c0; x <= c1; ++x) *out++ = palette[in[x] & 15];
        continue;
      }
      uint32_t* at = out;
      if (k == 2) {
        for (int x = c0; x <= c1; ++x, at += 2) {
          const uint64_t c = palette[in[x] & 15];
          const uint64_t two = c | c << 32;
          std::memcpy(at, &two, 8);
        }
      } else {
        for (int x = c0; x <= c1; ++x)
          for (int i = 0; i < k; ++i) *at++ = palette[in[x] & 15];
      }
      for (int i = 1; i < k; ++i) std::memcpy(out + size_t(i) * pitch, out, width * 4);
    }
    return;
  }
  for (int v = from; v <= to; ++v) {
    const FrameTap& d = f.down[v];
    const uint8_t* upper = f.shown + d.first * ScreenWidth;
    const uint8_t* lower = f.shown + d.second * ScreenWidth;
    uint32_t* out = pixels + size_t(f.top + v) * pitch + f.left;
    for (int u = left; u <= right; ++u) {
      const FrameTap& a = f.across[u];
      const uint32_t top = Mix(palette[upper[a.first] & 15], palette[upper[a.second] & 15], a.weight);
      const uint32_t bottom =
          d.weight ? Mix(palette[lower[a.first] & 15], palette[lower[a.second] & 15], a.weight) : top;
      out[u] = Mix(top, bottom, d.weight);
    }
  }
}

// For each screen pixel along an axis, the first and last pixels of the picture whose
// taps take it.
void Reach(const std::vector<FrameTap>& taps, int n, std::vector<int>& first, std::vector<int>& last) {
  first.assign(n, int(taps.size()));
  last.assign(n, -1);
  for (int v = 0; v < int(taps.size()); ++v)
    for (int s : {taps[v].first, taps[v].second}) {
      first[s] = std::min(first[s], v);
      last[s] = std::max(last[s], v);
    }
}

// The first and last columns where two screen rows differ; false when they are alike.
bool Differ(const uint8_t* a, const uint8_t* b, int& from, int& to) {
  if (std::memcmp(a, b, ScreenWidth) == 0) return false;   // most rows: the library's fastest look
  int x = 0;
  for (; x + 8 <= ScreenWidth; x += 8)
    if (std::memcmp(a + x, b + x, 8) != 0) break;
  if (x + 8 > ScreenWidth) return false;
  while (a[x] == b[x]) ++x;
  int y = ScreenWidth - 8;
  for (; y > x; y -= 8)
    if (std::memcmp(a + y, b + y, 8) != 0) break;
  int last = std::min(ScreenWidth - 1, std::max(y, x) + 7);
  while (a[last] == b[last]) --last;
  from = x;
  to = last;
  return true;
}

}   // namespace

FramePlacement PlaceFrame(int width, int height) {
  double s = std::fmin(width / double(ScreenWidth), height / double(ScreenHeight));
  if (s <= 0) s = 1;
  FramePlacement p;
  p.w = ScreenWidth * s;
  p.h = ScreenHeight * s;
  p.x = (width - p.w) / 2;
  p.y = (height - p.h) / 2;
  return p;
}

void ResizeFrame(WindowFrame& f, int width, int height) {
  f.width = std::max(width, 0);
  f.height = std::max(height, 0);
  const FramePlacement p = PlaceFrame(f.width, f.height);
  const double scale = p.w / ScreenWidth;
  const int nearest = static_cast<int>(std::lround(scale));
  f.whole = nearest >= 1 && std::fabs(scale - nearest) <= 1e-3 && ScreenWidth * nearest <= f.width &&
                    ScreenHeight * nearest <= f.height
                ? nearest
                : 0;
  if (f.whole) {
    f.w = ScreenWidth * f.whole;
    f.h = ScreenHeight * f.whole;
    f.left = (f.width - f.w) / 2;
    f.top = (f.height - f.h) / 2;
  } else {
    f.left = static_cast<int>(std::lround(p.x));
    f.top = static_cast<int>(std::lround(p.y));
    f.w = std::min(static_cast<int>(std::lround(p.w)), f.width - f.left);
    f.h = std::min(static_cast<int>(std::lround(p.h)), f.height - f.top);
  }
  const int factor = std::max(1, static_cast<int>(std::ceil(scale)));
  f.across = Taps(ScreenWidth, f.w, f.whole, factor);
  f.down = Taps(ScreenHeight, f.h, f.whole, factor);
  Reach(f.down, ScreenHeight, f.firstRow, f.lastRow);
  Reach(f.across, ScreenWidth, f.firstColumn, f.lastColumn);
  f.drawn = false;
}

void UpdateFrame(WindowFrame& f, const uint8_t* screen, const uint32_t palette[16], bool everything,
                 uint32_t* pixels, int pitch, std::vector<FrameRect>& changed) {
  changed.clear();
  if (everything || !f.drawn || std::memcmp(palette, f.palette, sizeof f.palette) != 0) {
    std::memcpy(f.palette, palette, sizeof f.palette);
    std::memcpy(f.shown, screen, sizeof f.shown);
    for (int y = 0; y < f.height; ++y)   // the borders around the picture
      std::fill(pixels + size_t(y) * pitch, pixels + size_t(y) * pitch + f.width, 0u);
    DrawArea(f, pixels, pitch, 0, f.h - 1, 0, f.w - 1);
    f.drawn = true;
    if (f.width > 0 && f.height > 0) changed.push_back({0, 0, f.width, f.height});
    return;
  }
  // Runs of changed screen rows; of each, the columns from the first to the last changed
  // one are drawn again over the part of the picture that samples them (at a scale that
  // is no whole number, the picture's pixels there blend them with their neighbours).
  for (int r = 0; r < ScreenHeight;) {
    int left, right;
    if (!Differ(f.shown + size_t(r) * ScreenWidth, screen + size_t(r) * ScreenWidth, left, right)) {
      ++r;
      continue;
    }
    const int first = r;
    for (; r < ScreenHeight; ++r) {
      uint8_t* shown = f.shown + size_t(r) * ScreenWidth;
      const uint8_t* now = screen + size_t(r) * ScreenWidth;
      int from, to;
      if (r > first) {
        if (!Differ(shown, now, from, to)) break;
        left = std::min(left, from);
        right = std::max(right, to);
      }
      std::memcpy(shown, now, ScreenWidth);
    }
    int from = f.h, to = -1;
    for (int s = first; s < r; ++s) {
      from = std::min(from, f.firstRow[s]);
      to = std::max(to, f.lastRow[s]);
    }
    const int u0 = f.firstColumn[left], u1 = f.lastColumn[right];
    if (from > to || u0 > u1) continue;
    DrawArea(f, pixels, pitch, from, to, u0, u1);
    changed.push_back({f.left + u0, f.top + from, u1 - u0 + 1, to - from + 1});
  }
}
