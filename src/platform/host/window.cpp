// SPDX-License-Identifier: GPL-2.0-or-later
// The window host: SDL video and input. The screen is presented when it changed, at
// most once a display frame and always before the program waits; waiting sleeps in
// SDL until an event arrives, so an idle screen costs next to nothing. A present sends
// the window only the rows that changed (window_frame.h), through the window's own
// surface: a turn of the board game changes a few dozen rows, and a screen that was
// redrawn the same as before sends nothing.
#include "platform/host/window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/host/audio.h"
#include "platform/host/gamepad.h"
#include "platform/host/presented.h"
#include "platform/host/quiet_stderr.h"
#include "platform/host/services.h"
#include "platform/host/snapshot.h"
#include "platform/host/watchdog.h"
#include "platform/host/window_frame.h"
#include "platform/host/window_icon.h"
#include "platform/host/window_keys.h"
#include "platform/host/window_x11.h"
#include "platform/system/system.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/host/party.h"
#include "platform/host/party_panel.h"
#include "platform/screen.h"

namespace {

SDL_Window* window = nullptr;
WindowFrame frame;
SDL_Surface* frameSurface = nullptr;   // where the frame is drawn when not in the window's own
std::vector<FrameRect> changedRects;
std::vector<SDL_Rect> sentRects;
bool mouseOn = true;
std::string snapshotFolder = ".";
uint64_t startTicks = 0;

PresentedScreen presented;   // stale: first frame, exposed, resized, full screen toggled
uint64_t lastPresentMs = 0;
unsigned framePeriodMs = 17;

bool cursorShown = true;

constexpr unsigned IdleWakeMs = 500;

void Present(bool force);
void Shutdown();

// Where the 640x480 picture sits in a w x h area: as large as fits, aspect kept, left of
// the party's panel when there is one.
SDL_FRect Letterbox(int w, int h) {
  const FramePlacement p = PlaceFrame(w - PartyPanelWidth(w, h), h);
  return SDL_FRect{float(p.x), float(p.y), float(p.w), float(p.h)};
}

void ShowFrame() {
  const bool everything = presented.stale;
  presented.Take();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    presented.stale = true;   // tried again at the next frame
    return;
  }
  // The frame is drawn straight into the window's surface when that holds 32-bit RGB
  // pixels (as it does on the usual displays), else into pixels of that kind and
  // copied over, converted.
  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
  const int panel = PartyPanelWidth(surface->w, surface->h);
  if (surface->w - panel != frame.width || surface->h != frame.height || direct != !frameSurface) {
    ResizeFrame(frame, surface->w - panel, surface->h);
    if (frameSurface) SDL_FreeSurface(frameSurface);
    frameSurface =
        direct ? nullptr
               : SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!direct && !frameSurface) {
      presented.stale = true;
      return;
    }
  }
  SDL_Surface* target = direct ? surface : frameSurface;
  uint32_t rgb[16];
  for (int i = 0; i < 16; ++i)
    rgb[i] = uint32_t(presented.palette[i * 3]) << 16 | presented.palette[i * 3 + 1] << 8 |
             presented.palette[i * 3 + 2];
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const bool panelDue = panel > 0 && (everything || !frame.drawn || PartyPanelDue());
  UpdateFrame(frame, ScreenPixels(), rgb, everything, static_cast<uint32_t*>(target->pixels),
              target->pitch / 4, changedRects);
  if (panelDue) {
    PartyPanelDraw(static_cast<uint32_t*>(target->pixels) + frame.width, target->pitch / 4, panel,
                   surface->h);
    changedRects.push_back({frame.width, 0, panel, surface->h});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (changedRects.empty()) return;   // the window shows this screen already
  sentRects.clear();
  for (const FrameRect& r : changedRects) {
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (!direct) {
      SDL_Rect to = rect;
      SDL_BlitSurface(frameSurface, &rect, surface, &to);
    }
    sentRects.push_back(rect);
  }
  SDL_UpdateWindowSurfaceRects(window, sentRects.data(), int(sentRects.size()));
  lastPresentMs = WindowMilliseconds();
}

// Window coordinates to screen pixels, through the current scale.
void ToScreen(int wx, int wy, int& x, int& y) {
  int w, h;
  SDL_GetWindowSize(window, &w, &h);
  SDL_FRect r = Letterbox(w, h);
  x = int(std::floor((wx - r.x) * ScreenWidth / r.w));
  y = int(std::floor((wy - r.y) * ScreenHeight / r.h));
}

