// SPDX-License-Identifier: GPL-2.0-or-later
// The pointer: the mouse driver's services behind one object, and, when no driver
// answers, an arrow drawn by the program and moved from the numeric keypad.
#include "base/pointer.h"

#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace base {

KeyboardPointer Mouse;

// ---- The mouse driver -------------------------------------------------------

PointerDevice::PointerDevice() { DriverPresent = false; }

void PointerDevice::DriverCall(uint16_t& function, uint16_t& button, uint16_t& x, uint16_t& y) {
  MouseInterrupt(function, button, x, y);
}

bool PointerDevice::Setup() {
  if (!Reset()) return false;
  DriverPresent = true;
  Show();
  return true;
}

bool PointerDevice::Reset() {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  DriverCall(ax, bx, cx, dx);
  return ax != 0;
}

void PointerDevice::Hide() {
  uint16_t ax = 2, bx = 0, cx = 0, dx = 0;
  DriverCall(ax, bx, cx, dx);
}

void PointerDevice::Show() {
  uint16_t ax = 1, bx = 0, cx = 0, dx = 0;
  DriverCall(ax, bx, cx, dx);
}

void PointerDevice::SetPosition(int16_t x, int16_t y) {
  uint16_t ax = 4, bx = 0, cx = uint16_t(x), dx = uint16_t(y);
  DriverCall(ax, bx, cx, dx);
}

void PointerDevice::GetPosition(int16_t& x, int16_t& y) {
  uint16_t ax = 3, bx = 0, cx = 0, dx = 0;
  DriverCall(ax, bx, cx, dx);
  x = int16_t(cx);
  y = int16_t(dx);
}

bool PointerDevice::ButtonCount(uint16_t function, int16_t button) {
  if (button == LeftButton || button == EitherButton) {
    uint16_t ax = function, bx = 0, cx = 0, dx = 0;
    DriverCall(ax, bx, cx, dx);
    if (bx != 0) return true;
  }
  if (button == RightButton || button == EitherButton) {
    uint16_t ax = function, bx = 1, cx = 0, dx = 0;
    DriverCall(ax, bx, cx, dx);
    if (bx != 0) return true;
  }
  return false;
}

bool PointerDevice::WasReleased(int16_t button) { return ButtonCount(6, button); }

bool PointerDevice::WasPressed(int16_t button) { return ButtonCount(5, button); }

// A waiting key comes before a button press. An extended key is read whole, both its
// bytes, so that its scan code never reaches a screen as a character of its own.
int16_t PointerDevice::Poll(int16_t button) {
  if (KeyPressed()) return ReadKeyCode();
  if (WasPressed(button)) return -1;
  return 0;
}

// An extended key comes back as its scan code times 256, above every character: the
// bare scan code would pass for a capital letter (80, the down arrow, is "P"). F11 and
// F12 (scan codes 133 and 134) would not fit a positive 16-bit code and could pass for a
// button press, so they keep only the low seven bits of their scan codes, which no
// other key sends.
int16_t PointerDevice::ReadKeyCode() {
  uint8_t first = ReadKey();
  if (first != 0) return int16_t(first);
  uint8_t scan = ReadKey();
  return int16_t((scan & 0x7F) << 8);
}

int16_t PointerDevice::WaitInput(int16_t button) {
  int16_t code;
  do {
    code = Poll(button);
  } while (code == 0);
  return code;
}

bool PointerDevice::InRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x, int16_t y) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// ---- The keypad emulation -----------------------------------------------------

namespace {

constexpr int16_t KeyUp = 0x4800, KeyDown = 0x5000, KeyLeft = 0x4B00, KeyRight = 0x4D00, KeyHome = 0x4700,
                  KeyPgUp = 0x4900, KeyEnd = 0x4F00, KeyPgDn = 0x5100, KeyIns = 0x5200, KeyDel = 0x5300;

int16_t Clamp(int value, int16_t low, int16_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return int16_t(value);
}

}   // namespace

KeyboardPointer::KeyboardPointer() : PointerDevice() {}

KeyboardPointer::~KeyboardPointer() { ReleaseArea(SaveBuffer); }

bool KeyboardPointer::Setup() {
  if (PointerDevice::Setup()) return true;
  // Starting afresh: an arrow still drawn by an earlier set-up is taken off first,
  // so that its saved background goes back on the screen.
  if (CursorVisible) ToggleCursor();
  Step = 25;
  MinX = 0;
  MinY = 0;
  MaxX = int16_t(getmaxx() - 1);
  MaxY = int16_t(getmaxy() - 1);
  X = MaxX / 2;
  Y = MaxY / 2;
  LeftDown = false;
  RightDown = false;
  LeftPresses = RightPresses = LeftReleases = RightReleases = 0;
  AllocateCursor();
  CursorVisible = false;
  Show();
  return false;
}

// Show draws the arrow only when it is not drawn and Hide takes it off only when it
// is, so a screen that shows the pointer twice never leaves a stray arrow behind.
void KeyboardPointer::Hide() {
  if (DriverPresent) return PointerDevice::Hide();
  if (CursorVisible) ToggleCursor();
}

void KeyboardPointer::Show() {
  if (DriverPresent) return PointerDevice::Show();
  if (!CursorVisible) ToggleCursor();
}

