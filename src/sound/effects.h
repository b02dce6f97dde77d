// SPDX-License-Identifier: GPL-2.0-or-later
// Short tunes on the PC speaker. Callers check the game's sound option; these do not.
#pragma once
#include <cstdint>

namespace sound {

void Tone(uint16_t frequency, uint16_t milliseconds);
void StepChime();
void DieTick();
void CorrectChime();
void WrongBuzz();
void Fanfare();

}   // namespace sound
