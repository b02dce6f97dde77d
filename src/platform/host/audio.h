// SPDX-License-Identifier: GPL-2.0-or-later
// The one audio output, shared by the speaker and the FM driver (platform-internal).
#pragma once
#include <cstdint>
#include <string>

constexpr int AudioSampleRate = 49716;   // the OPL2's own rate; the speaker follows it

// Opens the output the settings ask for: "device" (the build's sound device, see
// sound_device.h), "none", "wav:PATH". The output closes by itself when the program ends.
bool AudioOpen(const std::string& setting);
void AudioClose();
bool AudioAvailable();   // an output is open (device or WAV)
// Serialises the game thread's changes against the sound device's fills.
void AudioLock();
void AudioUnlock();
// The run's clock has moved on to this many milliseconds; the WAV recording renders up
// to it. Each backend calls it as its clock moves.
void AudioAdvanceTo(uint64_t milliseconds);
// The speaker voice (speaker.cpp) sets its frequency through this, at the current time.
void AudioSetSpeaker(unsigned hertz);
// Nothing sounds and nothing is due: no voice, the speaker off and quiet, no switch
// waiting. Until a voice comes or the speaker switches, the mix is silence.
bool AudioSilent();
// The WAV recording's length so far, in sample frames.
uint64_t AudioRecordedFrames();

// A voice adds its next frames to out (mono, signed 16-bit, at sampleRate), moving on by
// that much time. The FM chip is one: added while its driver is resident.
using AudioVoice = void (*)(int16_t* out, int frames, int sampleRate);
void AudioAddVoice(AudioVoice voice);
void AudioRemoveVoice(AudioVoice voice);
