// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse driver, reached as software interrupt 33h with AX, BX, CX, DX.
// Functions: 0 reset (AX = FFFFh when present, BX = buttons; pointer hidden and centred),
// 1 show, 2 hide, 3 position and buttons (BX buttons, CX x, DX y), 4 set position (CX, DX),
// 5 press data and 6 release data for button BX (BX = count since the last such query,
// which clears it; CX, DX = position at the last one).
#pragma once
#include <cstdint>

void MouseInterrupt(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);

// The host's side of the driver.
void MouseDriverInstalled(bool present);   // false: the reset answers 0, as with no driver
void MouseMovedTo(int x, int y);           // the hardware moved the pointer (screen pixels)
void MouseButtonEvent(int button, bool down);
bool MousePointerVisible();   // the driver's hide counter is 0
void MousePosition(int& x, int& y);
void MouseClear();   // the state of a freshly loaded driver
