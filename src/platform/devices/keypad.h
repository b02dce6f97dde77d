// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's numeric keypad (platform-internal): its keys, and what the keyboard sends for
// each with Num Lock on or off. The window's and the page's key tables and the input
// script all name keypad keys this way and leave the codes to this one table.
#pragma once
#include <cstdint>

// The keypad keys, whose codes depend on Num Lock at the moment they are pressed.
enum class KeypadKey {
  None = -1,
  K0 = 0,
  K1,
  K2,
  K3,
  K4,
  K5,
  K6,
  K7,
  K8,
  K9,
  Dot,
  Plus,
  Minus,
  Star,
  Slash,
  Enter
};

// What the keyboard sends for a keypad key with the given Num Lock state; false
// when it sends nothing (keypad 5 with Num Lock off).
bool KeypadCodes(KeypadKey key, bool numLock, uint8_t& character, uint8_t& scan);
