// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture of the screen: whole scales show each screen pixel as a block,
// other scales blend only where two colours meet, and an update converts and reports
// just the parts that changed, leaving the window as a fresh drawing of the same screen
// would; in each conversion the processor has.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "frame_conversions.h"
#include "platform/host/window_frame.h"

namespace {

// Each test puts palette indices on a small screen, lets UpdateFrame turn them into window pixels,
// and checks those pixels along with the reported rectangles. Resize must come before the first
// update, since it gives the pixel buffer its size. The frame remembers what it last drew, so the
// order of updates matters. Expected pixels are computed in the test for whole scales, and come
// from a second, fully redrawn frame in the random test.
constexpr uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Fixture {
  std::unique_ptr<WindowFrame> frame = std::make_unique<WindowFrame>();
  std::vector<uint8_t> screen = std::vector<uint8_t>(ScreenWidth * ScreenHeight, 0);
  std::vector<FrameRect> changed;
  std::vector<uint32_t> pixels;   // the window's

  explicit Fixture(FrameVectors vectors = FrameVectorsHere()) { frame->vectors = vectors; }
  // Bounds are inclusive and nothing clips them, so they must lie on the screen with left at most
  // right.
  void Bar(int left, int top, int right, int bottom, uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
      std::memset(screen.data() + y * ScreenWidth + left, colour, size_t(right - left + 1));
  }
  void Resize(int width, int height) {
    ResizeFrame(*frame, width, height);
    // No palette here holds this filler, so a pixel that the first update leaves unwritten shows
    // up as a mismatch.
    pixels.assign(size_t(width) * height, 0xDEADBEEF);
  }
  void Update(bool everything = false, const uint32_t* palette = Palette) {
    UpdateFrame(*frame, screen.data(), palette, everything, pixels.data(), frame->width, changed);
  }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * frame->width + x]; }
};

// The web page's colours have their top byte set (the canvas's alpha): it is kept too.
TEST(WindowFrame, WholeScalesShowEachPixelAsABlock) {
  uint32_t opaque[16];
  for (int i = 0; i < 16; ++i) opaque[i] = 0xFF000000u | Palette[i];
  for (FrameVectors vectors : ConversionsHere())
    for (auto [width, height, scale] : {std::tuple{640, 480, 1},
                                        {1280, 960, 2},
                                        {1400, 960, 2},
                                        {1920, 1500, 3},
                                        {645, 480, 1},
                                        {640, 487, 1},
                                        {1283, 960, 2}}) {
      // Without the cast the list would mix const and non-const pointers and not compile.
      for (const uint32_t* palette : {Palette, static_cast<const uint32_t*>(opaque)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + ConversionName(vectors) +
                     (palette == opaque ? ", opaque" : ""));
        Fixture f(vectors);
        // This works out as (7x + y) & 15, since 640 * 7 is a multiple of 16. Pixel (1, 2) gets 9,
        // its right neighbour 0 and the one below 10, so a picture shifted by one pixel cannot
        // match.
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
          f.screen[i] = uint8_t((i * 7 + i / ScreenWidth) & 15);
        f.Resize(width, height);
        f.Update(false, palette);
        ASSERT_EQ(f.frame->whole, scale);
        ASSERT_EQ(f.changed.size(), 1u);
        EXPECT_EQ(f.changed[0].w, width);
        EXPECT_EQ(f.changed[0].h, height);
        // An odd leftover goes to the right or bottom: 645 wide at scale 1 leaves 2 columns on the
        // left and 3 on the right.
        const int left = (width - ScreenWidth * scale) / 2, top = (height - ScreenHeight * scale) / 2;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            const int sx = (x - left) / scale, sy = (y - top) / scale;
            // Division rounds towards zero, so at scale 2 with a left margin of 60, x = 59 gives
            // sx = 0 as if inside the picture. Comparing with left and top rules that out.
            const bool picture = x >= left && y >= top && sx < ScreenWidth && sy < ScreenHeight;
            const uint32_t want = picture ? palette[f.screen[sy * ScreenWidth + sx]] : 0;
            ASSERT_EQ(f.At(x, y), want) << x << "," << y;
          }
      }
    }
}

