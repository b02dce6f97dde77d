// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker: a square wave at a frequency, or silence.
#pragma once
#include <cstdint>
#include <vector>

void Sound(unsigned hertz);
void NoSound();

// For tests: every switch of the speaker with its time on the clock (clock.h).
struct SpeakerEvent {
  uint64_t atMs;
  unsigned hertz;   // 0 = off
};
void SpeakerStartLog();
std::vector<SpeakerEvent> SpeakerTakeLog();
