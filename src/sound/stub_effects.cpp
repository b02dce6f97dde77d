// Stand-in until the speaker effects are written: silent.
#include "sound/effects.h"
void Tone(uint16_t, uint16_t) {}
void StepChime() {}
void DieTick() {}
void CorrectChime() {}
void WrongBuzz() {}
void Fanfare() {}