// The system's pointer onto screen pixel (x, y), in the middle of its square.
void PutSystemPointer(int x, int y) {
  int w, h;
  SDL_GetWindowSize(window, &w, &h);
  SDL_FRect r = Letterbox(w, h);
  SDL_WarpMouseInWindow(window, int(r.x + (x + 0.5) * r.w / ScreenWidth),
                        int(r.y + (y + 0.5) * r.h / ScreenHeight));
}

void UpdateCursor() {
  bool want = mouseOn && MousePointerVisible();
  if (want != cursorShown) {
    SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
    cursorShown = want;
  }
}

// Full screen is the window manager's to give: SDL asks it. Without one (an X display
// with nothing but the game) nobody would answer, and SDL would draw for a screen-sized
// window that never came; the window is then made borderless and as large as the screen
// by our own hand, and put back as it was.
bool ownFullscreen = false;
SDL_Rect windowedPlace;

// What the player sees now: a window manager may have changed it by itself (one that
// keeps F11 for its own full-screen key), without SDL noticing.
bool InFullscreen() {
  if (ownFullscreen) return true;
  XAnswer x = XWindowInFullScreen(window);
  if (x != XAnswer::Unknown) return x == XAnswer::Yes;
  return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
}

void SetOwnFullscreen(bool on) {
  if (on) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
    SDL_GetWindowSize(window, &windowedPlace.w, &windowedPlace.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_RaiseWindow(window);
  } else {
    SDL_SetWindowSize(window, windowedPlace.w, windowedPlace.h);
    SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
    SDL_SetWindowBordered(window, SDL_TRUE);
  }
  ownFullscreen = on;
}

void SetFullscreen(bool on) {
  const bool now = InFullscreen();
  if (on == now) return;
  if (ownFullscreen || (on && XWindowManagerRuns(window) == XAnswer::No)) {
    SetOwnFullscreen(on);
  } else {
    // SDL does nothing when asked for what it believes is so already: after the window
    // manager changed the state by itself, SDL is first told what is.
    const bool believed = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    if (believed != now) SDL_SetWindowFullscreen(window, now ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  presented.stale = true;
}

// F11 and Alt+Enter alike: one state, turned over.
void ToggleFullscreen() { SetFullscreen(!InFullscreen()); }

// The game's icon beside its title, in the task bar and the task switcher.
void SetIcon() {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(WindowIconPixels), WindowIconSize,
                                         WindowIconSize, 32, WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void SnapshotKey() {
  for (int n = 1; n < 1000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ovatium-%03d.png", n);
    std::string path = SystemFileIn(snapshotFolder, name);
    if (SystemKindOf(path) != SystemPathKind::Missing) continue;
    // The player pressed a key and sees nothing happen: the line says where it went.
    std::string reason;
    if (HostWriteSnapshot(path, reason))
      std::fprintf(stderr, "wrote the snapshot %s\n", SnapshotPlace(path).c_str());
    else HostSettingFailed("cannot write the snapshot " + SnapshotPlace(path) + ": " + reason);
    return;
  }
  HostSettingFailed("cannot write a snapshot: " + snapshotFolder +
                    " holds ovatium-001.png to ovatium-999.png");
}

// The text SDL gives right behind a keypad key belongs to that key: taken here.
char KeypadText() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
      next.type != SDL_TEXTINPUT)
    return 0;
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return next.text.text[0] && !next.text.text[1] ? next.text.text[0] : 0;
}

// A key that finds the buffer full is dropped without the PC's beep, which would only
// sound on every repeat of a held key.
bool lastKeyRepeats = false;   // the text SDL gives next belongs to a repeat

void KeyDown(const SDL_Keysym& k, bool repeat) {
  lastKeyRepeats = repeat;
  char text = WindowKeyIsKeypad(k.scancode) ? KeypadText() : 0;
  uint8_t character, scan;
  switch (TranslateWindowKey(k.sym, k.scancode, k.mod, text, character, scan)) {
    case WindowKey::Game: KeyboardPush(character, scan, repeat); break;
    case WindowKey::ToggleFullscreen:
      if (!repeat) ToggleFullscreen();
      break;
    case WindowKey::Snapshot:
      if (!repeat) SnapshotKey();
      break;
    case WindowKey::None: break;
  }
}

void TextInput(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 32 && *p < 127) KeyboardPush(*p, 0, lastKeyRepeats);
  }
  lastKeyRepeats = false;
}

