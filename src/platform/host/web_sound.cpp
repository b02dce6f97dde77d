// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's sound device: WebAudio plays the blocks (web.js), through an
// AudioWorklet on the browser's audio thread where the page may have one, else a
// ScriptProcessorNode; either way each block is mixed on the page's own thread, between
// the program's waits. The blocks are larger than a desktop device's: the page draws and
// runs the program on the same thread, a block must outlast that, and the browser's
// audio threads cost less the less often they wake.
// While the mix stays silent the device rests, since a running audio context costs the
// tab a few per cent of a core for nothing.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/sound_device.h"

extern "C" {
int ovatium_web_audio_open(int rate, int mostFrames, int16_t* buffer);
void ovatium_web_audio_wake();
void ovatium_web_audio_close();
}

namespace {

// The page mixes a block as long as the browser's device buffer (web.js); no browser
// takes a longer one than this, 165 ms at the mixer's rate.
constexpr int MostBlockFrames = 8192;
SoundFill fillSamples = nullptr;
std::vector<int16_t> block;
int rate = 0;
int silentFrames = 0;

}   // namespace

// A block for the page; true once the mix has had nothing to play and played nothing
// (a song's last notes faded) for half a second, when the device may rest until
// SoundDeviceWake.
extern "C" EMSCRIPTEN_KEEPALIVE int ovatium_web_sound_fill(int16_t* out, int frames) {
  if (!fillSamples) return 1;
  fillSamples(out, frames);
  bool quiet = AudioSilent() && std::all_of(out, out + frames, [](int16_t s) { return s == 0; });
  silentFrames = quiet ? silentFrames + frames : 0;
  return silentFrames >= rate / 2;
}

bool SoundDeviceOpen(int sampleRate, int, SoundFill fill) {
  block.assign(MostBlockFrames, 0);
  fillSamples = fill;
  rate = sampleRate;
  silentFrames = 0;
  if (ovatium_web_audio_open(sampleRate, MostBlockFrames, block.data())) return true;
  fillSamples = nullptr;
  return false;
}

void SoundDeviceClose() {
  ovatium_web_audio_close();
  fillSamples = nullptr;
}

void SoundDeviceWake() {
  silentFrames = 0;
  ovatium_web_audio_wake();
}
