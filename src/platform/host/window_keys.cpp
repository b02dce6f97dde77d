// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the PC keyboard sends them: a character, or 0 and a scan code.
#include <SDL.h>

#include "platform/devices/keypad.h"
#include "platform/host/window_keys.h"
#include "platform/keyboard.h"

namespace {

KeypadKey KeypadOf(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return KeypadKey::K0;
    case SDL_SCANCODE_KP_1: return KeypadKey::K1;
    case SDL_SCANCODE_KP_2: return KeypadKey::K2;
    case SDL_SCANCODE_KP_3: return KeypadKey::K3;
    case SDL_SCANCODE_KP_4: return KeypadKey::K4;
    case SDL_SCANCODE_KP_5: return KeypadKey::K5;
    case SDL_SCANCODE_KP_6: return KeypadKey::K6;
    case SDL_SCANCODE_KP_7: return KeypadKey::K7;
    case SDL_SCANCODE_KP_8: return KeypadKey::K8;
    case SDL_SCANCODE_KP_9: return KeypadKey::K9;
    case SDL_SCANCODE_KP_PERIOD: return KeypadKey::Dot;
    case SDL_SCANCODE_KP_PLUS: return KeypadKey::Plus;
    case SDL_SCANCODE_KP_MINUS: return KeypadKey::Minus;
    case SDL_SCANCODE_KP_MULTIPLY: return KeypadKey::Star;
    case SDL_SCANCODE_KP_DIVIDE: return KeypadKey::Slash;
    case SDL_SCANCODE_KP_ENTER: return KeypadKey::Enter;
    default: return KeypadKey::None;
  }
}

WindowKey Game(uint8_t c, uint8_t s, uint8_t& character, uint8_t& scan) {
  character = c;
  scan = s;
  return WindowKey::Game;
}

}   // namespace

bool WindowKeyIsKeypad(int scancode) { return KeypadOf(scancode) != KeypadKey::None; }

WindowKey TranslateWindowKey(int sym, int scancode, unsigned mod, char keypadText, uint8_t& character,
                             uint8_t& scan) {
  character = scan = 0;
  bool alt = mod & KMOD_ALT;
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
    return WindowKey::ToggleFullscreen;
  if (sym == SDLK_F12) return WindowKey::Snapshot;

  KeypadKey pad = KeypadOf(scancode);
  if (pad != KeypadKey::None) {
    // A digit key is a digit when the system made text of it: its Num Lock (and shift,
    // which inverts it as on the PC) decided. The operator keys send their characters.
    bool numLock = pad > KeypadKey::Dot || (keypadText >= '0' && keypadText <= '9') || keypadText == '.';
    return KeypadCodes(pad, numLock, character, scan) ? WindowKey::Game : WindowKey::None;
  }
  switch (sym) {
    case SDLK_RETURN: return Game(13, 0, character, scan);
    case SDLK_BACKSPACE: return Game(8, 0, character, scan);
    case SDLK_ESCAPE: return Game(27, 0, character, scan);
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? Game(0, 15, character, scan) : Game(9, 0, character, scan);
    case SDLK_UP: return Game(0, ScanUp, character, scan);
    case SDLK_DOWN: return Game(0, ScanDown, character, scan);
    case SDLK_LEFT: return Game(0, ScanLeft, character, scan);
    case SDLK_RIGHT: return Game(0, ScanRight, character, scan);
    case SDLK_HOME: return Game(0, ScanHome, character, scan);
    case SDLK_END: return Game(0, ScanEnd, character, scan);
    case SDLK_PAGEUP: return Game(0, ScanPgUp, character, scan);
    case SDLK_PAGEDOWN: return Game(0, ScanPgDn, character, scan);
    case SDLK_INSERT: return Game(0, ScanIns, character, scan);
    case SDLK_DELETE: return Game(0, ScanDel, character, scan);
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return Game(0, static_cast<uint8_t>(ScanF1 + (sym - SDLK_F1)), character, scan);
  // Ctrl with a letter gives the control characters 1 to 26, as on the PC.
  if ((mod & KMOD_CTRL) && !alt && sym >= SDLK_a && sym <= SDLK_z)
    return Game(static_cast<uint8_t>(sym - SDLK_a + 1), 0, character, scan);
  return WindowKey::None;   // a character: it comes as text
}
