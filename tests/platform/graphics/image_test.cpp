// SPDX-License-Identifier: GPL-2.0-or-later
// Saving and restoring blocks of the screen: the size the caller allocates, the round
// trip, and blocks that reach past the viewport or the screen.
#include <vector>

#include "graphics_fixture.h"

namespace {

using Images = GraphicsTest;

// Colours each pixel from its own position, so a test can work out the colour of any block pixel
// without reading it back. A step right changes the colour by 3 and a step down by 5, modulo 16,
// so a block put back one row or column off shows up.
void Paint(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) putpixel(x, y, (x * 3 + y * 5) % 16);
}

struct SizeCase {
  int left, top, right, bottom;
  // A 4-byte header, then rows of two pixels to a byte, rounded up to whole bytes. Columns 0 to
  // 454 are 455 pixels, so 228 bytes a row.
  unsigned bytes;
};

TEST_F(Images, ImagesizeFitsSixteenBits) {
  const SizeCase cases[] = {
      {0, 0, 0, 0, 4 + 1},
      {10, 10, 19, 14, 4 + 5 * 5},
      {0, 0, 454, 255, 4 + 256 * 228},   // the board's centre panel
      {0, 0, 639, 479, 0xFFFF},          // the whole screen does not fit
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(imagesize(c.left, c.top, c.right, c.bottom), c.bytes)
        << c.left << "," << c.top << "-" << c.right << "," << c.bottom;
  }
  EXPECT_EQ(graphresult(), grError);   // from the block that did not fit
  EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Images, SavedBlockStartsWithWidthAndHeightAndComesBack) {
  Paint(20, 30, 60, 50);
  std::vector<uint8_t> saved(imagesize(20, 30, 60, 50));
  getimage(20, 30, 60, 50, saved.data());
  // Width and height are stored low byte first, as true counts: 60 - 20 + 1 = 41.
  EXPECT_EQ(saved[0] | saved[1] << 8, 41);
  EXPECT_EQ(saved[2] | saved[3] << 8, 21);
  // Copied now because the bar below overwrites the area on the screen.
  std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);

  setfillstyle(SOLID_FILL, WHITE);
  bar(0, 0, 100, 100);
  putimage(20, 30, saved.data(), COPY_PUT);
  for (int y = 30; y <= 50; ++y)
    for (int x = 20; x <= 60; ++x) ASSERT_EQ(At(x, y), before[y * ScreenWidth + x]) << x << "," << y;
  EXPECT_EQ(At(19, 30), WHITE);
  // The width is odd, so each saved row ends in a half-used byte; the spare half must not be drawn
  // here.
  EXPECT_EQ(At(61, 50), WHITE);

  // Put elsewhere it lands shifted, relative to the viewport.
  setviewport(200, 200, 400, 400, 1);
  putimage(5, 6, saved.data(), COPY_PUT);
  EXPECT_EQ(At(205, 206), before[30 * ScreenWidth + 20]);
  EXPECT_EQ(At(245, 226), before[50 * ScreenWidth + 60]);
}

TEST_F(Images, PutimageIsClippedToTheViewportAndTheScreen) {
  Paint(0, 0, 30, 30);
  std::vector<uint8_t> saved(imagesize(0, 0, 30, 30));
  getimage(0, 0, 30, 30, saved.data());

  cleardevice();
  setviewport(100, 100, 110, 110, 1);
  // The block starts at screen (95, 95), so its pixel (5, 5) is the first one visible, at (100,
  // 100).
  putimage(-5, -5, saved.data(), COPY_PUT);
  const Box ink = InkBox(BLACK);
  EXPECT_GE(ink.left, 100);
  EXPECT_GE(ink.top, 100);
  EXPECT_LE(ink.right, 110);
  EXPECT_LE(ink.bottom, 110);
  EXPECT_EQ(At(100, 100), (5 * 3 + 5 * 5) % 16);

  cleardevice();
  setviewport(0, 0, 639, 479, 1);
  putimage(620, 470, saved.data(), COPY_PUT);   // runs off the bottom right
  EXPECT_EQ(At(639, 479), (19 * 3 + 9 * 5) % 16);
}

TEST_F(Images, BlockTooBigToSaveComesBackAsNothing) {
  Fill(WHITE);
  // The 0xEE filler makes sure that an empty header comes from getimage and is not there by luck.
  std::vector<uint8_t> saved(imagesize(0, 0, 639, 479), 0xEE);
  getimage(0, 0, 639, 479, saved.data());
  EXPECT_EQ(graphresult(), grError);
  Fill(GREEN);
  putimage(0, 0, saved.data(), COPY_PUT);
  EXPECT_EQ(Count(GREEN), ScreenWidth * ScreenHeight);
}

TEST_F(Images, BlockReachingOffTheScreenSavesBlack) {
  Fill(WHITE);
  std::vector<uint8_t> saved(imagesize(630, 470, 649, 489));
  getimage(630, 470, 649, 489, saved.data());
  Fill(GREEN);
  setviewport(0, 0, 639, 479, 1);
  putimage(0, 0, saved.data(), COPY_PUT);
  // Block pixel (9, 9) came from (639, 479), the last pixel of the screen; beyond it the block is
  // black.
  EXPECT_EQ(At(9, 9), WHITE);
  EXPECT_EQ(At(10, 9), BLACK);
  EXPECT_EQ(At(9, 10), BLACK);
}

}   // namespace
