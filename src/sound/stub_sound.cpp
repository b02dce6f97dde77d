// Stand-in until the sound module is written: no music, silent effects.
#include "sound/effects.h"
#include "sound/music.h"
bool MusicEnabled = false;
void MusicOptIn() {}
void StartSong(int) {}
void KeepSongPlaying() {}
void StopSong() {}
void Tone(uint16_t, uint16_t) {}
void StepChime() {}
void DieTick() {}
void CorrectChime() {}
void WrongBuzz() {}
void Fanfare() {}
