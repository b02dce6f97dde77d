// SPDX-License-Identifier: GPL-2.0-or-later
// What the machine's devices ask of the host they run on (platform-internal): events
// pumped on every poll, a wait when the program finds nothing, the run's clock. The
// devices own this interface and the host (host/services.cpp) fills it in, so the
// includes run one way: the host knows the devices, the devices know only this.
#pragma once
#include <cstdint>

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
// Milliseconds on the run's clock (virtual headless) without pumping events.
uint64_t HostNowMilliseconds();
// The time of day in milliseconds after midnight (may pass 24 hours): real in a
// window; headless the virtual clock, which every read moves on by a millisecond.
uint64_t HostTimeOfDay();
// The mouse driver moved its pointer (reset, function 4): the window moves the real one.
void HostWarpPointer(int x, int y);
