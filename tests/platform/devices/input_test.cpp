// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard buffer and the mouse driver's functions 0 to 6.
#include <gtest/gtest.h>

#include "platform/host/services.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

// Each test starts with no poll on record, so a single empty poll never waits.
class Keyboard : public testing::Test {
 protected:
  void SetUp() override {
    HostInputFound();
    KeyboardClear();
  }
};

TEST_F(Keyboard, ExtendedKeysGiveZeroThenTheScanCode) {
  KeyboardClear();
  KeyboardPush('y');
  KeyboardPush(0, ScanUp);
  KeyboardPush(13);
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_EQ(ReadKey(), 0);
  ASSERT_TRUE(KeyPressed());   // the scan code is still waiting
  EXPECT_EQ(ReadKey(), ScanUp);
  EXPECT_EQ(ReadKey(), 13);
}

TEST_F(Keyboard, HoldsFifteenKeysAsThePcDidAndDropsTheRestWholly) {
  KeyboardClear();
  // An extended key takes one place, like any other: fifteen of them and one more.
  for (unsigned i = 0; i < KeyboardCapacity; ++i) EXPECT_TRUE(KeyboardPush(0, ScanDown)) << i;
  EXPECT_FALSE(KeyboardPush('x'));
  EXPECT_FALSE(KeyboardPush(0, ScanUp));
  unsigned keys = 0;
  while (KeyPressed()) {
    ASSERT_EQ(ReadKey(), 0);
    ASSERT_TRUE(KeyPressed());   // never a 0 without its scan code
    ASSERT_EQ(ReadKey(), ScanDown);
    ++keys;
  }
  EXPECT_EQ(keys, KeyboardCapacity);
  // Half read, an extended key leaves its place: the buffer takes a key again.
  for (unsigned i = 0; i < KeyboardCapacity; ++i) KeyboardPush(0, ScanLeft);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyboardPush('y'));
  EXPECT_EQ(ReadKey(), ScanLeft);
}

TEST_F(Keyboard, AHeldKeysRepeatGoesInOnlyWhileNoKeyWaits) {
  EXPECT_TRUE(KeyboardPush(' ', 0, true));    // nothing waits: the repeat counts
  EXPECT_FALSE(KeyboardPush(' ', 0, true));   // one waits: the next repeat is left out
  EXPECT_TRUE(KeyboardPush('x'));             // a key of its own always goes in
  EXPECT_EQ(ReadKey(), ' ');
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_TRUE(KeyboardPush(0, ScanDown, true));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), ScanDown);
}

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

Regs Call(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Regs r{function, bx, cx, dx};
  MouseInterrupt(r.ax, r.bx, r.cx, r.dx);
  return r;
}

class MouseDriver : public testing::Test {
 protected:
  void SetUp() override {
    HostInputFound();
    MouseDriverInstalled(true);
    MouseClear();
  }
  void TearDown() override { MouseDriverInstalled(true); }
};

TEST_F(MouseDriver, ResetAnswersPresenceHidesAndCentres) {
  MouseMovedTo(5, 5);
  Call(1);
  Call(1);
  MouseButtonEvent(0, true);
  MouseButtonEvent(0, false);
  Regs r = Call(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_FALSE(MousePointerVisible());
  Regs p = Call(3);
  EXPECT_EQ(p.cx, 320);
  EXPECT_EQ(p.dx, 240);
  EXPECT_EQ(Call(5, 0).bx, 0);   // the reset forgot the click
  Call(1);
  EXPECT_TRUE(MousePointerVisible());
}

TEST_F(MouseDriver, HideCounterShowsOnlyAtZero) {
  Call(0);
  struct Step {
    uint16_t function;
    bool visible;
  } steps[] = {{1, true}, {1, true}, {2, false}, {2, false}, {1, false}, {1, true}, {2, false}, {1, true}};
  for (const Step& s : steps) {
    Call(s.function);
    EXPECT_EQ(MousePointerVisible(), s.visible) << "after function " << s.function;
  }
}

TEST_F(MouseDriver, CountsPerButtonClearedByTheirQuery) {
  Call(0);
  MouseMovedTo(100, 50);
  MouseButtonEvent(0, true);
  MouseButtonEvent(0, false);
  MouseMovedTo(200, 60);
  MouseButtonEvent(0, true);
  MouseMovedTo(210, 70);
  MouseButtonEvent(0, false);
  MouseButtonEvent(1, true);

  Regs status = Call(3);
  EXPECT_EQ(status.bx, 2);   // the right button is held
  EXPECT_EQ(status.cx, 210);
  EXPECT_EQ(status.dx, 70);

  Regs press = Call(5, 0);
  EXPECT_EQ(press.bx, 2);
  EXPECT_EQ(press.cx, 200);   // where the last press was
  EXPECT_EQ(press.dx, 60);
  Regs release = Call(6, 0);
  EXPECT_EQ(release.bx, 2);
  EXPECT_EQ(release.cx, 210);
  EXPECT_EQ(Call(5, 0).bx, 0);   // taken by the query
  EXPECT_EQ(Call(6, 0).bx, 0);

  EXPECT_EQ(Call(5, 1).bx, 1);
  EXPECT_EQ(Call(6, 1).bx, 0);   // still held
  MouseButtonEvent(1, false);
  EXPECT_EQ(Call(6, 1).bx, 1);
}

TEST_F(MouseDriver, SetPositionStaysOnTheScreen) {
  Call(0);
  Call(4, 0, 75, 375);
  Regs p = Call(3);
  EXPECT_EQ(p.cx, 75);
  EXPECT_EQ(p.dx, 375);
  Call(4, 0, 5000, static_cast<uint16_t>(-3));
  p = Call(3);
  EXPECT_EQ(p.cx, 639);
  EXPECT_EQ(p.dx, 0);
  MouseMovedTo(-10, 900);
  p = Call(3);
  EXPECT_EQ(p.cx, 0);
  EXPECT_EQ(p.dx, 479);
}

TEST_F(MouseDriver, WithoutADriverTheResetAnswersZeroAndNothingHappens) {
  MouseDriverInstalled(false);
  Regs r = Call(0);
  EXPECT_EQ(r.ax, 0);
  Call(1);
  EXPECT_FALSE(MousePointerVisible());
  MouseButtonEvent(0, true);
  Regs p = Call(5, 0, 11, 22);
  EXPECT_EQ(p.ax, 5);   // registers come back as they went
  EXPECT_EQ(p.cx, 11);
  MouseDriverInstalled(true);
  EXPECT_EQ(Call(5, 0).bx, 0);
}

}   // namespace
