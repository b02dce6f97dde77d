// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/window_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Two colours 0x00RRGGBB mixed, weight (of 256) on the second: each channel
// (a * (256 - weight) + b * weight) / 256, rounded down.
uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  const uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Two rows of n colours mixed into out, weight (of 256) on the second: as many as it takes
// by the processor's vectors, then SSE2's four colours at a time, each channel in 16
// bits, with the same rounding as Mix.
void MixRows(FrameVectors vectors, uint32_t* out, const uint32_t* a, const uint32_t* b, int n, int weight) {
  int i = MixRowsVectors(vectors, out, a, b, n, weight);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(int16_t(weight)), wa = _mm_set1_epi16(int16_t(256 - weight));
  for (; i + 4 <= n; i += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wa),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wb)),
                                       8);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wa),
                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wb)),
                                        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i) out[i] = Mix(a[i], b[i], weight);
}

// Screen columns x0 to x1 of one screen row into row, each run copied copy columns long.
template <int Copy>
void CopyRuns(const WindowFrame& f, const uint8_t* in, uint32_t* row, int x0, int x1) {
  const WindowFrame::Run* runs = f.runs.data();
  const uint32_t* colours = f.runColours.data();
  for (int x = x0; x <= x1; ++x) {
    const WindowFrame::Run& run = runs[x];
    const int pair = (in[x] & 15) << 4 | (in[x + run.next] & 15);
    std::memcpy(row + run.start, colours + run.table + pair * RunLength, Copy * 4);
  }
}

// Screen row r converted across, columns left to right, into row: with the size's runs,
// each screen column's run copied whole from its table (the copies run on into the next
// run's columns, which it then writes over, and a few columns past the end); otherwise
// each column mixed from its two colours. With vectors, the blocks of 16 columns that
// hold left to right.
void ConvertRow(const WindowFrame& f, const uint32_t* palette, int r, uint32_t* row, int left, int right) {
  const uint8_t* in = f.shown + r * ScreenWidth;
  if (!f.blocks.base.empty()) return ConvertBlocks(f.vectors, f.blocks, in, left / 16, right / 16, row);
  const FrameTap* taps = f.across.data();
  const int x0 = taps[left].first, x1 = taps[right].first;
  switch (f.runs.empty() ? 0 : f.runCopy) {
    case 2: return CopyRuns<2>(f, in, row, x0, x1);
    case 4: return CopyRuns<4>(f, in, row, x0, x1);
    case 8: return CopyRuns<8>(f, in, row, x0, x1);
    default: break;
  }
  // A tap's second pixel is its first or the one after it, and the first ones go on in order.
  uint32_t colours[ScreenWidth];
  for (int x = x0; x <= std::min(ScreenWidth - 1, x1 + 1); ++x) colours[x] = palette[in[x] & 15];
  for (int u = left; u <= right; ++u)
    row[u] = Mix(colours[taps[u].first], colours[taps[u].second], taps[u].weight);
}

// The blocks of the picture's columns in one layout (split: each half of a block its own
// eight columns, from its own 16 screen columns); false when a half's taps do not fit
// its 16 screen columns.
bool LayBlocks(const WindowFrame& f, FrameBlocks& blocks, bool split) {
  const int count = (f.w + 15) / 16;
  blocks.split = split;
  blocks.base.assign(size_t(count) * 2, 0);
  blocks.taps.assign(size_t(count) * 32, 0);
  blocks.weights.assign(blocks.taps.size(), 0);
  for (int b = 0; b < count; ++b)
    for (int half = 0; half < 2; ++half) {
      const int first = 16 * b + (split ? 8 * half : 0);   // the half's first column
      const int base = first < f.w ? std::min<int>(f.across[first].first, ScreenWidth - 16) : 0;
      blocks.base[size_t(b) * 2 + half] = int16_t(base);
      for (int k = 0; k < 8; ++k) {   // unsplit: columns 0-3 and 8-11, then 4-7 and 12-15
        const int u = 16 * b + (split ? 8 * half + k : (k / 4) * 8 + half * 4 + k % 4);
        const size_t at = size_t(b) * 32 + size_t(half) * 16 + size_t(k) * 2;
        uint8_t *taps = blocks.taps.data() + at, *weights = blocks.weights.data() + at;
        weights[0] = 255;   // a column past the picture's end, or of one colour
        weights[1] = 1;
        if (u >= f.w) continue;
        const FrameTap& t = f.across[u];
        if (t.first < base || t.second - base > 15) return false;
        taps[0] = uint8_t(t.first - base);
        taps[1] = uint8_t(t.second - base);
        if (t.weight) {
          weights[0] = uint8_t(256 - t.weight);
          weights[1] = uint8_t(t.weight);
        }
      }
    }
  return true;
}

