// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer.
#pragma once
#include <cstdint>

// True when a key is waiting. Finding none lets the host catch up with input.
bool KeyPressed();
// Takes one character, waiting for it. A key without a character gives 0 first
// and its scan code on the next call.
uint8_t ReadKey();
// Puts a key into the buffer as the keyboard would: a character code, or 0 and a
// scan code for an extended key. The hosts and the tests feed keys through it. False,
// and the key is dropped, when the buffer already holds its KeyboardCapacity keys.
// A held key's repeat goes in only while no key waits: a key held on a slow screen goes
// as fast as the screen takes it, and stops soon after it is let go.
constexpr unsigned KeyboardCapacity = 15;
bool KeyboardPush(uint8_t character, uint8_t scanCode = 0, bool repeat = false);
void KeyboardClear();

// Scan codes of the extended keys.
constexpr uint8_t ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77, ScanEnd = 79,
                  ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83, ScanF1 = 59, ScanF10 = 68,
                  ScanF11 = 133, ScanF12 = 134;
