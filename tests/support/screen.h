// SPDX-License-Identifier: GPL-2.0-or-later
// The headless screen as the tests look at it: started with the pointer on a mouse
// driver, copied, compared, painted with a busy background.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "base/pointer.h"
#include "platform/screen.h"
#include "support/headless.h"

namespace test_support {

// The headless screen with graphics started, and the pointer set up and hidden.
inline void StartScreen() {
  StartHeadless();
  base::Mouse.Setup();
  base::Mouse.Hide();
}

using Pixels = std::vector<uint8_t>;
inline Pixels CopyScreen() { return Pixels(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight); }

// The pixels of a screen rectangle, bounds included, row after row.
inline Pixels Region(const uint8_t* screen, int left, int top, int right, int bottom) {
  Pixels out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) out.push_back(screen[y * ScreenWidth + x]);
  return out;
}

// A busy background in every colour, so that a restore that misses a pixel shows.
inline void PaintBackground() {
  uint8_t* p = ScreenPixels();
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) p[y * ScreenWidth + x] = uint8_t((x / 3 + y / 5 + x * y) % 16);
  ScreenChanged();
}

// Where two screens differ, as a bounding box; empty when they are the same.
struct Box {
  int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};
inline Box Differences(const Pixels& a, const Pixels& b) {
  Box box;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (a[y * ScreenWidth + x] != b[y * ScreenWidth + x]) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}
inline std::string Describe(const Box& b) {
  if (b.empty()) return "no difference";
  return "differs in (" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" +
         std::to_string(b.right) + "," + std::to_string(b.bottom) + ")";
}

}   // namespace test_support
