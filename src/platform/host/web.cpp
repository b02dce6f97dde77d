// SPDX-License-Identifier: GPL-2.0-or-later
// The web backend: the screen on the page's canvas, input from the page's events through
// emscripten's HTML5 API, and waits that hand the tab back to the browser. The program's
// loops block as they always have: a wait unwinds them into the browser's event loop
// (Asyncify) and winds them back when an input arrives or the time is up, so a waiting
// screen costs the tab next to nothing. The JavaScript side is web.js.
#include "platform/host/web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/host/audio.h"
#include "platform/host/game_news.h"
#include "platform/host/presented.h"
#include "platform/host/script.h"
#include "platform/host/services.h"
#include "platform/host/web_keys.h"
#include "platform/host/window_frame.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

extern "C" {
void ovatium_web_present(const uint32_t* rgba, int x, int y, int width, int height);
void ovatium_web_canvas_rect(double* rect);
void ovatium_web_wait(int milliseconds);
void ovatium_web_wake();
void ovatium_web_cursor(int visible);
void ovatium_web_toggle_fullscreen();
void ovatium_web_prompt(int open);
void ovatium_web_playing(int playing);
}

namespace {

const char* const Canvas = "#screen";
bool started = false;
bool mouseOn = true;
bool cursorShown = true;
std::string audioSetting;

PresentedScreen presented;
double lastPresentMs = -1e9;
// The canvas's picture at scale 1 (the page scales the canvas), kept up to date by the
// rectangles that changed, as the window's is; each pixel is the canvas's red, green,
// blue and alpha bytes.
WindowFrame frame;
uint32_t rgba[ScreenWidth * ScreenHeight];
std::vector<FrameRect> changed;

constexpr double FramePeriodMs = 1000.0 / 60;
constexpr unsigned IdleWakeMs = 500;

// What the game told us last: whether a line editor waits for text, and whether a board
// game is under way; the page is told of each change.
bool promptOpen = false;
bool boardGame = false;
// The characters the page's own text field sent (a phone's keyboard), waiting for room
// in the keyboard buffer: a keyboard that swaps a whole word sends more at once than the
// buffer holds.
std::deque<uint8_t> typed;

// The time of day: the system's, or, with OVATIUM_CLOCK, the same virtual one a headless
// run keeps (its start, every wait the program asked for and a millisecond a read), so
// that the random draws seeded from it are those of a headless run with the same input.
bool virtualTimeOfDay = false;
uint64_t clockStart = 0;
uint64_t virtualMs = 0;

double Now() {
  static const double origin = emscripten_get_now();
  return emscripten_get_now() - origin;
}

void ShowFrame() {
  const bool everything = presented.stale;
  presented.Take();
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const uint8_t* rgb = presented.palette + i * 3;
    colours[i] = 0xFF000000u | uint32_t(rgb[2]) << 16 | uint32_t(rgb[1]) << 8 | rgb[0];
  }
  UpdateFrame(frame, ScreenPixels(), colours, everything, rgba, ScreenWidth, changed);
  for (const FrameRect& r : changed) ovatium_web_present(rgba, r.x, r.y, r.w, r.h);
  lastPresentMs = Now();
}

void FeedTyped() {
  while (!typed.empty() && KeyboardPush(typed.front())) typed.pop_front();
}

void OnGameNews() {
  const GameNewsState& news = GameNewsNow();
  bool prompt = news.waiting && news.wait == GameWait::TextPrompt;
  if (prompt != promptOpen) {
    promptOpen = prompt;
    // What was typed after the Enter that closed the prompt is nobody's.
    typed.clear();
    ovatium_web_prompt(prompt);
  }
  if (news.playing != boardGame) {
    boardGame = news.playing;
    ovatium_web_playing(boardGame);
  }
}

}   // namespace

// A character from the page's text field: printable, Backspace (8) or Enter (13), as the
// keyboard sends them.
extern "C" EMSCRIPTEN_KEEPALIVE void ovatium_web_typed(int character) {
  if (!started || !promptOpen) return;
  typed.push_back(static_cast<uint8_t>(character));
  FeedTyped();
  ovatium_web_wake();
}