// The system's pointer over the mouse driver's, after a controller moved it. Only while the
// window has the player's attention: the pointer is not taken from another program.
void FollowDriver() {
  if (SDL_GetKeyboardFocus() != window && SDL_GetMouseFocus() != window) return;
  int x, y;
  MousePosition(x, y);
  PutSystemPointer(x, y);
}

// The pointer follows the mouse over the border too, held at the picture's nearest edge.
void MouseAt(int wx, int wy) {
  int x, y;
  ToScreen(wx, wy, x, y);
  MouseMovedTo(x, y);
}

// A press on the black border around the picture reaches nothing, nor does its release.
bool pressOffPicture[3] = {false, false, false};

void MouseButton(int button, bool down, int wx, int wy) {
  int x, y;
  ToScreen(wx, wy, x, y);
  bool onPicture = x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
  MouseAt(wx, wy);
  if (button < 0) return;
  if (down) {
    pressOffPicture[button] = !onPicture;
    if (!onPicture) return;
  } else if (pressOffPicture[button]) {
    pressOffPicture[button] = false;
    return;
  }
  MouseButtonEvent(button, down);
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Halt(0);
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Halt(0);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        presented.stale = true;
      break;
    case SDL_KEYDOWN: KeyDown(e.key.keysym, e.key.repeat != 0); break;
    case SDL_TEXTINPUT: TextInput(e.text.text); break;
    case SDL_MOUSEMOTION:
      if (mouseOn) MouseAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!mouseOn) break;
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
      break;
    }
    default:
      if (GamepadEvent(e)) FollowDriver();
      break;
  }
}

void DrainEvents() {
  GamepadPoll();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (GamepadAdvance(WindowMilliseconds())) FollowDriver();
  PartyPump();
}

// A phone said something: the window's wait for events ends (any thread).
void WakeForPhone() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

// Waits at most timeout ms for an event, and handles all that are there. A plugged-in
// controller is read once a display frame, events or not: SDL does not wake for it.
void WaitEvents(int timeout) {
  if (GamepadPlugged() && timeout > int(framePeriodMs)) timeout = int(framePeriodMs);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) HandleEvent(e);
  DrainEvents();
}

// The X library's own handler for a lost connection prints three lines and calls exit(),
// whose handlers would then tear the window down over the dead connection: that spins or
// crashes. This one says one line and ends at once, the exit steps and the sound output
// closed, the window system left alone.
int DisplayLost(void* /* Display* */) {
  window = nullptr;   // gone with the display: never to be destroyed
  frameSurface = nullptr;
  QuietStandardError::Interrupt();   // lost while SDL was still starting
  std::fprintf(stderr, "lost the connection to the display; the game ends\n");
  HaltNow(1);
}

// It goes in before SDL starts: a display that dies during SDL's first requests would
// otherwise meet the library's own handler, which says its lines on the standard error
// that StartVideo keeps quiet and exits with 1, leaving the player no word.
void CatchLostDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) SystemCatchLostDisplay(DisplayLost);
}

// A signal's request to end wakes the window's wait at once; SDL takes events from any thread.
void WakeForEnd() {
  SDL_Event e = {};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

// Video drivers that show nothing at all: taken only when the user names one.
bool ShowsAPicture(const char* driver) {
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
         std::strcmp(driver, "evdev") != 0;
}

bool StartVideo(std::string& reason) {
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if (named && *named) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    reason = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  // A display the environment names but that cannot be opened is said with its name and
  // why, so that a player (or a test log) can tell a wrong name from a missing server.
  std::string unopened;
  {
    // A driver whose display is not there may say why on standard error (Wayland without
    // its runtime folder): one line of news, said below in our own words.
    QuietStandardError quiet;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const char* driver = SDL_GetVideoDriver(i);
      if (!ShowsAPicture(driver)) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
      const char* display = std::strcmp(driver, "x11") == 0       ? std::getenv("DISPLAY")
                            : std::strcmp(driver, "wayland") == 0 ? std::getenv("WAYLAND_DISPLAY")
                                                                  : nullptr;
      if (display && *display && unopened.empty())
        unopened = std::string(driver) + " display " + display + " (" + SDL_GetError() + ")";
    }
  }
  const char* headless = ": OVATIUM_VIDEO=headless runs the game without one";
  reason = unopened.empty() ? std::string("no display to open the window on") + headless
                            : "cannot open the " + unopened + headless;
  return false;
}

