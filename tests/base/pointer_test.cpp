// SPDX-License-Identifier: GPL-2.0-or-later
// The pointer with a mouse driver, and its keypad emulation without one.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/pointer.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "support/headless.h"

namespace base {

namespace {

// Feeds mouse events and key presses into the platform layer and checks what KeyboardPointer makes
// of them. DriverPointer sets the pointer up with a mouse driver announced, KeypadPointer without
// one, so the same class runs through both ways of input. Input is queued before the call that
// reads it, as no second thread could supply it during a wait. A press comes back as -1, a key as
// a positive code and a keypad movement as 0.
void Click(int button, int x = 100, int y = 100) {
  MouseMovedTo(x, y);
  MouseButtonEvent(button, true);
  MouseButtonEvent(button, false);
}

class DriverPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    KeyboardClear();
    // Setup's answer depends on this flag, so it is set first.
    MouseDriverInstalled(true);
    MouseClear();
    pointer.DriverPresent = false;
    ASSERT_TRUE(pointer.Setup());
    pointer.Hide();
  }
  KeyboardPointer pointer;
};

TEST(InRect, BoundsIncluded) {
  struct {
    int16_t x, y;
    bool in;
  } cases[] = {{50, 450, true}, {590, 480, true}, {49, 450, false}, {590, 481, false}, {300, 465, true}};
  for (auto c : cases)
    EXPECT_EQ(PointerDevice::InRect(50, 450, 590, 480, c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST_F(DriverPointer, ButtonQueries) {
  Click(1);
  EXPECT_TRUE(pointer.WasPressed(EitherButton)) << "a right click alone answers Either";
  Click(0);
  // Both left presses are pending here; the first query for the left button clears the two
  // together, so the next finds none.
  Click(0);
  EXPECT_TRUE(pointer.WasPressed(LeftButton));
  EXPECT_FALSE(pointer.WasPressed(LeftButton)) << "the query cleared the driver's count";
}

TEST_F(DriverPointer, WaitInputEndsOnTheButtonAskedFor) {
  Click(1);
  Click(0);
  EXPECT_EQ(pointer.WaitInput(LeftButton), -1);
}

// An extended key's bare scan code would be a capital's code (72, the up arrow, is
// "H"), so with a driver too it comes as the scan code times 256, as from the keypad.
TEST_F(DriverPointer, KeysComeBeforeClicksAndExtendedKeysComeAboveEveryCharacter) {
  // The click is made first, yet the key is answered first; the click stays pending for the second
  // Poll.
  Click(0);
  KeyboardPush('y');
  EXPECT_EQ(pointer.Poll(LeftButton), 'y');
  EXPECT_EQ(pointer.Poll(LeftButton), -1);
  const struct {
    uint8_t scan;
    // 127 * 256 = 32512 is the largest such code an int16_t holds; 128 * 256 would turn negative,
    // on the side of the -1 that means a press.
    int16_t code;
  } keys[] = {
      {ScanUp, 72 * 256},  {ScanDown, 80 * 256}, {ScanF1, 59 * 256},
      {ScanF10, 68 * 256}, {ScanF11, 5 * 256},   {ScanF12, 6 * 256},   // positive: never a button press
  };
  for (auto k : keys) {
    KeyboardPush(0, k.scan);
    EXPECT_EQ(pointer.WaitInput(LeftButton), k.code) << int(k.scan);
    EXPECT_FALSE(KeyPressed()) << "both bytes read";
  }
}

TEST_F(DriverPointer, PositionIsTheDriversScreenPosition) {
  pointer.SetPosition(75, 375);
  int16_t x, y;
  pointer.GetPosition(x, y);
  EXPECT_EQ(x, 75);
  EXPECT_EQ(y, 375);
}

class KeypadPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    KeyboardClear();
    MouseDriverInstalled(false);
    MouseClear();
    setviewport(0, 0, 639, 479, 1);
    // Filled before Setup, which draws the arrow; a fill afterwards would wipe it out. Colour 2
    // differs from the arrow's 15 and 0.
    std::memset(ScreenPixels(), 2, ScreenWidth * ScreenHeight);
    ASSERT_FALSE(pointer.Setup());
  }
  void TearDown() override {
    pointer.Hide();
    MouseDriverInstalled(true);
  }
  void Keys(std::initializer_list<std::pair<uint8_t, uint8_t>> keys) {
    for (auto [c, s] : keys) KeyboardPush(c, s);
  }
  KeyboardPointer pointer;
};

TEST_F(KeypadPointer, StartsCentredWithTheArrowDrawn) {
  int16_t x, y;
  pointer.GetPosition(x, y);
  // Half of 638 and 478, the largest coordinates the clamping test allows.
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 239);
  EXPECT_TRUE(pointer.CursorVisible);
  EXPECT_EQ(ScreenPixels()[(239 + 3) * ScreenWidth + 319 + 2], 15) << "white inside the arrow";
  EXPECT_EQ(ScreenPixels()[(239 + 1) * ScreenWidth + 319 + 1], 0) << "black outline at the tip";
}