namespace {

// Between waits the browser shows nothing anyway; a frame drawn more often than the
// display shows them is wasted.
void Present(bool force) {
  if (!started || !presented.Dirty()) return;
  if (!force && Now() - lastPresentMs < FramePeriodMs) return;
  ShowFrame();
}

void UpdateCursor() {
  bool want = mouseOn && MousePointerVisible();
  if (want != cursorShown) {
    ovatium_web_cursor(want);
    cursorShown = want;
  }
}

// A place in the page's window, in CSS pixels, as a screen pixel through where the
// canvas is and its scale.
void MouseAt(double clientX, double clientY) {
  double r[4];   // left, top, width, height
  ovatium_web_canvas_rect(r);
  if (r[2] <= 0 || r[3] <= 0) return;
  MouseMovedTo(int(std::floor((clientX - r[0]) * ScreenWidth / r[2])),
               int(std::floor((clientY - r[1]) * ScreenHeight / r[3])));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  MouseAt(e->clientX, e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    if (button >= 0) MouseButtonEvent(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  }
  ovatium_web_wake();
  // A press on the canvas is the game's (no text selection, no menu); a move is not.
  return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

// A tap is a left click where it lands; a finger that moves drags the pointer along.
// Without a mouse it is the keypad's left button (0, Ins), a click at the game's own
// arrow, so that a wait for any key ends with a tap too. While a text prompt is open a
// tap only brings up the phone's keyboard (the page does): a click kept meanwhile
// would act on the screen after the prompt.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (promptOpen) return EM_TRUE;
  if (!mouseOn) {
    uint8_t character, scan;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && KeypadCodes(KeypadKey::K0, false, character, scan)) {
      KeyboardPush(character, scan);
      ovatium_web_wake();
    }
    return EM_TRUE;
  }
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    MouseAt(t.clientX, t.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) MouseButtonEvent(0, true);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) MouseButtonEvent(0, false);
    break;   // one finger is the mouse
  }
  ovatium_web_wake();
  return EM_TRUE;   // no mouse events made up from it, no scrolling or zooming
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  WebKeyPress press{e->key, e->code, e->shiftKey != 0, e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0};
  uint8_t character, scan;
  switch (TranslateWebKey(press, character, scan)) {
    case WebKey::Game:
      // As in the window: a key that finds the buffer full is dropped, a held key's
      // repeat unless the buffer is empty.
      KeyboardPush(character, scan, e->repeat != 0);
      ovatium_web_wake();
      return EM_TRUE;   // the game's key: the browser does nothing else with it
    case WebKey::ToggleFullscreen:
      if (!e->repeat) ovatium_web_toggle_fullscreen();
      return EM_TRUE;
    case WebKey::None: break;
  }
  return EM_FALSE;
}

// sbfmdrv.com: a page runs no child programs, so the driver program's check is made
// here, with its own words: the driver can be installed when there is a sound output.
int DriverProgram(const std::string&) {
  if (AudioAvailable()) {
    std::puts(audioSetting == "device" ? "SBFMDRV: FM driver installed on the sound device."
                                       : "SBFMDRV: FM driver installed, music recorded with the sound.");
    return 0;
  }
  if (audioSetting == "none") {
    std::puts("SBFMDRV: no sound output (OVATIUM_AUDIO=none), FM driver not installed.");
  } else {
    std::puts("SBFMDRV: no sound device (this browser offers no Web Audio), FM driver not installed.");
  }
  return 1;
}

bool Start(const HostSettings& settings, std::string&) {
  mouseOn = settings.mouse;
  audioSetting = settings.audio;
  virtualTimeOfDay = settings.clockGiven;
  clockStart = settings.clockStartOfDay;
  virtualMs = 0;
  if (mouseOn) {
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    // A button let go off the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
  }
  emscripten_set_touchstart_callback(Canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(Canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(Canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(Canvas, nullptr, EM_TRUE, OnTouch);
  promptOpen = boardGame = false;
  typed.clear();
  GameNewsListen(OnGameNews);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  static bool registered = false;
  if (!registered) {
    registered = true;
    AddBuiltInProgram("sbfmdrv.com", DriverProgram);
  }
  ResizeFrame(frame, ScreenWidth, ScreenHeight);
  cursorShown = true;
  ovatium_web_cursor(1);
  UpdateCursor();
  presented.stale = true;
  started = true;
  return true;
}

void Pump() {
  // Events come by the callbacks, whenever the program waits; here the pointer's look,
  // the typed text and a recording catch up.
  FeedTyped();
  UpdateCursor();
  Present(false);
  AudioAdvanceTo(static_cast<uint64_t>(Now()));
}

void Idle() {
  FeedTyped();
  UpdateCursor();
  Present(true);
  // Typed text still waiting for room is fed as soon as the game has read some.
  ovatium_web_wait(typed.empty() ? IdleWakeMs : 1);
  UpdateCursor();
}

void Sleep(unsigned milliseconds) {
  virtualMs += milliseconds;
  double deadline = Now() + milliseconds;
  for (;;) {
    UpdateCursor();
    Present(true);
    double left = deadline - Now();
    if (left <= 0) break;
    ovatium_web_wait(static_cast<int>(std::ceil(left)));
  }
}

void PresentIfDue() { Present(false); }

uint64_t Milliseconds() { return static_cast<uint64_t>(Now()); }

uint64_t TimeOfDay() { return virtualTimeOfDay ? clockStart + virtualMs++ : HostWallTimeOfDay(); }

void Warp(int, int) {}   // a page cannot move the system's pointer

void Shutdown() {
  if (!started) return;
  started = false;
  GameNewsForget(OnGameNews);
  if (promptOpen) ovatium_web_prompt(0);
  if (boardGame) ovatium_web_playing(0);
  promptOpen = boardGame = false;
  emscripten_html5_remove_all_event_listeners();
  ovatium_web_cursor(1);
}

}   // namespace

const HostBackend WebBackend = {
    "web", "device", Start, Pump, Idle, Sleep, PresentIfDue, Milliseconds, TimeOfDay, Warp, Shutdown,
};
