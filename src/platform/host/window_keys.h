// SPDX-License-Identifier: GPL-2.0-or-later
// What a key pressed in the window means (platform-internal). Printable characters come
// as SDL text, not here; keypadText is the text SDL gave right behind a keypad key
// (0 for none), which tells a digit from a cursor key by the system's Num Lock.
#pragma once
#include <cstdint>

enum class WindowKey { None, Game, ToggleFullscreen, Snapshot };
WindowKey TranslateWindowKey(int sym, int scancode, unsigned mod, char keypadText, uint8_t& character,
                             uint8_t& scan);
bool WindowKeyIsKeypad(int scancode);
