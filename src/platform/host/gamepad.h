// SPDX-License-Identifier: GPL-2.0-or-later
// A game controller as a second hand on the mouse (platform-internal, window backend):
// any controller SDL knows as a game controller moves the mouse driver's pointer with
// its left stick and its d-pad; A is the left button, B the right. Controllers may come
// and go while the game runs.
#pragma once
#include <cstdint>

union SDL_Event;

// SDL's game-controller subsystem, and every controller already plugged in.
bool GamepadOpen();
// Reads the controllers and finds those plugged in or out; their news comes as events.
// SDL would otherwise read them a thousand times a second while the game sleeps: the
// window calls this on every pump, and wakes once a display frame while a controller is
// plugged in (GamepadPlugged), twice a second otherwise.
void GamepadPoll();
bool GamepadPlugged();
// A controller event (added, removed, button); true when it moved the pointer. Other
// events are left alone.
bool GamepadEvent(const SDL_Event& event);
// Moves the pointer for the time since the last call (milliseconds of the run's clock);
// true when it moved.
bool GamepadAdvance(uint64_t nowMs);
void GamepadClose();

// Pixels a second for a stick pushed `deflection` (0 at the edge of its rest, 1 at the
// rim) for `heldMs`: slow at first and for small pushes, so that a button is easy to
// land on, and faster the longer the stick is held.
double GamepadStickSpeed(double deflection, double heldMs);
// Pixels one press of the d-pad moves the pointer.
constexpr int GamepadDpadStep = 8;