// With vectors at a scale that is no whole number, the blocks of the picture's columns:
// unsplit where they fit (a scale above about 1.07), split where those do (above about
// 0.5), else none.
void MakeBlocks(WindowFrame& f) {
  FrameBlocks& blocks = f.blocks;
  if (!f.whole && f.w > 0 && f.vectors != FrameVectors::None &&
      (LayBlocks(f, blocks, false) || LayBlocks(f, blocks, true)))
    return;
  blocks.base.clear();
  blocks.taps.clear();
  blocks.weights.clear();
  blocks.split = false;
}

// The runs of each screen column across the picture, their shapes and the place of each
// shape's table; none when a run is too long or the shapes too many for tables, or when
// the size has blocks for vectors.
void MakeRuns(WindowFrame& f) {
  f.runs.clear();
  f.runWeights.clear();
  f.runColours.clear();
  f.tablesMade = false;
  if (f.whole == 1 || f.whole == 2) f.runColours.assign(size_t(256 * 2 * f.whole), 0);
  if (f.whole || f.w <= 0 || !f.blocks.base.empty()) return;
  std::vector<int> start(ScreenWidth, -1), length(ScreenWidth, 0);
  int longest = 0;
  for (int u = 0; u < f.w; ++u) {
    const int x = f.across[u].first;
    if (start[x] < 0) start[x] = u;
    longest = std::max(longest, ++length[x]);
  }
  if (longest > RunLength) return;
  // A column whose run is empty copies its table where the next run starts: that run
  // writes over it.
  for (int x = ScreenWidth - 1, next = f.w; x >= 0; --x) {
    if (length[x] == 0) start[x] = next;
    next = start[x];
  }
  std::map<std::vector<int16_t>, int> shapes;
  std::vector<WindowFrame::Run> runs(ScreenWidth);
  for (int x = 0; x < ScreenWidth; ++x) {
    std::vector<int16_t> weights(RunLength, 0);
    for (int k = 0; k < length[x]; ++k) weights[k] = f.across[start[x] + k].weight;
    const auto [at, added] = shapes.emplace(weights, int(shapes.size()));
    if (added) {
      if (int(shapes.size()) > RunShapes) return;
      f.runWeights.insert(f.runWeights.end(), weights.begin(), weights.end());
    }
    runs[x] = {start[x], at->second * 256 * RunLength, x + 1 < ScreenWidth ? 1 : 0};
  }
  f.runs = std::move(runs);
  f.runCopy = longest <= 2 ? 2 : longest <= 4 ? 4 : 8;
  f.runColours.assign(shapes.size() * 256 * RunLength, 0);
}

// The palette's tables: its byte planes for vectors; and every shape's run for every pair
// of colours in it: a column of weight 0 is the first colour, one that blends mixes it
// with the second. At scale 1 and 2, the window's pixels of every pair of screen pixels,
// the first in the low four bits.
void MakePaletteTables(WindowFrame& f, const uint32_t* palette) {
  std::memcpy(f.tablesPalette, palette, sizeof f.tablesPalette);
  f.tablesMade = true;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 4; ++c) {
      f.planes[c][i] = uint8_t(palette[i] >> (8 * c));
      if (c < 3) f.blocks.biased[c][i] = uint8_t(f.planes[c][i] ^ 0x80);
    }
  if (f.runColours.empty()) return;
  if (f.whole) {
    const int k = f.whole;
    for (int pair = 0; pair < 256; ++pair)
      for (int i = 0; i < 2 * k; ++i)
        f.runColours[size_t(pair * 2 * k + i)] = palette[i < k ? pair & 15 : pair >> 4];
    return;
  }
  const size_t shapes = f.runWeights.size() / RunLength;
  for (size_t s = 0; s < shapes; ++s)
    for (int pair = 0; pair < 256; ++pair)
      for (int k = 0; k < RunLength; ++k)
        f.runColours[(s * 256 + size_t(pair)) * RunLength + size_t(k)] =
            Mix(palette[pair >> 4], palette[pair & 15], f.runWeights[s * RunLength + size_t(k)]);
}

// Screen columns c0 to c1 of a row at a whole scale K of 1 or 2, two screen pixels a
// look-up in pairs (MakePaletteTables), into out.
template <int K>
void PairRow(const uint32_t* pairs, const uint8_t* in, uint32_t* out, int c0, int c1) {
  int x = c0;
  for (; x + 1 <= c1; x += 2, out += 2 * K)
    std::memcpy(out, pairs + ((in[x] & 15) | (in[x + 1] & 15) << 4) * 2 * K, 8 * K);
  if (x <= c1) std::memcpy(out, pairs + (in[x] & 15) * 2 * K, 4 * K);
}

