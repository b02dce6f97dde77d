// SPDX-License-Identifier: GPL-2.0-or-later
// What a key pressed on the page means (platform-internal): the browser's key value
// (KeyboardEvent.key: "Enter", "ArrowUp", "a", "Home", ...) and its code ("Numpad7",
// "KeyA", ...) with the modifiers, turned into what the window's table sends for the same
// key (window_keys.h). The browser gives a key's character with the key itself, so a
// printable key is a game key here; the function keys and the Ctrl, Alt and Command
// shortcuts stay the browser's.
#pragma once
#include <cstdint>

enum class WebKey { None, Game, ToggleFullscreen };

struct WebKeyPress {
  const char* key;
  const char* code;
  bool shift = false, ctrl = false, alt = false, meta = false;
};

WebKey TranslateWebKey(const WebKeyPress& press, uint8_t& character, uint8_t& scan);
