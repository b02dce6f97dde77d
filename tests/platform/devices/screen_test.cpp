// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated VGA: plane writes through the map mask and bit mask, the registers the
// picture loader and the adapter check rely on, and the palette.
#include <gtest/gtest.h>

#include <array>

#include "platform/screen.h"

namespace {

// Drives the emulated VGA through the same ports and plane memory a program would use, then reads
// the result back as one colour index per pixel. Tests choose planes and pixels with SetRegister,
// send bytes with VgaMemoryWrite and look at the picture with At. The screen, its registers and
// its palette are global state, so each test begins with ScreenClear, and several count on the
// full masks it leaves behind. The rest covers the memory size and colour answers, register
// read-back, palette and change counter.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ScreenClear(); }
  // The index port picks a register and the port after it takes the value, so the order matters:
  // 0x3C4 with index 2 sends the value to 0x3C5.
  static void SetRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
    PortOut(indexPort, index);
    PortOut(indexPort + 1, value);
  }
  static int At(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }
};

struct PlaneCase {
  const char* name;
  uint8_t mapMask, bitMask, before, data;
  std::array<int, 8> after;   // pixels 0-7 of the byte
};

// The highest bit is the leftmost pixel. In the third case plane 1 is written with 0x0F over
// colour 15: pixels 0-3 lose that plane (15 - 2 = 13), pixels 4-7 keep it.
const PlaneCase PlaneCases[] = {
    {"one plane, leftmost bit", 0x01, 0xFF, 0, 0x80, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"all planes set", 0x0F, 0xFF, 0, 0xFF, {15, 15, 15, 15, 15, 15, 15, 15}},
    {"clear bits clear the plane", 0x02, 0xFF, 15, 0x0F, {13, 13, 13, 13, 15, 15, 15, 15}},
    {"bit mask keeps the other pixels", 0x04, 0x0F, 1, 0xFF, {1, 1, 1, 1, 5, 5, 5, 5}},
    {"plane 3 alone", 0x08, 0xFF, 7, 0xAA, {15, 7, 15, 7, 15, 7, 15, 7}},
    {"no plane enabled", 0x00, 0xFF, 6, 0xFF, {6, 6, 6, 6, 6, 6, 6, 6}},
    {"empty bit mask", 0x0F, 0x00, 6, 0xFF, {6, 6, 6, 6, 6, 6, 6, 6}},
};

TEST_F(ScreenTest, PlaneWritesFollowMapMaskAndBitMask) {
  for (const PlaneCase& c : PlaneCases) {
    SCOPED_TRACE(c.name);
    ScreenClear();
    // Sixteen pixels are filled though one byte covers eight, so a write that spills into the next
    // byte shows up in pixels 8-15.
    for (int x = 0; x < 16; ++x) ScreenPixels()[5 * ScreenWidth + x] = c.before;
    SetRegister(0x3C4, 2, c.mapMask);
    SetRegister(0x3CE, 8, c.bitMask);
    VgaMemoryWrite(5 * PlaneBytesPerRow, &c.data, 1);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(x, 5), c.after[x]) << "pixel " << x;
    for (int x = 8; x < 16; ++x) EXPECT_EQ(At(x, 5), c.before) << "pixel " << x;
  }
}

TEST_F(ScreenTest, PlanesCombineIntoColourIndices) {
  // Colour 6 (0110b) at pixel 8k+1: planes 1 and 2 carry the bit, planes 0 and 3 do not.
  const uint32_t offset = 200 * PlaneBytesPerRow + 10;
  // Byte 10 of the row covers pixels 80-87, and 0x40 is its second bit, pixel 81. Planes 1 and 2
  // add up to 2 + 4 = 6, provided each write leaves the other planes alone.
  const uint8_t bits[4] = {0x00, 0x40, 0x40, 0x00};
  for (int p = 0; p < 4; ++p) {
    SetRegister(0x3C4, 2, static_cast<uint8_t>(1 << p));
    VgaMemoryWrite(offset, &bits[p], 1);
  }
  EXPECT_EQ(At(81, 200), 6);
  EXPECT_EQ(At(80, 200), 0);
  EXPECT_EQ(At(82, 200), 0);
}

