// SPDX-License-Identifier: GPL-2.0-or-later
// Saved blocks of the screen. A block is its width and height (16 bits each, low byte
// first) followed by its rows, two pixels a byte, the left one in the high nibble.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/graphics/bgi_internal.h"
#include "platform/screen.h"

namespace {

constexpr unsigned HeaderBytes = 4;

int RowBytes(int width) { return (width + 1) / 2; }

// Width and height of the block from (left, top) to (right, bottom) inclusive; a
// block given back to front holds nothing.
void BlockSize(int left, int top, int right, int bottom, long& width, long& height) {
  width = right >= left ? static_cast<long>(right) - left + 1 : 0;
  height = bottom >= top ? static_cast<long>(bottom) - top + 1 : 0;
  if (width == 0 || height == 0) width = height = 0;
}

// The packing below works on eight pixels in a 64-bit word, the leftmost lowest.
static_assert(std::endian::native == std::endian::little, "pixels are packed little-endian");

// Two pixels a byte, the left one high: eight pixels of a screen row into four bytes at
// a time.
void PackRow(const uint8_t* pixels, int width, uint8_t* out) {
  int col = 0;
  for (; col + 8 <= width; col += 8, out += 4) {
    uint64_t eight;
    std::memcpy(&eight, pixels + col, 8);
    // Each pixel is below 16: shifting the row up a nibble and down a pixel puts every
    // even pixel's byte in pairs with its right neighbour, then the four pairs close up.
    uint64_t pairs = ((eight << 4) | (eight >> 8)) & 0x00FF00FF00FF00FFull;
    pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFull;
    pairs = (pairs | (pairs >> 16)) & 0xFFFFFFFFull;
    const uint32_t four = static_cast<uint32_t>(pairs);
    std::memcpy(out, &four, 4);
  }
  for (; col + 2 <= width; col += 2) *out++ = static_cast<uint8_t>(pixels[col] << 4 | pixels[col + 1]);
  if (col < width) *out = static_cast<uint8_t>(pixels[col] << 4);
}

// The other way: columns from to to of a saved row onto the screen from dest on.
void UnpackRow(const uint8_t* in, int from, int to, uint8_t* dest) {
  int col = from;
  if (col & 1) *dest++ = in[col++ / 2] & 0x0F;
  for (; col + 7 <= to; col += 8, dest += 8) {
    uint32_t four;
    std::memcpy(&four, in + col / 2, 4);
    // Each byte to the even one of a pair of bytes, then its high nibble stays there
    // and its low nibble moves to the odd one.
    uint64_t spread = four;
    spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFull;
    spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFull;
    const uint64_t eight = ((spread >> 4) & 0x000F000F000F000Full) | ((spread & 0x000F000F000F000Full) << 8);
    std::memcpy(dest, &eight, 8);
  }
  for (; col <= to; ++col) *dest++ = (col & 1) ? in[col / 2] & 0x0F : in[col / 2] >> 4;
}

}   // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
  long width, height;
  BlockSize(left, top, right, bottom, width, height);
  const long bytes = HeaderBytes + height * ((width + 1) / 2);
  if (width > 0xFFFF || height > 0xFFFF || bytes > 0xFFFF) {
    bgi.result = grError;
    return 0xFFFF;
  }
  return static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (!bitmap) return;
  long w, h;
  BlockSize(left, top, right, bottom, w, h);
  // A block imagesize refuses cannot fit the buffer it sized: save an empty block, so
  // that putting it back later does nothing rather than read past the buffer.
  if (w > 0xFFFF || h > 0xFFFF || HeaderBytes + h * ((w + 1) / 2) > 0xFFFF) {
    bgi.result = grError;
    w = h = 0;
  }
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  out[0] = width & 0xFF;
  out[1] = width >> 8;
  out[2] = height & 0xFF;
  out[3] = height >> 8;
  out += HeaderBytes;
  const uint8_t* pixels = ScreenPixels();
  const int rowBytes = RowBytes(width);
  // Whatever lies off the screen is saved as colour 0. The columns on the screen are the
  // same for every row: a row wholly on it is packed straight, others pixel by pixel.
  const long long x0 = static_cast<long long>(bgi.view.left) + left;
  const long long y0 = static_cast<long long>(bgi.view.top) + top;
  const int firstCol = static_cast<int>(std::clamp<long long>(-x0, 0, width));
  const int lastCol = static_cast<int>(std::clamp<long long>(ScreenWidth - 1 - x0, -1, width - 1));
  const bool whole = firstCol == 0 && lastCol == width - 1;
  for (int row = 0; row < height; ++row, out += rowBytes) {
    const long long y = y0 + row;
    if (y < 0 || y >= ScreenHeight || firstCol > lastCol) {
      std::memset(out, 0, rowBytes);
      continue;
    }
    const uint8_t* line = pixels + y * ScreenWidth + (x0 + firstCol);   // column firstCol
    if (whole) {
      PackRow(line, width, out);
      continue;
    }
    std::memset(out, 0, rowBytes);
    for (int col = firstCol; col <= lastCol; ++col) {
      const uint8_t colour = line[col - firstCol];
      out[col / 2] |= (col & 1) ? colour : colour << 4;
    }
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  if (!bitmap) return;
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  const int width = in[0] | in[1] << 8;
  const int height = in[2] | in[3] << 8;
  in += HeaderBytes;
  const ClipBox clip = BgiClip();
  uint8_t* pixels = ScreenPixels();
  const int rowBytes = RowBytes(width);
  // Clipped once: the rows and columns of the block that land inside the clip box.
  const long long x0 = static_cast<long long>(bgi.view.left) + left;
  const long long y0 = static_cast<long long>(bgi.view.top) + top;
  const int firstCol = static_cast<int>(std::clamp<long long>(clip.left - x0, 0, width));
  const int lastCol = static_cast<int>(std::clamp<long long>(clip.right - x0, -1, width - 1));
  const int firstRow = static_cast<int>(std::clamp<long long>(clip.top - y0, 0, height));
  int lastRow = static_cast<int>(std::clamp<long long>(clip.bottom - y0, -1, height - 1));
  if (firstCol > lastCol) lastRow = firstRow - 1;
  in += static_cast<size_t>(firstRow) * rowBytes;
  for (int row = firstRow; row <= lastRow; ++row, in += rowBytes) {
    uint8_t* dest = pixels + (y0 + row) * ScreenWidth + (x0 + firstCol);   // column firstCol
    if (op < 1 || op > 4) {                                                // COPY, as every other value
      UnpackRow(in, firstCol, lastCol, dest);
      continue;
    }
    for (int col = firstCol; col <= lastCol; ++col) {
      const uint8_t colour = (col & 1) ? in[col / 2] & 0x0F : in[col / 2] >> 4;
      uint8_t& pixel = dest[col - firstCol];
      switch (op) {
        case 1: pixel ^= colour; break;           // XOR
        case 2: pixel |= colour; break;           // OR
        case 3: pixel &= colour; break;           // AND
        default: pixel = ~colour & 0x0F; break;   // NOT
      }
    }
  }
  ScreenChanged();
}
