// SPDX-License-Identifier: GPL-2.0-or-later
// The pointer: the mouse driver behind one small object, or the keypad emulation.
#pragma once
#include <cstdint>

#include "base/savedarea.h"

namespace base {

constexpr int16_t LeftButton = 0;
constexpr int16_t RightButton = 1;
constexpr int16_t EitherButton = 2;

class PointerDevice {
 public:
  PointerDevice();   // Init
  virtual ~PointerDevice() = default;

  virtual bool Setup();
  virtual bool Reset();
  virtual void Hide();
  virtual void Show();
  virtual void SetPosition(int16_t x, int16_t y);
  virtual void GetPosition(int16_t& x, int16_t& y);
  virtual bool WasReleased(int16_t button);
  virtual bool WasPressed(int16_t button);
  virtual int16_t Poll(int16_t button);

  int16_t WaitInput(int16_t button);
  static bool InRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x, int16_t y);

  bool DriverPresent = false;

 protected:
  void DriverCall(uint16_t& function, uint16_t& button, uint16_t& x, uint16_t& y);
  bool ButtonCount(uint16_t function, int16_t button);
  // One key: its character, or for a key without one its scan code times 256.
  int16_t ReadKeyCode();
};

class KeyboardPointer : public PointerDevice {
 public:
  KeyboardPointer();
  ~KeyboardPointer() override;

  bool Setup() override;
  void Hide() override;
  void Show() override;
  void SetPosition(int16_t x, int16_t y) override;
  void GetPosition(int16_t& x, int16_t& y) override;
  bool WasReleased(int16_t button) override;
  bool WasPressed(int16_t button) override;
  int16_t Poll(int16_t button) override;
  virtual int16_t ReadKeypad(int16_t button);

  static constexpr int16_t MaxStep = 64;
  static constexpr int16_t CursorSize = 12;

  int16_t X = 0, Y = 0;
  int16_t Step = 0;
  int16_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool CursorVisible = false;
  bool LeftDown = false, RightDown = false;
  int16_t LeftPresses = 0, RightPresses = 0, LeftReleases = 0, RightReleases = 0;

 protected:
  void AllocateCursor();
  void ToggleCursor();
  void DrawArrow(int16_t x, int16_t y);
  SavedArea SaveBuffer;   // the block under the arrow
};

// The one pointer of the program.
extern KeyboardPointer Mouse;

}   // namespace base
