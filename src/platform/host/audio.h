// SPDX-License-Identifier: GPL-2.0-or-later
// The mixer: the one audio output, which the speaker and the FM driver play into
// (devices/sound_out.h), opened and closed by the host (platform-internal).
#pragma once
#include <cstdint>
#include <string>

#include "platform/devices/sound_out.h"

// Opens the output the settings ask for: "device" (the build's sound device, see
// sound_device.h), "none", "wav:PATH". The output closes by itself when the program ends.
// A recording that cannot be opened gives why (the system's reason) in why.
bool AudioOpen(const std::string& setting, std::string* why = nullptr);
void AudioClose();
// The run's clock has moved on to this many milliseconds; the WAV recording renders up
// to it. Each backend calls it as its clock moves.
void AudioAdvanceTo(uint64_t milliseconds);
// Nothing is due to sound: no voice that may sound on (none, or its song has ended),
// the speaker off and quiet, no switch waiting. Until a voice comes or wakes, or the
// speaker switches, the mix is silence or a release that fades.
bool AudioSilent();
// The WAV recording's length so far, in sample frames.
uint64_t AudioRecordedFrames();
