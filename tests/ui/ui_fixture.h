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
#include "support/screen.h"

namespace ui {

namespace ui_test {

using test_support::Box;
using test_support::CopyScreen;
using test_support::Describe;
using test_support::Differences;
using test_support::PaintBackground;
using test_support::Pixels;
using test_support::StartScreen;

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
    base::Mouse.Reset();   // no presses counted, pointer hidden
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

}   // namespace ui_test

}   // namespace ui
