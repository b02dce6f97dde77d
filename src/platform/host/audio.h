// The one audio output, shared by the speaker and the FM driver (platform-internal).
#pragma once
#include <cstdint>
#include <string>

constexpr int AudioSampleRate = 49716;   // the OPL2's own rate; the speaker follows it

// Opens the output the settings ask for: "device" (SDL), "none", "wav:PATH".
bool AudioOpen(const std::string& setting);
void AudioClose();
bool AudioAvailable();               // an output is open (device or WAV)
// Serialises the game thread's changes against the audio callback.
void AudioLock();
void AudioUnlock();
// Headless: virtual time has moved on to this many milliseconds; the WAV recording
// renders up to it.
void AudioAdvanceTo(uint64_t milliseconds);
// The speaker voice (speaker.cpp) sets its frequency through this, at the current time.
void AudioSetSpeaker(unsigned hertz);