TEST_F(ScreenTest, WritesPastThePlaneAreDropped) {
  const uint8_t ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const uint32_t last = PlaneBytesPerRow * ScreenHeight - 1;
  // Only the first of the eight bytes still fits, and it fills the last eight pixels. The later
  // writes start wholly outside, and pixel (0, 0) shows that nothing wrapped round to the top.
  VgaMemoryWrite(last, ones, sizeof ones);
  for (int x = ScreenWidth - 8; x < ScreenWidth; ++x) EXPECT_EQ(At(x, ScreenHeight - 1), 15);
  EXPECT_EQ(At(ScreenWidth - 9, ScreenHeight - 1), 0);
  VgaMemoryWrite(last + 1, ones, sizeof ones);
  VgaMemoryWrite(0xFFFFFFF0u, ones, sizeof ones);
  EXPECT_EQ(At(0, 0), 0);
}

TEST_F(ScreenTest, AdapterChecksFindAColourVgaWith256K) {
  // The EGA information byte and interrupt 10h function 12h must agree on the memory size.
  const uint8_t info = BiosDataByte(0x87);
  // BH goes in as 0xFF, so a call that left it untouched would be caught below.
  uint16_t ax = 0x1200, bx = 0xFF10, cx = 0;
  VideoBiosCall(ax, bx, cx);
  const int bl = bx & 0xFF, bh = bx >> 8;
  EXPECT_EQ(bl, (info >> 5) & 3);
  EXPECT_EQ(bl, 3) << "256K";
  EXPECT_EQ(bh, (info >> 1) & 1) << "colour";
  EXPECT_NE(bh, 0xFF);
  // Only a VGA reads its bit mask back.
  SetRegister(0x3CE, 8, 0x01);
  PortOut(0x3CE, 8);
  EXPECT_EQ(PortIn(0x3CF), 0x01);
  SetRegister(0x3C4, 2, 0x05);
  PortOut(0x3C4, 2);
  EXPECT_EQ(PortIn(0x3C5), 0x05);
}

TEST_F(ScreenTest, DefaultPaletteShowsTheStandardColours) {
  const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) {
    uint8_t r, g, b;
    ScreenPaletteRGB(i, r, g, b);
    EXPECT_EQ(uint32_t(r << 16 | g << 8 | b), rgb[i]) << "colour " << i;
  }
}

TEST_F(ScreenTest, PaletteRegistersHoldEgaCodesAndResetWithTheScreen) {
  // The counter is compared only with its earlier value, as the tests fix no step size.
  const uint32_t before = ScreenChangeCount();
  ScreenSetPaletteRegister(3, 0x24);   // 100100b: red in both halves of its gun
  EXPECT_GT(ScreenChangeCount(), before);
  EXPECT_EQ(ScreenPaletteRegister(3), 0x24);
  uint8_t r, g, b;
  ScreenPaletteRGB(3, r, g, b);
  EXPECT_EQ(r, 0xFF);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  ScreenSetPaletteRegister(16, 63);   // no such register: ignored
  ScreenSetPaletteRegister(-1, 63);
  EXPECT_EQ(ScreenPaletteRegister(16), 0);
  ScreenClear();
  EXPECT_EQ(ScreenPaletteRegister(3), 3);
  PortOut(0x3CE, 8);
  EXPECT_EQ(PortIn(0x3CF), 0xFF);
}

TEST_F(ScreenTest, PlaneWriteCountsAsAChange) {
  const uint32_t before = ScreenChangeCount();
  const uint8_t byte = 0xFF;
  VgaMemoryWrite(0, &byte, 1);
  EXPECT_GT(ScreenChangeCount(), before);
}

}   // namespace
