// Background songs through the resident FM-music driver.
#pragma once

extern bool MusicEnabled;

void MusicOptIn();
void StartSong(int n);
void KeepSongPlaying();
void StopSong();
