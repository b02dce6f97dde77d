// SPDX-License-Identifier: GPL-2.0-or-later
// The page's keys as the PC keyboard sends them: a character, or 0 and a scan code, the
// same as the window sends for the same keys.
#include "platform/host/web_keys.h"

#include <cstring>

#include "platform/devices/keypad.h"
#include "platform/keyboard.h"

namespace {

KeypadKey KeypadOf(const char* code) {
  static const struct {
    const char* code;
    KeypadKey key;
  } keys[] = {
      {"Numpad0", KeypadKey::K0},           {"Numpad1", KeypadKey::K1},
      {"Numpad2", KeypadKey::K2},           {"Numpad3", KeypadKey::K3},
      {"Numpad4", KeypadKey::K4},           {"Numpad5", KeypadKey::K5},
      {"Numpad6", KeypadKey::K6},           {"Numpad7", KeypadKey::K7},
      {"Numpad8", KeypadKey::K8},           {"Numpad9", KeypadKey::K9},
      {"NumpadDecimal", KeypadKey::Dot},    {"NumpadAdd", KeypadKey::Plus},
      {"NumpadSubtract", KeypadKey::Minus}, {"NumpadMultiply", KeypadKey::Star},
      {"NumpadDivide", KeypadKey::Slash},   {"NumpadEnter", KeypadKey::Enter},
  };
  for (const auto& k : keys)
    if (std::strcmp(code, k.code) == 0) return k.key;
  return KeypadKey::None;
}

WebKey Game(uint8_t c, uint8_t s, uint8_t& character, uint8_t& scan) {
  character = c;
  scan = s;
  return WebKey::Game;
}

}   // namespace

WebKey TranslateWebKey(const WebKeyPress& press, uint8_t& character, uint8_t& scan) {
  character = scan = 0;
  const char* key = press.key ? press.key : "";
  const char* code = press.code ? press.code : "";
  bool single = key[0] && !key[1];
  auto is = [key](const char* name) { return std::strcmp(key, name) == 0; };
  if (is("F11") || (press.alt && is("Enter"))) return WebKey::ToggleFullscreen;

  KeypadKey pad = KeypadOf(code);
  if (pad != KeypadKey::None) {
    // A digit key is a digit when the browser made one of it: the system's Num Lock
    // (and shift, which inverts it as on the PC) decided. The operator keys send their
    // characters.
    bool numLock = pad > KeypadKey::Dot || (single && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.'));
    return KeypadCodes(pad, numLock, character, scan) ? WebKey::Game : WebKey::None;
  }
  static const struct {
    const char* name;
    uint8_t character, scan;
  } named[] = {
      {"Enter", 13, 0},
      {"Backspace", 8, 0},
      {"Escape", 27, 0},
      {"ArrowUp", 0, ScanUp},
      {"ArrowDown", 0, ScanDown},
      {"ArrowLeft", 0, ScanLeft},
      {"ArrowRight", 0, ScanRight},
      {"Home", 0, ScanHome},
      {"End", 0, ScanEnd},
      {"PageUp", 0, ScanPgUp},
      {"PageDown", 0, ScanPgDn},
      {"Insert", 0, ScanIns},
      {"Delete", 0, ScanDel},
  };
  if (is("Tab")) return press.shift ? Game(0, 15, character, scan) : Game(9, 0, character, scan);
  for (const auto& n : named)
    if (is(n.name)) return Game(n.character, n.scan, character, scan);
  // The game reads no function key, no Ctrl or Alt shortcut and no Command key of its
  // own: those stay the browser's (F5 reloads, Ctrl+F finds, Alt+D goes to the address),
  // where on the PC they would only have been "any key". Ctrl with Alt is AltGr on many
  // keyboards, and brings characters such as @.
  if (press.meta || press.ctrl != press.alt) return WebKey::None;
  unsigned char c = static_cast<unsigned char>(key[0]);
  if (single && c >= 32 && c < 127) return Game(c, 0, character, scan);
  return WebKey::None;
}
