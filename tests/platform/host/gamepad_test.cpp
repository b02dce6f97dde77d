// SPDX-License-Identifier: GPL-2.0-or-later
// The game controller as SDL's virtual controller presents one (no hardware): the stick
// moves the pointer slowly at first and faster when held, the d-pad moves it one step a
// press, A and B are the mouse buttons, and controllers plugged in and out while the game
// runs come and go.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/host/gamepad.h"
#include "platform/host/services.h"
#include "platform/mouse.h"

namespace {

struct Pad {
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(GamepadOpen()) << SDL_GetError();
    MouseDriverInstalled(true);
    MouseClear();
    now = 1000;
  }
  void TearDown() override {
    for (Pad& p : pads) Unplug(p);
    GamepadClose();
    SDL_Quit();
  }

  Pad& Plug() {
    Pad p;
    p.index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(p.index, 0) << SDL_GetError();
    p.joystick = SDL_JoystickOpen(p.index);
    pads.push_back(p);
    Pump();
    return pads.back();
  }
  void Unplug(Pad& p) {
    if (!p.joystick) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(p.joystick);
    SDL_JoystickClose(p.joystick);
    p.joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    Pump();
  }
  // What the window does with SDL's events.
  void Pump() {
    SDL_Event e;
    GamepadPoll();
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) GamepadEvent(e);
  }
  void Stick(Pad& p, int x, int y) {
    SDL_JoystickSetVirtualAxis(p.joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
    SDL_JoystickSetVirtualAxis(p.joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
    Pump();
  }
  void Button(Pad& p, int button, bool down) {
    SDL_JoystickSetVirtualButton(p.joystick, button, down);
    Pump();
  }
  // Display frames of 16 ms.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 16;
      GamepadAdvance(now);
    }
  }
  static void Where(int& x, int& y) { MousePosition(x, y); }
  // The driver's press or release count of a button since the last look (functions 5, 6).
  // A look that finds none is a poll the host remembers; each look starts afresh, so that
  // none waits for a script this test has not got.
  static uint16_t Count(uint16_t function, int button) {
    HostInputFound();
    uint16_t ax = function, bx = uint16_t(button), cx = 0, dx = 0;
    MouseInterrupt(ax, bx, cx, dx);
    return bx;
  }
  static uint16_t Presses(int button) { return Count(5, button); }
  static uint16_t Releases(int button) { return Count(6, button); }

  std::deque<Pad> pads;
  uint64_t now = 0;
};

TEST(GamepadStick, SlowAtFirstAndForSmallPushesFasterWhenHeld) {
  EXPECT_EQ(GamepadStickSpeed(0, 0), 0);
  EXPECT_EQ(GamepadStickSpeed(0, 5000), 0);
  // A button is 60 pixels wide: a slight push just out of the rest crawls over it.
  EXPECT_LT(GamepadStickSpeed(0.3, 0), 30);
  // Full push, held: the screen's width in about a second, never more.
  EXPECT_GT(GamepadStickSpeed(1, 2000), 400);
  EXPECT_LE(GamepadStickSpeed(1, 60000), 800);
  double last = 0;
  for (double held : {0.0, 100.0, 300.0, 600.0, 1000.0}) {
    double v = GamepadStickSpeed(1, held);
    EXPECT_GE(v, last) << "held " << held << " ms";
    last = v;
  }
  last = 0;
  for (double push : {0.1, 0.25, 0.5, 0.75, 1.0}) {
    double v = GamepadStickSpeed(push, 500);
    EXPECT_GT(v, last) << "push " << push;
    last = v;
  }
}

