// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device through SDL: its audio thread calls for buffers of samples.
#include <SDL.h>

#include "platform/host/quiet_stderr.h"
#include "platform/host/sound_device.h"

namespace {

SDL_AudioDeviceID device = 0;
SoundFill fillSamples = nullptr;
std::string lastError;

void Callback(void*, Uint8* stream, int length) {
  fillSamples(reinterpret_cast<int16_t*>(stream), length / 2);
}

}   // namespace

bool SoundDeviceOpen(int sampleRate, int bufferFrames, SoundFill fill) {
  SDL_SetHint(SDL_HINT_APP_NAME, "Ovatium");   // how the sound server lists us
  QuietStandardError quiet;                    // the host says it once if this fails
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    lastError = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want, have;
  SDL_zero(want);
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = Callback;
  fillSamples = fill;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);   // SDL converts to what the card takes
  if (device == 0) {
    lastError = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SoundDeviceClose() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);   // waits for a callback under way
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundDeviceError() { return lastError; }

void SoundDeviceWake() {}   // SDL's device plays on through silence
