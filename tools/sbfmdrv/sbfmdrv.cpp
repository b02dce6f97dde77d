// SPDX-License-Identifier: GPL-2.0-or-later
// sbfmdrv.com: the FM-music driver's installer. The driver needs a sound output to play
// into; this program finds out whether there is one, says so in one line and ends. Its
// exit status tells the game whether to make the driver resident (0) or not.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/quiet_stderr.h"

namespace {

// Opens the sound device for a moment, exactly as the game will, and as quietly.
bool DeviceOpens(std::string& reason) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want, have;
  SDL_zero(want);
  want.freq = 49716;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return true;
}

}   // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
    std::puts("sbfmdrv.com: installs the FM-music driver when a sound output is available.");
    return 0;
  }
  // The same setting the game reads: a recording always has room for the music.
  const char* setting = std::getenv("OVATIUM_AUDIO");
  std::string audio = setting ? setting : "";
  if (audio.empty()) {
    const char* video = std::getenv("OVATIUM_VIDEO");
    audio = video && std::strcmp(video, "headless") == 0 ? "none" : "device";
  }
  if (audio == "none") {
    std::puts("SBFMDRV: no sound output (OVATIUM_AUDIO=none), FM driver not installed.");
    return 1;
  }
  if (audio.rfind("wav:", 0) == 0 && audio.size() > 4) {
    std::puts("SBFMDRV: FM driver installed, music recorded with the sound.");
    return 0;
  }
  if (audio != "device") {
    std::printf("SBFMDRV: unknown sound output \"%s\", FM driver not installed.\n", audio.c_str());
    return 1;
  }
  std::string reason;
  if (!DeviceOpens(reason)) {
    std::printf("SBFMDRV: no sound device (%s), FM driver not installed.\n", reason.c_str());
    return 1;
  }
  std::puts("SBFMDRV: FM driver installed on the sound device.");
  return 0;
}