TEST_F(GamepadTest, TheStickMovesThePointerFasterTheLongerItIsHeld) {
  Pad& pad = Plug();
  int x0, y0;
  Where(x0, y0);
  // A stick resting a little off centre moves nothing.
  Stick(pad, 6000, -5000);
  Frames(30);
  int x, y;
  Where(x, y);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  MouseMovedTo(0, 200);
  Stick(pad, 32767, 0);
  Frames(1);   // the first look starts the stick's course
  int start;
  Where(start, y);
  Frames(10);
  int early;
  Where(early, y);
  Frames(50);
  int before;
  Where(before, y);
  Frames(10);
  int later;
  Where(later, y);
  EXPECT_GT(early, start);
  EXPECT_GT(later - before, 2 * (early - start))
      << "ten frames held a second go more than twice as far as the first ten";
  EXPECT_EQ(y, 200);
  // Up and left, to the corner, and no further.
  Stick(pad, -32767, -32767);
  Frames(300);
  Where(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // Let go: the pointer stays.
  Stick(pad, 0, 0);
  MouseMovedTo(300, 300);
  Frames(20);
  Where(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 300);
}

TEST_F(GamepadTest, ASlightPushStillMoves) {
  Pad& pad = Plug();
  MouseMovedTo(100, 100);
  Stick(pad, 0, 11000);
  Frames(60);
  int x, y;
  Where(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_GT(y, 100);
  EXPECT_LT(y, 130);
}

TEST_F(GamepadTest, TheDpadMovesOneStepAPress) {
  Pad& pad = Plug();
  MouseMovedTo(320, 240);
  struct Case {
    int button, dx, dy;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, -1},
  };
  for (const Case& c : cases) {
    int x0, y0, x, y;
    Where(x0, y0);
    Button(pad, c.button, true);
    Frames(60);   // held: still one step
    Where(x, y);
    EXPECT_EQ(x - x0, c.dx * GamepadDpadStep) << c.button;
    EXPECT_EQ(y - y0, c.dy * GamepadDpadStep) << c.button;
    Button(pad, c.button, false);
    int xr, yr;
    Where(xr, yr);
    EXPECT_EQ(xr, x) << "letting go moves nothing";
    EXPECT_EQ(yr, y) << "letting go moves nothing";
  }
  // At the edge it stops there.
  MouseMovedTo(3, 476);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  int x, y;
  Where(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
}

TEST_F(GamepadTest, AIsTheLeftButtonAndBTheRight) {
  Pad& pad = Plug();
  MouseMovedTo(200, 150);
  Presses(0), Presses(1), Releases(0), Releases(1);
  Button(pad, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Presses(0), 1);
  EXPECT_EQ(Releases(0), 0);
  Button(pad, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Releases(0), 1);
  Button(pad, SDL_CONTROLLER_BUTTON_B, true);
  Button(pad, SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(Presses(1), 1);
  EXPECT_EQ(Releases(1), 1);
  EXPECT_EQ(Presses(0), 0);
  // The other buttons are not the mouse's.
  for (int b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START}) {
    Button(pad, b, true);
    Button(pad, b, false);
  }
  EXPECT_EQ(Presses(0), 0);
  EXPECT_EQ(Presses(1), 0);
}

TEST_F(GamepadTest, ControllersComeAndGoWhileTheGameRuns) {
  Pad& first = Plug();
  MouseMovedTo(100, 100);
  // Pulled out with A held: the button comes up, and its stick no longer counts.
  Button(first, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Presses(0), 1);
  SDL_JoystickSetVirtualAxis(first.joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Unplug(first);
  EXPECT_EQ(Releases(0), 1);
  Frames(30);
  int x, y;
  Where(x, y);
  EXPECT_EQ(x, 100);
  // Another one plugged in later works at once.
  Pad& second = Plug();
  Button(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Where(x, y);
  EXPECT_EQ(x, 100 + GamepadDpadStep);
  Button(second, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Presses(0), 1);
}

TEST_F(GamepadTest, WithoutAMouseDriverTheControllerDoesNothing) {
  Pad& pad = Plug();
  MouseMovedTo(100, 100);
  MouseDriverInstalled(false);
  Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Button(pad, SDL_CONTROLLER_BUTTON_A, true);
  Stick(pad, 32767, 0);
  Frames(30);
  MouseDriverInstalled(true);
  int x, y;
  Where(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(Presses(0), 0);
}

}   // namespace
