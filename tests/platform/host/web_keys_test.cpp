// SPDX-License-Identifier: GPL-2.0-or-later
// The page's keys send what the window sends for the same keys: each case is one press as
// SDL reports it and as the browser does.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/host/web_keys.h"
#include "platform/host/window_keys.h"

namespace {

struct SamePress {
  const char* name;
  int sym, scancode;
  unsigned mod;
  char keypadText;
  WebKeyPress web;
};

TEST(WebKeys, SendWhatTheWindowSends) {
  const SamePress cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0, {"Enter", "Enter"}},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 0, {"Backspace", "Backspace"}},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0, {"Escape", "Escape"}},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, 0, {"Tab", "Tab"}},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, 0, {"Tab", "Tab", true}},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, 0, {"ArrowUp", "ArrowUp"}},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 0, {"ArrowDown", "ArrowDown"}},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0, {"ArrowLeft", "ArrowLeft"}},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 0, {"ArrowRight", "ArrowRight"}},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, 0, {"Home", "Home"}},
      {"End", SDLK_END, SDL_SCANCODE_END, 0, 0, {"End", "End"}},
      {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, 0, {"PageUp", "PageUp"}},
      {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, 0, {"PageDown", "PageDown"}},
      {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 0, {"Insert", "Insert"}},
      {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0, {"Delete", "Delete"}},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, 0, {"F11", "F11"}},
      {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 0, {"Enter", "Enter", false, false, true}},
      // The keypad with Num Lock off is the cursor block; the browser names the key by it.
      {"KP7 Num Lock off", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, 0, {"Home", "Numpad7"}},
      {"KP8 Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 0, {"ArrowUp", "Numpad8"}},
      {"KP2 Num Lock off", SDLK_KP_2, SDL_SCANCODE_KP_2, 0, 0, {"ArrowDown", "Numpad2"}},
      {"KP0 Num Lock off", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 0, {"Insert", "Numpad0"}},
      {"KP. Num Lock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, 0, {"Delete", "NumpadDecimal"}},
      {"KP5 Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, 0, {"Clear", "Numpad5"}},
      {"KP7 Num Lock on", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, '7', {"7", "Numpad7"}},
      {"KP5 Num Lock on", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, '5', {"5", "Numpad5"}},
      {"KP. Num Lock on", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, '.', {".", "NumpadDecimal"}},
      {"KP+", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, '+', {"+", "NumpadAdd"}},
      {"KP-", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0, 0, {"-", "NumpadSubtract"}},
      {"KP*", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, '*', {"*", "NumpadMultiply"}},
      {"KP/", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, '/', {"/", "NumpadDivide"}},
      {"KPEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 0, {"Enter", "NumpadEnter"}},
  };
  for (const SamePress& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t windowCharacter, windowScan, webCharacter, webScan;
    WindowKey window =
        TranslateWindowKey(c.sym, c.scancode, c.mod, c.keypadText, windowCharacter, windowScan);
    WebKey web = TranslateWebKey(c.web, webCharacter, webScan);
    switch (window) {
      case WindowKey::Game:
        ASSERT_EQ(web, WebKey::Game);
        EXPECT_EQ(webCharacter, windowCharacter);
        EXPECT_EQ(webScan, windowScan);
        break;
      case WindowKey::ToggleFullscreen: EXPECT_EQ(web, WebKey::ToggleFullscreen); break;
      default: EXPECT_EQ(web, WebKey::None); break;
    }
  }
}

// What the window gets as text, the page gets with the key; the browser's own keys stay its.
TEST(WebKeys, CharactersComeWithTheKey) {
  const struct {
    WebKeyPress press;
    WebKey meaning;
    uint8_t character;
  } cases[] = {
      {{"a", "KeyA"}, WebKey::Game, 'a'},
      {{"A", "KeyA", true}, WebKey::Game, 'A'},
      {{" ", "Space"}, WebKey::Game, ' '},
      {{"~", "Backquote", true}, WebKey::Game, '~'},
      {{"\xC3\xA9", "KeyE"}, WebKey::None, 0},                       // not in the PC's printable range
      {{"F12", "F12"}, WebKey::None, 0},                             // the browser's developer tools
      {{"r", "KeyR", false, false, false, true}, WebKey::None, 0},   // Command+R reloads
      {{"Shift", "ShiftLeft", true}, WebKey::None, 0},
      {{"Dead", "Quote"}, WebKey::None, 0},
      {{"F13", "F13"}, WebKey::None, 0},
      {{"@", "KeyQ", false, true, true}, WebKey::Game, '@'},   // AltGr+Q on a German keyboard
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press.key);
    uint8_t character = 99, scan = 99;
    EXPECT_EQ(TranslateWebKey(c.press, character, scan), c.meaning);
    EXPECT_EQ(character, c.character);
    EXPECT_EQ(scan, 0);
  }
}

// Keys the game never reads are the browser's, though the window gives them to the game
// (where they act as "any key"): a page that swallowed them could not be reloaded,
// searched, printed or bookmarked from the keyboard.
TEST(WebKeys, TheBrowsersShortcutsStayItsOwn) {
  const WebKeyPress cases[] = {
      {"F1", "F1"},
      {"F3", "F3"},
      {"F5", "F5"},
      {"F10", "F10"},
      {"r", "KeyR", false, true},
      {"R", "KeyR", true, true},   // Ctrl+Shift+R
      {"l", "KeyL", false, true},
      {"f", "KeyF", false, true},
      {"p", "KeyP", false, true},
      {"s", "KeyS", false, true},
      {"d", "KeyD", false, true},
      {"d", "KeyD", false, false, true},   // Alt+D
      {"f", "KeyF", false, false, true},   // Alt+F, the browser's menu
  };
  for (const WebKeyPress& press : cases) {
    SCOPED_TRACE(std::string(press.key) + (press.ctrl ? " with Ctrl" : "") + (press.alt ? " with Alt" : ""));
    uint8_t character, scan;
    EXPECT_EQ(TranslateWebKey(press, character, scan), WebKey::None);
  }
}

}   // namespace
