// SPDX-License-Identifier: GPL-2.0-or-later
// The pointer under a game controller. The stick's position is read, not its events:
// SDL reports a stick only when it changes, and a held stick must keep the pointer
// going. Movement goes through the mouse driver like a mouse's, a fraction of a pixel
// at a time, so that a slow push still moves.
#include "platform/host/gamepad.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

// Of the stick's 32767: a stick at rest never quite centres, and must not drift.
constexpr double DeadZone = 8000;
constexpr double TopSpeed = 640;     // pixels a second, the screen's width
constexpr double StartShare = 0.3;   // of the top speed, as the stick leaves its rest
constexpr double RampMs = 700;       // from then to the top speed
// A late frame (a busy machine, a long draw) moves no further than this much time.
constexpr uint64_t LongestStepMs = 50;

struct Controller {
  SDL_GameController* device;
  SDL_JoystickID id;
};
std::vector<Controller> controllers;
bool opened = false;

// The stick's course: how long it has been out of its rest, and the part of a pixel
// the pointer has gone beyond the position it was given.
bool stickOut = false;
uint64_t stickSince = 0, lastAdvance = 0;
double fractionX = 0, fractionY = 0;
int movedToX = -1, movedToY = -1;

Controller* Find(SDL_JoystickID id) {
  for (Controller& c : controllers)
    if (c.id == id) return &c;
  return nullptr;
}

void Add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;   // seen at the start already
  if (SDL_GameController* device = SDL_GameControllerOpen(deviceIndex))
    controllers.push_back({device, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device))});
}

// SDL lets go of a pulled controller's buttons before it says the controller is gone.
void Remove(SDL_JoystickID id) {
  Controller* c = Find(id);
  if (!c) return;
  SDL_GameControllerClose(c->device);
  controllers.erase(controllers.begin() + (c - controllers.data()));
}

// The left stick of all controllers together, each axis -1..1 past the rest.
void Stick(double& dx, double& dy) {
  double x = 0, y = 0;
  for (const Controller& c : controllers) {
    x += SDL_GameControllerGetAxis(c.device, SDL_CONTROLLER_AXIS_LEFTX);
    y += SDL_GameControllerGetAxis(c.device, SDL_CONTROLLER_AXIS_LEFTY);
  }
  double length = std::hypot(x, y);
  if (length <= DeadZone) {
    dx = dy = 0;
    return;
  }
  // The rest is round, and the push is measured from its edge, so that speed starts
  // at nothing whatever the direction.
  double push = std::fmin((length - DeadZone) / (32767 - DeadZone), 1.0);
  dx = x / length * push;
  dy = y / length * push;
}

bool MoveBy(double dx, double dy) {
  int x, y;
  MousePosition(x, y);
  // The fraction is kept only while nothing else moved the pointer.
  if (x != movedToX || y != movedToY) fractionX = fractionY = 0;
  double fx = x + fractionX + dx, fy = y + fractionY + dy;
  fx = std::fmin(std::fmax(fx, 0), ScreenWidth - 1);
  fy = std::fmin(std::fmax(fy, 0), ScreenHeight - 1);
  int nx = int(std::floor(fx)), ny = int(std::floor(fy));
  fractionX = fx - nx;
  fractionY = fy - ny;
  MouseMovedTo(nx, ny);
  MousePosition(movedToX, movedToY);
  return movedToX != x || movedToY != y;
}

bool Button(const SDL_ControllerButtonEvent& b, bool down) {
  switch (b.button) {
    case SDL_CONTROLLER_BUTTON_A: MouseButtonEvent(0, down); return false;
    case SDL_CONTROLLER_BUTTON_B: MouseButtonEvent(1, down); return false;
    default: break;
  }
  if (!down) return false;
  switch (b.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MoveBy(-GamepadDpadStep, 0);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MoveBy(GamepadDpadStep, 0);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MoveBy(0, -GamepadDpadStep);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MoveBy(0, GamepadDpadStep);
    default: return false;
  }
}

}   // namespace

double GamepadStickSpeed(double deflection, double heldMs) {
  if (deflection <= 0) return 0;
  deflection = std::fmin(deflection, 1.0);
  double share = StartShare + (1 - StartShare) * std::fmin(std::fmax(heldMs, 0) / RampMs, 1.0);
  // Squared: half a push is a quarter of the speed, for fine aiming.
  return TopSpeed * deflection * deflection * share;
}

bool GamepadOpen() {
  if (!opened) {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    opened = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
  return true;
}

void GamepadPoll() {
  if (opened) SDL_GameControllerUpdate();
}

bool GamepadPlugged() { return !controllers.empty(); }

bool GamepadEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which); return false;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); return false;
    case SDL_CONTROLLERBUTTONDOWN: return Button(e.cbutton, true);
    case SDL_CONTROLLERBUTTONUP: return Button(e.cbutton, false);
    default: return false;
  }
}

bool GamepadAdvance(uint64_t nowMs) {
  double dx, dy;
  Stick(dx, dy);
  uint64_t elapsed = nowMs > lastAdvance ? nowMs - lastAdvance : 0;
  lastAdvance = nowMs;
  if (dx == 0 && dy == 0) {
    stickOut = false;
    return false;
  }
  if (!stickOut) {
    // The first look at a pushed stick starts its course; the time before it was rest.
    stickOut = true;
    stickSince = nowMs;
    return false;
  }
  if (elapsed > LongestStepMs) elapsed = LongestStepMs;
  double push = std::hypot(dx, dy);
  double pixels = GamepadStickSpeed(push, double(nowMs - stickSince)) * elapsed / 1000.0;
  return MoveBy(dx / push * pixels, dy / push * pixels);
}

void GamepadClose() {
  for (Controller& c : controllers) SDL_GameControllerClose(c.device);
  controllers.clear();
  stickOut = false;
  if (opened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  opened = false;
}
