// SPDX-License-Identifier: GPL-2.0-or-later
// Background songs through the resident FM-music driver.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "base/text.h"

namespace sound {

extern bool MusicEnabled;

// The player's choice at start-up; ask puts the question (start-up hands it YesNoDialog).
using MusicQuestionProc = bool (*)(int16_t x, int16_t y, const std::string& message);
void MusicOptIn(MusicQuestionProc ask);
void StartSong(int n);
void KeepSongPlaying();
void StopSong();
[[noreturn]] void MusicFailure();

// The driver layer and the module's state, open to the tests.
struct CmfSong {
  base::Text<255> name;
  uint8_t* block = nullptr;   // the whole file, in a block outside the heap
  uint32_t size = 0;          // the file's size in bytes
};

extern base::Text<255> DriverPath;
extern uint16_t MusicError;
extern uint8_t DriverInterrupt;
extern bool DriverFound;
extern std::atomic<uint8_t> PlayStatus;
extern CmfSong CurrentSong;

void MusicInit();
void MusicExit();
bool DetectDriver();
bool LoadSong(const std::string& name);
bool PlaySong();
void FreeSong();
bool FileExists(const std::string& name);
// Where MusicOptIn looks for the driver program: the first match, or empty.
std::string FindDriverProgram();

}   // namespace sound
