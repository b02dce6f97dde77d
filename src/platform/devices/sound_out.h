// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's one sound output, which the speaker and the FM chip play into
// (platform-internal). The devices' side owns this interface; the host's mixer
// (host/audio.cpp) fills it in and takes the sound to a device or a WAV file.
#pragma once
#include <cstdint>

constexpr int AudioSampleRate = 49716;   // the OPL2's own rate; the speaker follows it

bool AudioAvailable();   // an output is open (device or WAV)
// Serialises the game thread's changes against the sound device's fills.
void AudioLock();
void AudioUnlock();
// The speaker voice (speaker.cpp) sets its frequency through this, at the current time.
void AudioSetSpeaker(unsigned hertz);

// A voice adds its next frames to out (mono, signed 16-bit, at sampleRate), moving on by
// that much time, and says whether it may sound on (false: it stays silent until
// AudioWake). The FM chip is one: added while its driver is resident, silent once its
// song has ended.
using AudioVoice = bool (*)(int16_t* out, int frames, int sampleRate);
void AudioAddVoice(AudioVoice voice);
void AudioRemoveVoice(AudioVoice voice);
// A voice that said it was silent sounds again (a song starts).
void AudioWake();
