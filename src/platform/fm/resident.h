// SPDX-License-Identifier: GPL-2.0-or-later
// The FM driver as a resident program: what its driver program leaves behind, and the
// chip's voice in the audio mix (FM-internal; the tests reach in here too).
#pragma once
#include <cstdint>

// The driver program's side: installs the driver in the first free vector when the
// audio output can be opened. Returns the vector, or 0 when it could not install.
// "sbfmdrv.com" ending with code 0 does this (a resident program, dos.h).
uint8_t FmDriverInstall();
void FmDriverRemove();   // for tests: as after a restart of the machine
bool FmDriverInstalled();
// For tests: how many calls reached the installed driver since it was installed.
unsigned FmDriverCallCount();

// The audio side: adds the chip's output for the next frames to out (mono, signed 16-bit,
// at sampleRate), advancing the song by that much time. The installed driver is one of
// the mixer's voices.
bool FmRender(int16_t* out, int frames, int sampleRate);
