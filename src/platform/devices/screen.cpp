// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated VGA. The canonical screen is one colour index a pixel; the plane
// registers only matter for CPU writes into video memory, which we turn into changes
// of those indices at once, so drawing and presenting never have to combine planes.
#include "platform/screen.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

uint8_t pixels[ScreenWidth * ScreenHeight];
uint32_t changeCount = 0;

constexpr int MapMaskIndex = 2;
constexpr int BitMaskIndex = 8;

// Constant-initialised, so the registers read right even before any start-up code.
uint8_t sequencerIndex = 0;
uint8_t sequencer[8] = {0, 0, 0x0F};
uint8_t graphicsIndex = 0;
uint8_t graphics[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF};

// The palette registers, as the BIOS loads them at mode set.
std::array<uint8_t, 16> palette = std::to_array(ScreenDefaultPalette);

void ResetRegisters() {
  sequencerIndex = 0;
  graphicsIndex = 0;
  std::memset(sequencer, 0, sizeof sequencer);
  std::memset(graphics, 0, sizeof graphics);
  sequencer[MapMaskIndex] = 0x0F;
  graphics[BitMaskIndex] = 0xFF;
  palette = std::to_array(ScreenDefaultPalette);
}

}   // namespace

uint8_t* ScreenPixels() { return pixels; }

void ScreenChanged() { ++changeCount; }

uint32_t ScreenChangeCount() { return changeCount; }

void ScreenClear() {
  std::memset(pixels, 0, sizeof pixels);
  ResetRegisters();
  ScreenChanged();
}

void PortOut(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C4: sequencerIndex = value & 7; break;
    case 0x3C5: sequencer[sequencerIndex & 7] = value; break;
    case 0x3CE: graphicsIndex = value & 15; break;
    case 0x3CF: graphics[graphicsIndex & 15] = value; break;
    default: break;
  }
}

uint8_t PortIn(uint16_t port) {
  switch (port) {
    case 0x3C4: return sequencerIndex;
    case 0x3C5: return sequencer[sequencerIndex & 7];
    case 0x3CE: return graphicsIndex;
    case 0x3CF: return graphics[graphicsIndex & 15];
    default: return 0xFF;   // nothing answers on an unused port
  }
}

namespace {

// Each byte of video memory is eight pixels; bit 7 is the leftmost. Spread a byte into
// eight bytes of 0 or 1, leftmost pixel first in memory, so one 64-bit step writes all
// eight pixels of a plane byte.
static_assert(std::endian::native == std::endian::little, "pixels are spread little-endian");
struct PixelSpread {
  uint64_t of[256] = {};
  constexpr PixelSpread() {
    for (int b = 0; b < 256; ++b)
      for (int bit = 0; bit < 8; ++bit) of[b] |= uint64_t((b >> (7 - bit)) & 1) << (8 * bit);
  }
};
constexpr PixelSpread Spread;

}   // namespace

// One CPU write reaches every enabled plane with the same bytes.
void VgaMemoryWrite(uint32_t offset, const uint8_t* bytes, size_t n) {
  const uint8_t* const planes[4] = {bytes, bytes, bytes, bytes};
  VgaMemoryWritePlanes(offset, planes, n);
}

void VgaMemoryWritePlanes(uint32_t offset, const uint8_t* const planes[4], size_t n) {
  constexpr uint32_t PlaneSize = PlaneBytesPerRow * ScreenHeight;
  const uint8_t enabled = sequencer[MapMaskIndex] & 0x0F;
  const uint8_t bitMask = graphics[BitMaskIndex];
  if (enabled == 0 || bitMask == 0 || !planes || offset >= PlaneSize) return;
  const uint8_t* any = nullptr;
  for (int p = 3; p >= 0; --p)
    if (enabled >> p & 1) {
      if (!planes[p]) return;
      any = planes[p];
    }
  if (n > PlaneSize - offset) n = PlaneSize - offset;
  // A plane the map mask leaves out is read from another one: its bits are masked off.
  const uint8_t* b[4];
  for (int p = 0; p < 4; ++p) b[p] = (enabled >> p & 1) ? planes[p] : any;
  // Bits the bit mask leaves alone keep what the planes held (the latches would supply
  // them on real hardware); in the selected bits only the enabled planes change.
  const uint64_t selected = Spread.of[bitMask] * enabled;
  // Plane byte k is screen pixels 8k to 8k + 7: 80 bytes a row and 640 pixels a row.
  uint8_t* at = pixels + size_t(offset) * 8;
  // Inlined even where a sanitizer's checks make it look large: each call is one byte.
  auto colours = [&b](size_t i) __attribute__((always_inline)) {
    return Spread.of[b[0][i]] | Spread.of[b[1][i]] << 1 | Spread.of[b[2][i]] << 2 | Spread.of[b[3][i]] << 3;
  };
  if (selected == 0x0F0F0F0F0F0F0F0Full) {   // every bit of every plane: nothing to keep
    for (size_t i = 0; i < n; ++i, at += 8) {
      const uint64_t eight = colours(i);
      std::memcpy(at, &eight, 8);
    }
  } else {
    for (size_t i = 0; i < n; ++i, at += 8) {
      uint64_t eight;
      std::memcpy(&eight, at, 8);
      eight = (eight & ~selected) | (colours(i) & selected);
      std::memcpy(at, &eight, 8);
    }
  }
  if (n > 0) ScreenChanged();
}

// A colour VGA with 256K: the EGA information byte says colour, active, all memory.
uint8_t BiosDataByte(uint16_t offset) {
  switch (offset) {
    case 0x49: return 0x12;   // video mode: 640x480 in 16 colours
    case 0x4A: return 80;     // text columns
    case 0x84: return 29;     // text rows minus one
    case 0x87: return 0x60;   // memory 256K (bits 5-6), colour monitor (bit 1 clear)
    case 0x88: return 0x09;   // switch settings of an enhanced colour display
    default: return 0;
  }
}

void VideoBiosCall(uint16_t& ax, uint16_t& bx, uint16_t& cx) {
  const uint8_t ah = ax >> 8, al = ax & 0xFF, bl = bx & 0xFF;
  if (ah == 0x12 && bl == 0x10) {          // EGA information
    bx = 0x0003;                           // BH 0 colour, BL 3 = 256K
    cx = 0x0009;                           // no feature bits, switch settings 9
  } else if (ah == 0x1A && al == 0x00) {   // display combination
    ax = 0x001A;
    bx = 0x0008;             // VGA with colour analogue display
  } else if (ah == 0x0F) {   // current video mode
    ax = (80 << 8) | 0x12;
    bx &= 0x00FF;
  }
}

void ScreenSetPaletteRegister(int index, int egaColour) {
  if (index < 0 || index > 15) return;
  palette[index] = egaColour & 63;
  ScreenChanged();
}

int ScreenPaletteRegister(int index) {
  if (index < 0 || index > 15) return 0;
  return palette[index];
}

// rgbRGB: the low three bits are the bright two-thirds of each gun, the high three the
// dim third, so each gun is 0, 55h, AAh or FFh.
void ScreenPaletteRGB(int index, uint8_t& r, uint8_t& g, uint8_t& b) {
  const int code = ScreenPaletteRegister(index);
  auto gun = [code](int primary, int secondary) {
    return static_cast<uint8_t>(((code >> primary) & 1) * 0xAA + ((code >> secondary) & 1) * 0x55);
  };
  r = gun(2, 5);
  g = gun(1, 4);
  b = gun(0, 3);
}
