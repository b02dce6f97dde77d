// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse driver behind interrupt 33h: a hide counter, a position, and press and
// release counts per button that each query takes and clears.
#include "platform/mouse.h"

#include "platform/devices/host_services.h"
#include "platform/screen.h"

namespace {

constexpr int Buttons = 3;   // left, right, middle; the reset reports two

// Presses and releases keep separate positions, so a query can tell where a drag began and where
// it ended.
struct ButtonRecord {
  bool down = false;
  uint16_t presses = 0, releases = 0;
  int pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
};

struct MouseDriver {
  bool installed = true;
  // Zero shows the pointer and anything below hides it, so one show call (function 1) reveals it
  // from here.
  int hideCounter = -1;
  int x = ScreenWidth / 2, y = ScreenHeight / 2;
  ButtonRecord button[Buttons];
};

MouseDriver driver;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Bit b stands for button b: left and middle held together give 1 + 4 = 5.
uint16_t ButtonBits() {
  uint16_t bits = 0;
  for (int b = 0; b < Buttons; ++b)
    if (driver.button[b].down) bits |= 1u << b;
  return bits;
}

// Functions 5 and 6: the count since the last such query for that button.
void ButtonData(bool presses, uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  int b = bx;
  if (b >= Buttons) {
    ax = ButtonBits();
    bx = 0;
    cx = static_cast<uint16_t>(driver.x);
    dx = static_cast<uint16_t>(driver.y);
    return;
  }
  ButtonRecord& r = driver.button[b];
  // A reference, not a copy: an event recorded during HostIdle below still counts in this answer,
  // and zeroing it at the end clears the record itself.
  uint16_t& count = presses ? r.presses : r.releases;
  // HostPoll has no kinds for the middle button, so a query for it returns zero without idling.
  if (count == 0 && b < 2) {
    HostIdle(presses ? (b == 0 ? HostPoll::Press0 : HostPoll::Press1)
                     : (b == 0 ? HostPoll::Release0 : HostPoll::Release1));
  }
  ax = ButtonBits();
  bx = count;
  cx = static_cast<uint16_t>(presses ? r.pressX : r.releaseX);
  dx = static_cast<uint16_t>(presses ? r.pressY : r.releaseY);
  if (count) HostInputFound();
  count = 0;
}

}   // namespace

void MouseInterrupt(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  HostPump();
  if (!driver.installed) {
    // No driver: the vector leads nowhere and the registers come back as they went in.
    return;
  }
  switch (ax) {
    case 0: {
      driver.hideCounter = -1;
      driver.x = ScreenWidth / 2;
      driver.y = ScreenHeight / 2;
      // The down flags stay: a button held through the reset must still have its release counted,
      // and MouseButtonEvent ignores a release of a button not marked down.
      for (auto& r : driver.button) {
        r.presses = r.releases = 0;
        r.pressX = r.pressY = r.releaseX = r.releaseY = 0;
      }
      HostWarpPointer(driver.x, driver.y);
      ax = 0xFFFF;
      bx = 2;
      break;
    }
    case 1:
      // Shows stop at 0 and are not saved up, but hides add up: after two hides from 0, two shows
      // are needed (-2, -1, 0).
      if (driver.hideCounter < 0) ++driver.hideCounter;
      break;
    case 2: --driver.hideCounter; break;
    case 3:
      bx = ButtonBits();
      cx = static_cast<uint16_t>(driver.x);
      dx = static_cast<uint16_t>(driver.y);
      break;
    case 4:
      // Read as signed, FFFFh is -1 and clamps to the left edge; unsigned it would land on the
      // right one.
      driver.x = Clamp(static_cast<int16_t>(cx), 0, ScreenWidth - 1);
      driver.y = Clamp(static_cast<int16_t>(dx), 0, ScreenHeight - 1);
      HostWarpPointer(driver.x, driver.y);
      break;
    case 5: ButtonData(true, ax, bx, cx, dx); break;
    case 6: ButtonData(false, ax, bx, cx, dx); break;
    default: break;
  }
}

void MouseDriverInstalled(bool present) { driver.installed = present; }

void MouseMovedTo(int x, int y) {
  if (!driver.installed) return;
  driver.x = Clamp(x, 0, ScreenWidth - 1);
  driver.y = Clamp(y, 0, ScreenHeight - 1);
}

void MouseButtonEvent(int button, bool down) {
  if (!driver.installed || button < 0 || button >= Buttons) return;
  ButtonRecord& r = driver.button[button];
  // A repeated report of the same state adds no press or release.
  if (r.down == down) return;
  r.down = down;
  if (down) {
    ++r.presses;
    r.pressX = driver.x;
    r.pressY = driver.y;
  } else {
    ++r.releases;
    r.releaseX = driver.x;
    r.releaseY = driver.y;
  }
}

bool MousePointerVisible() { return driver.installed && driver.hideCounter == 0; }

void MousePosition(int& x, int& y) {
  x = driver.x;
  y = driver.y;
}

// Unlike function 0, this also forgets held buttons and leaves the host's pointer alone; only the
// installed flag survives.
void MouseClear() {
  bool installed = driver.installed;
  driver = MouseDriver();
  driver.installed = installed;
}
