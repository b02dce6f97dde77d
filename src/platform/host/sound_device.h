// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device of this build (sdl_sound.cpp; the web page has its own): it plays
// mono signed 16-bit samples and asks the mixer for them as it goes. Used when
// OVATIUM_AUDIO is "device", whichever backend shows the screen.
#pragma once
#include <cstdint>
#include <string>

// Fills out with the next frames; called on the device's own thread.
using SoundFill = void (*)(int16_t* out, int frames);

// Opens the device at sampleRate with buffers of about bufferFrames and starts it;
// false when there is none. Close waits for a fill under way.
bool SoundDeviceOpen(int sampleRate, int bufferFrames, SoundFill fill);
void SoundDeviceClose();
// Why the last open failed, in the sound library's words (desktop only).
std::string SoundDeviceError();
// Sound may start now (a voice came, the speaker switched): a device that rests while
// the mix is silent (AudioSilent) plays on. The mixer calls it; SDL's never rests.
void SoundDeviceWake();
