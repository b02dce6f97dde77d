// Saved blocks of the screen. A block is its width and height (16 bits each, low byte
// first) followed by its rows, two pixels a byte, the left one in the high nibble.
#include <algorithm>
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

}  // namespace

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
  for (int row = 0; row < height; ++row) {
    std::memset(out, 0, rowBytes);
    const int y = bgi.view.top + top + row;
    for (int col = 0; col < width; ++col) {
      const int x = bgi.view.left + left + col;
      // Whatever lies off the screen is saved as colour 0.
      uint8_t colour = 0;
      if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) colour = pixels[y * ScreenWidth + x];
      out[col / 2] |= (col & 1) ? colour : colour << 4;
    }
    out += rowBytes;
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
  for (int row = 0; row < height; ++row, in += rowBytes) {
    const int y = bgi.view.top + top + row;
    if (y < clip.top || y > clip.bottom) continue;
    for (int col = 0; col < width; ++col) {
      const int x = bgi.view.left + left + col;
      if (x < clip.left || x > clip.right) continue;
      const uint8_t colour = (col & 1) ? in[col / 2] & 0x0F : in[col / 2] >> 4;
      uint8_t& pixel = pixels[y * ScreenWidth + x];
      switch (op) {
        case 1: pixel ^= colour; break;              // XOR
        case 2: pixel |= colour; break;              // OR
        case 3: pixel &= colour; break;              // AND
        case 4: pixel = ~colour & 0x0F; break;       // NOT
        default: pixel = colour; break;              // COPY
      }
    }
  }
  ScreenChanged();
}