void KeyboardPointer::SetPosition(int16_t x, int16_t y) {
  if (DriverPresent) return PointerDevice::SetPosition(x, y);
  Hide();
  X = x;
  Y = y;
  Show();
}

void KeyboardPointer::GetPosition(int16_t& x, int16_t& y) {
  if (DriverPresent) return PointerDevice::GetPosition(x, y);
  x = X;
  y = Y;
}

bool KeyboardPointer::WasReleased(int16_t button) {
  if (DriverPresent) return PointerDevice::WasReleased(button);
  if ((button == LeftButton || button == EitherButton) && LeftReleases > 0) {
    LeftReleases--;
    return true;
  }
  if ((button == RightButton || button == EitherButton) && RightReleases > 0) {
    RightReleases--;
    return true;
  }
  return false;
}

bool KeyboardPointer::WasPressed(int16_t button) {
  if (DriverPresent) return PointerDevice::WasPressed(button);
  if ((button == LeftButton || button == EitherButton) && LeftPresses > 0) {
    LeftPresses--;
    return true;
  }
  if ((button == RightButton || button == EitherButton) && RightPresses > 0) {
    RightPresses--;
    return true;
  }
  return ReadKeypad(button) < 0;
}

int16_t KeyboardPointer::Poll(int16_t button) {
  if (DriverPresent) return PointerDevice::Poll(button);
  return ReadKeypad(button);
}

int16_t KeyboardPointer::ReadKeypad(int16_t button) {
  if (!KeyPressed()) return 0;
  int16_t code = ReadKeyCode();
  Hide();
  switch (code) {
    case KeyIns:
      LeftDown = !LeftDown;
      Show();
      if (button == LeftButton || button == EitherButton) return -1;
      if (LeftDown) LeftPresses++;
      else LeftReleases++;
      return 0;
    case KeyDel:
      Show();
      RightDown = !RightDown;
      if (button == RightButton || button == EitherButton) return -1;
      if (RightDown) RightPresses++;
      else RightReleases++;
      return 0;
    case '+':
      Step = Step + 6 > MaxStep ? MaxStep : int16_t(Step + 6);
      Show();
      return 0;
    case '-':
      Step = Step > 7 ? int16_t(Step - 6) : int16_t(1);
      Show();
      return 0;
    default: break;
  }
  int dx = 0, dy = 0;
  switch (code) {
    case KeyUp: dy = -1; break;
    case KeyDown: dy = 1; break;
    case KeyLeft: dx = -1; break;
    case KeyRight: dx = 1; break;
    case KeyHome:
      dx = -1;
      dy = -1;
      break;
    case KeyPgUp:
      dx = 1;
      dy = -1;
      break;
    case KeyEnd:
      dx = -1;
      dy = 1;
      break;
    case KeyPgDn:
      dx = 1;
      dy = 1;
      break;
    default: Show(); return code;
  }
  X = Clamp(X + dx * Step, MinX, MaxX);
  Y = Clamp(Y + dy * Step, MinY, MaxY);
  Show();
  return 0;
}

void KeyboardPointer::AllocateCursor() {
  if (!ReserveArea(SaveBuffer, 0, 0, CursorSize, CursorSize)) {
    closegraph();
    ConsoleWriteLine("Not enough memory for program.");
    Halt(1);
  }
}

void KeyboardPointer::ToggleCursor() {
  viewporttype view;
  getviewsettings(&view);
  int cx = getx(), cy = gety();
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  if (CursorVisible) {
    PutBackArea(SaveBuffer, X, Y);
    CursorVisible = false;
  } else {
    KeepArea(SaveBuffer, X, Y, X + CursorSize, Y + CursorSize);
    DrawArrow(X, Y);
    CursorVisible = true;
  }
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  moveto(cx, cy);
}

void KeyboardPointer::DrawArrow(int16_t x, int16_t y) {
  setlinestyle(SOLID_LINE, 0, 0);
  setcolor(getmaxcolor());
  line(x + 1, y + 1, x + 11, y + 11);
  line(x + 2, y + 1, x + 11, y + 10);
  line(x + 1, y + 2, x + 10, y + 11);
  line(x + 2, y + 1, x + 2, y + 8);
  line(x + 1, y + 1, x + 1, y + 8);
  line(x + 1, y + 1, x + 8, y + 1);
  line(x + 1, y + 2, x + 8, y + 2);
  line(x + 1, y + 3, x + 8, y + 3);
  line(x + 3, y + 1, x + 3, y + 8);
  line(x + 3, y + 1, x + 11, y + 9);
  line(x + 1, y + 3, x + 9, y + 11);
  setcolor(0);
  line(x + 5, y + 3, x + 8, y + 3);
  line(x + 3, y + 5, x + 3, y + 8);
  line(x + 5, y + 3, x + 11, y + 9);
  line(x + 3, y + 5, x + 9, y + 11);
  line(x + 1, y + 1, x + 1, y + 8);
  line(x + 1, y + 1, x + 8, y + 1);
  line(x + 1, y + 8, x + 3, y + 8);
  line(x + 8, y + 1, x + 8, y + 3);
}

}   // namespace base
