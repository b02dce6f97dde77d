// SPDX-License-Identifier: GPL-2.0-or-later
// The driver installer's check: the run's own settings decide the sound output, and the
// sound device is opened for a moment exactly as the game's mixer opens it.
#include "platform/driver_installer.h"

#include <cstdio>
#include <string>

#include "platform/host/audio.h"
#include "platform/host/settings.h"
#include "platform/host/sound_device.h"

namespace {

void Silence(int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) out[i] = 0;
}

}   // namespace

int RunDriverInstaller() {
  HostSettings settings;
  std::string reason;
  if (!HostReadSettings(settings, reason)) {
    std::printf("SBFMDRV: %s, FM driver not installed.\n", reason.c_str());
    return 1;
  }
  if (settings.audio == "none") {
    std::puts("SBFMDRV: no sound output (OVATIUM_AUDIO=none), FM driver not installed.");
    return 1;
  }
  if (settings.audio != "device") {   // a recording always has room for the music
    std::puts("SBFMDRV: FM driver installed, music recorded with the sound.");
    return 0;
  }
  if (!SoundDeviceOpen(AudioSampleRate, 512, Silence)) {
    std::printf("SBFMDRV: no sound device (%s), FM driver not installed.\n", SoundDeviceError().c_str());
    return 1;
  }
  SoundDeviceClose();
  std::puts("SBFMDRV: FM driver installed on the sound device.");
  return 0;
}
