// SPDX-License-Identifier: GPL-2.0-or-later
// What the devices ask of the host, whichever backend runs (platform-internal): events
// pumped on every poll, a wait when the program finds nothing, the run's clock.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/backend.h"

// From now on the host runs on this backend with these settings (HostStart).
void HostUse(const HostBackend& backend, const HostSettings& settings);

// From now on the signals that ask a program to end (a closed terminal's SIGHUP, Ctrl+C's
// SIGINT, Ctrl+\\'s SIGQUIT, SIGTERM) end the game as closing its window does: the next
// host call finds the request and halts with exit code 0, through the exit steps.
void HostCatchEndingSignals();
bool HostEndRequested();   // one came: a backend's wait returns at once

// A run-time setting that fails while the game runs (a recording or a snapshot that
// cannot be written): its line is said, the game plays on, and the run ends with exit
// code 2 where it would have ended with 0 or 3, so a check cannot pass without it.
void HostSettingFailed(const std::string& line);

// Handles pending events (keys, mouse, close, resize) without waiting.
void HostPump();
// The program polled for input and found nothing of what it asked for: present the
// screen, then sleep until an event or timer (window) or carry out the script's next
// lines up to its next input line (headless; past its end the run ends with code 3).
void HostIdle();
// What the program polled for and did not find. The host waits (or advances the
// script) only when the program repeats a poll it already made since the last wait
// or since the last poll that found something: a poll cycle that asks the keyboard,
// then the buttons, waits once per cycle, and a script's `snap` sees the screen only
// once the program has handled everything before it.
enum class HostPoll { Key, Press0, Press1, Release0, Release1 };
void HostIdle(HostPoll kind);
void HostInputFound();   // a poll found input: the next poll starts afresh
// The program waits for the given time: present, then sleep (window) or advance the
// virtual clock (headless).
void HostSleep(unsigned milliseconds);
void HostPresent();    // shows the screen if it changed since the last time
void HostShutdown();   // closes the window
// Milliseconds on the run's clock (virtual headless) without pumping events.
uint64_t HostNowMilliseconds();
// The time of day in milliseconds after midnight (may pass 24 hours): real in a
// window; headless the virtual clock, which every read moves on by a millisecond.
uint64_t HostTimeOfDay();
// The system's local time of day in milliseconds after midnight, for the backends that
// keep a real clock.
uint64_t HostWallTimeOfDay();
// The mouse driver moved its pointer (reset, function 4): the window moves the real one.
void HostWarpPointer(int x, int y);
bool HostMouseEnabled();   // OVATIUM_MOUSE is not "off"
