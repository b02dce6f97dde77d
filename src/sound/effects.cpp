// SPDX-License-Identifier: GPL-2.0-or-later
// Short tunes on the PC speaker. Each tune runs to its end before it returns and
// leaves the speaker off; the notes within a tune follow each other without a gap.
#include "sound/effects.h"

#include "platform/clock.h"
#include "platform/speaker.h"

namespace sound {

// Leaves the speaker sounding, so the next note starts where this one ends.
void Tone(uint16_t frequency, uint16_t milliseconds) {
  Sound(frequency);
  Delay(milliseconds);
}

void StepChime() {
  Tone(587, 50);
  Tone(698, 50);
  Tone(880, 50);
  NoSound();
}

void DieTick() {
  Tone(554, 50);
  NoSound();
}

// Three short beeps with a pause between them: the pauses are what makes it a chime.
void CorrectChime() {
  Tone(1046, 50);
  NoSound();
  Delay(50);
  Tone(1046, 50);
  NoSound();
  Delay(50);
  Tone(1046, 50);
  NoSound();
}

void WrongBuzz() {
  Tone(130, 350);
  NoSound();
}

void Fanfare() {
  Tone(698, 120);
  Tone(784, 120);
  Tone(880, 120);
  Tone(1046, 300);
  Tone(880, 160);
  Tone(1046, 300);
  NoSound();
}

}   // namespace sound
