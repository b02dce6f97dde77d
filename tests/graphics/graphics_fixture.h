// SPDX-License-Identifier: GPL-2.0-or-later
// A freshly started graphics screen for each test, and ways to read it back.
#pragma once
#include <gtest/gtest.h>

#include "platform/bgi.h"
#include "platform/screen.h"

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  void TearDown() override { closegraph(); }

  static int At(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }
  static void Fill(int colour) {
    uint8_t* p = ScreenPixels();
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) p[i] = static_cast<uint8_t>(colour);
  }
  // Pixels of one colour inside a screen rectangle, bounds included.
  static int Count(int colour, int left = 0, int top = 0, int right = ScreenWidth - 1,
                   int bottom = ScreenHeight - 1) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += At(x, y) == colour;
    return n;
  }
  // The smallest screen rectangle holding every pixel not of the given colour.
  struct Box {
    int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
  };
  static Box InkBox(int background) {
    Box b;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        if (At(x, y) != background) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
};