bool Start(const HostSettings& settings, std::string& reason) {
  mouseOn = settings.mouse;
  snapshotFolder = settings.snapshots;
  SDL_SetHint(SDL_HINT_APP_NAME, "Ovatium");
  // A trivia game left waiting at its menu should let the display sleep.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's own surface where the system has one (X11): it sends the rows a frame
  // changed and nothing else, where a surface kept in a texture would upload and draw
  // the whole window for every change. Without one, SDL keeps it in a texture anyway.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  CatchLostDisplay();
  if (!StartVideo(reason)) return false;
  WatchdogSetWake(WakeForEnd);
  startTicks = SDL_GetTicks64();
  int scale = settings.scale;
  SDL_Rect usable;
  if (scale == 0) {
    scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w >= 2 * ScreenWidth + PartyPanelExtraWidth(2) && usable.h >= 2 * ScreenHeight)
      scale = 2;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    framePeriodMs = (1000 + mode.refresh_rate - 1) / mode.refresh_rate;
  // Hidden until it has its icon and, if asked, its full screen: it appears as it stays.
  window = SDL_CreateWindow("Ovatium", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            ScreenWidth * scale + PartyPanelExtraWidth(scale), ScreenHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) {
    reason = std::string("cannot open the window: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth / 2, ScreenHeight / 2);
  SetIcon();
  ownFullscreen = false;
  if (settings.fullscreen) SetFullscreen(true);
  SDL_ShowWindow(window);
  if (!SDL_GetWindowSurface(window)) {
    reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  SystemLeaveOwnConsole();
  cursorShown = true;
  UpdateCursor();
  presented.stale = true;
  // A controller stands in for the mouse; without a mouse driver it has nothing to move.
  // Without controller support the game plays on with mouse and keys.
  if (mouseOn) GamepadOpen();
  PartyWakeWith(WakeForPhone);
  return true;
}

void Pump() {
  if (!window) return;
  DrainEvents();
  UpdateCursor();
  Present(false);
  AudioAdvanceTo(WindowMilliseconds());   // a recording in a window follows the real clock
}

void Present(bool force) {
  if (!window || !(presented.Dirty() || PartyPanelDue())) return;
  if (!force && WindowMilliseconds() - lastPresentMs < framePeriodMs) return;
  ShowFrame();
}

void PresentIfDue() { Present(false); }

void Wait() {
  if (!window) return;
  DrainEvents();
  UpdateCursor();
  Present(true);
  WaitEvents(IdleWakeMs);
  UpdateCursor();
}

void Sleep(unsigned milliseconds) {
  if (!window) return;
  uint64_t deadline = WindowMilliseconds() + milliseconds;
  DrainEvents();
  for (;;) {
    UpdateCursor();
    Present(false);
    uint64_t now = WindowMilliseconds();
    if (now >= deadline || HostEndRequested()) break;
    uint64_t timeout = deadline - now;
    // A changed screen still due for its frame wakes the sleep when the frame comes.
    if (presented.Dirty()) {
      uint64_t due = lastPresentMs + framePeriodMs;
      timeout = due > now ? (due - now < timeout ? due - now : timeout) : 0;
      if (timeout == 0) continue;
    }
    WaitEvents(static_cast<int>(timeout));
  }
}

void Warp(int x, int y) {
  if (!window || SDL_GetMouseFocus() != window) return;
  PutSystemPointer(x, y);
}

void Shutdown() {
  GamepadClose();
  if (frameSurface) SDL_FreeSurface(frameSurface);
  frameSurface = nullptr;
  ResizeFrame(frame, 0, 0);
  if (window) SDL_DestroyWindow(window);
  // SDL itself stays: the process is ending, and unloading its system libraries
  // (the session bus) would only hide what they keep from the leak checker.
  window = nullptr;
}

}   // namespace

const HostBackend WindowBackend = {
    "window",           "device",          Start, Pump,     Wait, Sleep, PresentIfDue,
    WindowMilliseconds, HostWallTimeOfDay, Warp,  Shutdown,
};

uint64_t WindowMilliseconds() { return SDL_GetTicks64() - startTicks; }

uint64_t WindowLastPresentMilliseconds() { return lastPresentMs; }

#if defined(__SANITIZE_ADDRESS__)
#define OVATIUM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVATIUM_LEAK_CHECKED 1
#endif
#endif
#ifdef OVATIUM_LEAK_CHECKED
// The session-bus library that SDL loads keeps a few blocks until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