// The picture's rows from, to and columns left, right drawn again from the screen the
// frame shows.
void DrawArea(WindowFrame& f, uint32_t* pixels, int pitch, int from, int to, int left, int right) {
  if (from > to || left > right) return;
  uint32_t palette[16];   // a copy the stores below cannot touch, kept in registers
  std::memcpy(palette, f.palette, sizeof palette);
  if (!f.tablesMade || std::memcmp(f.tablesPalette, palette, sizeof palette) != 0)
    MakePaletteTables(f, palette);
  if (f.whole) {
    const int k = f.whole;
    const int c0 = left / k, c1 = right / k;   // whole screen columns: left and right are their edges
    const size_t width = size_t(c1 - c0 + 1) * k;
    for (int r = from / k; r <= to / k; ++r) {
      uint32_t* out = pixels + size_t(f.top + r * k) * pitch + f.left + c0 * k;
      const uint8_t* in = f.shown + r * ScreenWidth;
      uint32_t* at = out;
      const int done = k <= 2 ? ShufflePixels(f.vectors, f.planes, in + c0, c1 - c0 + 1, at, k) : 0;
      if (k == 1) {
        PairRow<1>(f.runColours.data(), in, at + done, c0 + done, c1);
      } else if (k == 2) {
        PairRow<2>(f.runColours.data(), in, at + 2 * done, c0 + done, c1);
      } else {
        for (int x = c0; x <= c1; ++x)
          for (int i = 0; i < k; ++i) *at++ = palette[in[x] & 15];
      }
      for (int i = 1; i < k; ++i) std::memcpy(out + size_t(i) * pitch, out, width * 4);
    }
    return;
  }
  // Two screen rows converted across at a time are all a picture row needs: the taps go
  // down the screen in order, so the row to give up is the one not wanted now.
  uint32_t* rows[2] = {f.rows[0].data(), f.rows[1].data()};
  int held[2] = {-1, -1};
  auto row = [&](int r, int keep) {
    for (int i = 0; i < 2; ++i)
      if (held[i] == r) return i;
    const int i = keep == 0 ? 1 : 0;
    ConvertRow(f, palette, r, rows[i], left, right);
    held[i] = r;
    return i;
  };
  const int n = right - left + 1;
  for (int v = from; v <= to; ++v) {
    const FrameTap& d = f.down[v];
    uint32_t* out = pixels + size_t(f.top + v) * pitch + f.left + left;
    const int upper = row(d.first, -1);
    const uint32_t* a = rows[upper] + left;
    if (d.weight == 0) {
      std::memcpy(out, a, size_t(n) * 4);
      continue;
    }
    MixRows(f.vectors, out, a, rows[row(d.second, upper)] + left, n, d.weight);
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
  f.vectors = std::min(f.vectors, FrameVectorsHere());
  MakeBlocks(f);
  MakeRuns(f);
  const size_t row = std::max(size_t(std::max(f.w, 0)) + RunLength, f.blocks.taps.size() / 2);
  for (std::vector<uint32_t>& r : f.rows) r.assign(f.whole ? 0 : row, 0);
  f.drawn = false;
}

void UpdateFrame(WindowFrame& f, const uint8_t* screen, const uint32_t palette[16], bool everything,
                 uint32_t* pixels, int pitch, std::vector<FrameRect>& changed) {
  changed.clear();
  if (everything || !f.drawn || std::memcmp(palette, f.palette, sizeof f.palette) != 0) {
    std::memcpy(f.palette, palette, sizeof f.palette);
    std::memcpy(f.shown, screen, sizeof f.shown);
    for (int y = 0; y < f.height; ++y) {   // the borders around the picture
      uint32_t* line = pixels + size_t(y) * pitch;
      if (y < f.top || y >= f.top + f.h) {
        std::fill(line, line + f.width, 0u);
        continue;
      }
      std::fill(line, line + f.left, 0u);
      std::fill(line + f.left + f.w, line + f.width, 0u);
    }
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
    for (++r; r < ScreenHeight; ++r) {
      int from, to;
      if (!Differ(f.shown + size_t(r) * ScreenWidth, screen + size_t(r) * ScreenWidth, from, to)) break;
      left = std::min(left, from);
      right = std::max(right, to);
    }
    // The run's rows in one copy (a row at a time, each copy's start-up costs more than its
    // row); a row alone, the most common change, by the compiler's own copy of a row.
    uint8_t* shown = f.shown + size_t(first) * ScreenWidth;
    const uint8_t* now = screen + size_t(first) * ScreenWidth;
    if (r - first == 1) std::memcpy(shown, now, ScreenWidth);
    else std::memcpy(shown, now, size_t(r - first) * ScreenWidth);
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