TEST(WindowFrame, OnlyChangedPartsAreDrawnAndReported) {
  Fixture f;
  f.Resize(1280, 960);
  f.Bar(0, 0, 639, 479, 1);
  f.Update();
  f.Update();
  EXPECT_TRUE(f.changed.empty()) << "the same screen again sends nothing";

  f.Bar(10, 100, 20, 104, 14);    // five rows
  f.Bar(300, 300, 300, 300, 4);   // one row
  f.Update();
  ASSERT_EQ(f.changed.size(), 2u);
  // Each screen pixel is 2 by 2 here: columns 10 to 20 are 11 wide, so the rectangle starts at 20
  // and is 22 wide.
  EXPECT_EQ(f.changed[0].x, 20);
  EXPECT_EQ(f.changed[0].y, 200);
  EXPECT_EQ(f.changed[0].w, 22);
  EXPECT_EQ(f.changed[0].h, 10);
  EXPECT_EQ(f.changed[1].x, 600);
  EXPECT_EQ(f.changed[1].y, 600);
  EXPECT_EQ(f.changed[1].w, 2);
  EXPECT_EQ(f.changed[1].h, 2);
  EXPECT_EQ(f.At(25, 205), Palette[14]);
  EXPECT_EQ(f.At(601, 601), Palette[4]);

  uint32_t brighter[16];
  std::memcpy(brighter, Palette, sizeof brighter);
  // The screen itself stays the same, so only the palette can cause the redraw that follows.
  brighter[1] = 0x0000FF;
  f.Update(false, brighter);
  ASSERT_EQ(f.changed.size(), 1u) << "a new palette redraws the whole window";
  EXPECT_EQ(f.changed[0].h, 960);
  EXPECT_EQ(f.At(0, 0), 0x0000FFu);
  f.Update(true);
  EXPECT_EQ(f.changed.size(), 1u) << "and so does an exposed window";
}

TEST(WindowFrame, OtherScalesBlendOnlyWhereColoursMeet) {
  Fixture f;
  f.Resize(960, 720);   // one and a half
  ASSERT_EQ(f.frame->whole, 0);
  f.Bar(0, 0, 319, 479, 12);
  f.Bar(320, 0, 639, 479, 1);
  f.Update();
  int blended = 0;
  for (int x = 0; x < 960; ++x) {
    const uint32_t c = f.At(x, 360);
    if (c != Palette[12] && c != Palette[1]) ++blended;
    EXPECT_EQ(f.At(x, 0), c) << "every row of a column alike";
  }
  // Screen column 320 lands at 320 * 1.5 = 480 in the window, and at most one column of the row
  // may mix the two colours.
  EXPECT_LE(blended, 1) << "the edge stays sharp";
  EXPECT_EQ(f.At(0, 0), Palette[12]);
  EXPECT_EQ(f.At(959, 719), Palette[1]);
}

// However the screen changes, the window ends as a fresh drawing of the new screen, and
// nothing outside the reported parts has moved.
TEST(WindowFrame, UpdatesEqualAFreshDrawing) {
  // One fixed seed serves all sizes and rounds, so a failing round depends on the draws before it.
  std::mt19937 random(17);
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
  for (FrameVectors vectors : ConversionsHere())
    for (auto [width, height] :
         {std::pair{640, 480}, {1280, 960}, {1000, 700}, {500, 375}, {1920, 1080}, {333, 250}, {660, 495}}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + ConversionName(vectors));
      Fixture f(vectors), fresh(vectors);
      f.Resize(width, height);
      fresh.Resize(width, height);
      for (int round = 0; round < 30; ++round) {
        for (int bars = between(0, 3); bars > 0; --bars) {
          const int l = between(0, 639), t = between(0, 479);
          f.Bar(l, t, between(l, 639), std::min(479, t + between(0, 30)), uint8_t(between(0, 15)));
        }
        // Lone pixels, often at the ends of a row.
        for (int dots = between(0, 3); dots > 0; --dots) {
          // About two draws in three land in the first or last ten columns.
          const int x =
              between(0, 2) == 0 ? between(0, 639) : (between(0, 1) ? between(0, 9) : between(630, 639));
          f.screen[size_t(between(0, 479)) * ScreenWidth + x] = uint8_t(between(0, 15));
        }
        const std::vector<uint32_t> before = f.pixels;
        f.Update();
        std::vector<bool> reported(size_t(width) * height, false);
        for (const FrameRect& r : f.changed)
          for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) reported[size_t(y) * width + x] = true;
        // The check runs one way: a reported pixel may keep its value, but a changed one must be
        // reported.
        for (size_t i = 0; i < before.size(); ++i) {
          if (!reported[i]) {
            ASSERT_EQ(before[i], f.pixels[i]) << "pixel " << i << " changed unreported";
          }
        }
        fresh.screen = f.screen;
        // Redrawing everything gives the reference. A window pixel blended from two screen pixels
        // has to follow a change in either one, even when the other was not touched.
        fresh.Update(true);
        ASSERT_EQ(f.pixels, fresh.pixels) << "round " << round;
      }
    }
}

}   // namespace
