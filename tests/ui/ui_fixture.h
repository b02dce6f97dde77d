// SPDX-License-Identifier: GPL-2.0-or-later
// The headless screen with graphics started, the pointer on a mouse driver, and input
// handed over from a script one event at a time, as a player would give it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/picture.h"
#include "base/pointer.h"
#include "platform/bgi.h"
#include "platform/host/services.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "support/headless.h"

namespace ui_test {

inline void StartScreen() {
  StartHeadless();
  Mouse.Setup();
  Mouse.Hide();
}


using Pixels = std::vector<uint8_t>;
inline Pixels CopyScreen() { return Pixels(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight); }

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

// Script lines for n presses of Backspace.
inline std::string Backspaces(int n) {
  std::string keys;
  for (int i = 0; i < n; i++) keys += "key Backspace\n";
  return keys;
}

class UiTest : public ::testing::Test {
 protected:
  static constexpr char Marker = '~';

  void SetUp() override {
    StartScreen();
    KeyboardClear();
    setviewport(0, 0, 639, 479, 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    Mouse.Reset();   // no presses counted, pointer hidden
    MouseMovedTo(0, 0);
    HostInputFound();
  }

  // Behind the marker come keys that end any dialog.
  static void Script(const std::string& lines) {
    std::string error;
    ASSERT_TRUE(LoadMarkedScript(lines, Marker, "key n\nkey o\nkey 1\nkey Enter", error)) << error;
  }
  static bool UsedUpToMarker() { return InputUsedUpTo(Marker); }
};

}  // namespace ui_test
