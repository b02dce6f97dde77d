// Stand-in until the music module is written: no music.
#include "sound/music.h"
bool MusicEnabled = false;
void MusicOptIn() {}
void StartSong(int) {}
void KeepSongPlaying() {}
void StopSong() {}
