// SPDX-License-Identifier: GPL-2.0-or-later
// AdPlug's own CMF player, kept beside ours as an independent reader of the songs: the
// tests compare song lengths with it, the benchmark its speed (platform-internal).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fm/opl_chip.h"

// The song's length in seconds as AdPlug's player counts it; false if it cannot read it.
bool ReferenceSongLength(const std::string& path, double& seconds);
// Plays the song once through AdPlug's player on the given core at sampleRate; the
// samples go to out (mono) when it is given. Returns the seconds of song played.
double ReferenceRender(const std::string& path, OplCore core, int sampleRate, std::vector<int16_t>* out);
