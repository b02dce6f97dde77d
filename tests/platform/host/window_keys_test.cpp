// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the PC keyboard sends them. The constants are SDL's own key and
// scan codes, so the table reads like what a player presses.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/host/window_keys.h"

namespace {

// One table drives the check of TranslateWindowKey: each row holds a key press and what should
// come of it, and a loop translates every row and compares. The meaning is compared for each row,
// the character only where the key goes to the game, and the scan code only where the expected
// character is 0. That follows the BIOS convention, in which a zero character means that the scan
// code tells the key. Rows do not depend on each other, so their order is free.
struct KeyCase {
  const char* name;
  int sym, scancode;
  unsigned mod;
  // The text the keypad key produced, or 0 for none: KP7 gives '7' with it and the Home code 71
  // without.
  char keypadText;
  WindowKey meaning;
  // In a row with a non-zero character the scan is only a filler: Enter has 13 and 0, and that 0
  // is not compared.
  uint8_t character, scan;
};

TEST(WindowKeys, PressesBecomeBiosCodes) {
  // Missing text does not silence every keypad key: KP- has none and still gives '-', while KP5
  // without text yields None.
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0, WindowKey::Game, 13, 0},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 0, WindowKey::Game, 8, 0},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0, WindowKey::Game, 27, 0},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, 0, WindowKey::Game, 9, 0},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, 0, WindowKey::Game, 0, 15},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, 0, WindowKey::Game, 0, 72},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 0, WindowKey::Game, 0, 80},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0, WindowKey::Game, 0, 75},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 0, WindowKey::Game, 0, 77},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, 0, WindowKey::Game, 0, 71},
      {"End", SDLK_END, SDL_SCANCODE_END, 0, 0, WindowKey::Game, 0, 79},
      {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, 0, WindowKey::Game, 0, 73},
      {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, 0, WindowKey::Game, 0, 81},
      {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 0, WindowKey::Game, 0, 82},
      {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0, WindowKey::Game, 0, 83},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, 0, WindowKey::Game, 0, 59},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, 0, WindowKey::Game, 0, 68},
      {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, 0, WindowKey::Game, 3, 0},
      {"a comes as text", SDLK_a, SDL_SCANCODE_A, 0, 0, WindowKey::None, 0, 0},
      {"Shift+A comes as text", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 0, WindowKey::None, 0, 0},
      // The host's own keys never reach the game.
      {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, 0, WindowKey::ToggleFullscreen, 0, 0},
      {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 0, WindowKey::ToggleFullscreen, 0, 0},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, 0, WindowKey::Snapshot, 0, 0},
      // The keypad: without text behind it a digit key is a cursor key.
      {"KP7 Num Lock off", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, 0, WindowKey::Game, 0, 71},
      {"KP8 Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 0, WindowKey::Game, 0, 72},
      {"KP2 Num Lock off", SDLK_KP_2, SDL_SCANCODE_KP_2, 0, 0, WindowKey::Game, 0, 80},
      {"KP0 Num Lock off", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 0, WindowKey::Game, 0, 82},
      {"KP. Num Lock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, 0, WindowKey::Game, 0, 83},
      {"KP5 Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, 0, WindowKey::None, 0, 0},
      {"KP7 Num Lock on", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, '7', WindowKey::Game, '7', 0},
      {"KP5 Num Lock on", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, '5', WindowKey::Game, '5', 0},
      {"KP. Num Lock on", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, '.', WindowKey::Game, '.', 0},
      {"KP+", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, '+', WindowKey::Game, '+', 0},
      {"KP-", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0, 0, WindowKey::Game, '-', 0},
      {"KP*", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, '*', WindowKey::Game, '*', 0},
      {"KP/", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, '/', WindowKey::Game, '/', 0},
      {"KPEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 0, WindowKey::Game, 13, 0},
  };
  for (const KeyCase& c : cases) {
    // No row expects 99, so an output that is compared but was never written fails.
    uint8_t character = 99, scan = 99;
    WindowKey meaning = TranslateWindowKey(c.sym, c.scancode, c.mod, c.keypadText, character, scan);
    EXPECT_EQ(meaning, c.meaning) << c.name;
    // For the other meanings the outputs go unchecked, so nothing here promises what they hold.
    if (meaning == WindowKey::Game) {
      EXPECT_EQ(character, c.character) << c.name;
      if (!c.character) {
        EXPECT_EQ(scan, c.scan) << c.name;
      }
    }
  }
  // Both Enter keys translate to character 13, so it takes the scancode to tell them apart.
  EXPECT_TRUE(WindowKeyIsKeypad(SDL_SCANCODE_KP_ENTER));
  EXPECT_FALSE(WindowKeyIsKeypad(SDL_SCANCODE_RETURN));
}

}   // namespace