TEST_F(KeypadPointer, StepChanges) {
  std::vector<int> up, down;
  for (int i = 0; i < 8; i++) {
    KeyboardPush('+');
    pointer.Poll(LeftButton);
    up.push_back(pointer.Step);
  }
  // Step starts at 25 and grows by 6, but 61 + 6 = 67 is held at 64. On the way down 1 - 6 = -5 is
  // held at 1.
  EXPECT_EQ(up, (std::vector<int>{31, 37, 43, 49, 55, 61, 64, 64}));
  pointer.Step = 25;
  for (int i = 0; i < 5; i++) {
    KeyboardPush('-');
    pointer.Poll(LeftButton);
    down.push_back(pointer.Step);
  }
  EXPECT_EQ(down, (std::vector<int>{19, 13, 7, 1, 1}));
}

// With the starting step of 25, x 10 goes left to -15 and is held at 0, and 630 goes right to 655
// and is held at 638. Home at (0, 100) moves both axes: x stays at 0 while y still goes to 75.
TEST_F(KeypadPointer, MovementClampsEachAxis) {
  struct Case {
    int16_t x, y;
    uint8_t scan;
    int16_t wantX, wantY;
  } cases[] = {
      {10, 100, ScanLeft, 0, 100},  {630, 100, ScanRight, 638, 100}, {0, 100, ScanHome, 0, 75},
      {300, 10, ScanUp, 300, 0},    {300, 470, ScanDown, 300, 478},  {630, 470, ScanPgDn, 638, 478},
      {100, 100, ScanEnd, 75, 125}, {100, 100, ScanPgUp, 125, 75},
  };
  for (auto c : cases) {
    pointer.SetPosition(c.x, c.y);
    KeyboardPush(0, c.scan);
    EXPECT_EQ(pointer.Poll(LeftButton), 0);
    EXPECT_EQ(pointer.X, c.wantX) << int(c.scan);
    EXPECT_EQ(pointer.Y, c.wantY) << int(c.scan);
  }
}

TEST_F(KeypadPointer, WhatEndsAWaitForTheLeftButton) {
  // Movement, + and - and Del are taken in; Ins ends the wait as a click.
  Keys({{0, ScanUp}, {'+', 0}, {'-', 0}, {0, ScanDel}, {0, ScanIns}});
  EXPECT_EQ(pointer.WaitInput(LeftButton), -1);
  EXPECT_FALSE(KeyPressed()) << "every key was consumed";
  KeyboardPush('y');
  EXPECT_EQ(pointer.WaitInput(LeftButton), 121);
  KeyboardPush(0, ScanF1);
  EXPECT_EQ(pointer.WaitInput(LeftButton), 59 * 256);
  KeyboardPush(0, ScanF12);
  EXPECT_EQ(pointer.WaitInput(LeftButton), 6 * 256) << "a key, not a press";
}

TEST_F(KeypadPointer, DelDuringALeftWaitCountsAsARightPress) {
  Keys({{0, ScanDel}, {0, ScanIns}});
  EXPECT_EQ(pointer.WaitInput(LeftButton), -1);
  EXPECT_TRUE(pointer.WasPressed(RightButton)) << "reported without reading a key";
  // Del switches the right button over each time: the one above pressed it, so this one lets it go
  // and adds the release counted below.
  KeyboardPush(0, ScanDel);   // released
  KeyboardPush(0, ScanIns);
  EXPECT_EQ(pointer.WaitInput(LeftButton), -1);
  EXPECT_EQ(pointer.RightReleases, 1);
}

TEST_F(KeypadPointer, KeypadDigitsWithNumLockOnAreKeys) {
  // A movement key arrives as character 0 with a scan code; this one has a character, so it is
  // returned and the arrow stays where it was.
  KeyboardPush('8');
  EXPECT_EQ(pointer.WaitInput(LeftButton), '8');
  EXPECT_EQ(pointer.Y, 239);
}

TEST_F(KeypadPointer, TheScreenUnderTheArrowComesBack) {
  pointer.Hide();
  // Colours 1 to 7 leave out the arrow's 0 and 15, so a pixel it left behind would show. The arrow
  // is hidden first, or the block saved under it would later be put back over this pattern.
  for (int i = 0; i < ScreenWidth * ScreenHeight; i++) ScreenPixels()[i] = uint8_t(i % 7 + 1);
  std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
  for (int16_t x : {319, 0, 630}) {
    pointer.SetPosition(x, 470);   // also at the screen's edges, where the block is clipped
    pointer.Hide();
    EXPECT_EQ(0, std::memcmp(before.data(), ScreenPixels(), before.size())) << x;
  }
}

TEST_F(KeypadPointer, ShowAndHideDoNotToggleTwice) {
  // The arrow is already shown since Setup, so a call that merely toggled would hide it here, and
  // the second Hide below would bring it back.
  pointer.Show();
  EXPECT_TRUE(pointer.CursorVisible);
  pointer.Hide();
  pointer.Hide();
  EXPECT_FALSE(pointer.CursorVisible);
  EXPECT_EQ(ScreenPixels()[(239 + 3) * ScreenWidth + 321], 2);
}

}   // namespace

}   // namespace base
