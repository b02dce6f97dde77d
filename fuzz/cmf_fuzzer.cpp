// SPDX-License-Identifier: GPL-2.0-or-later
// The song loader and the FM driver on any file: the music module loads it as the game
// loads a song, hands it to the driver (clock rate, instruments, play) and the driver
// plays half a second of it, the song restarted whenever it ends, as the game's loops
// do. Neither may read outside the song's block nor stop playing what it can play.
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/fm.h"
#include "platform/fm/resident.h"
#include "platform/host/audio.h"
#include "sound/music.h"

namespace {

// Every event of the song's first half second runs as the game would run it, tick by
// tick: the driver runs every timer tick that falls in a sample, however few samples
// there are. The chip, which is AdPlug's and not ours, is rendered at 250 samples a
// second, where its sound took nine tenths of each run for no coverage at all; its
// envelopes still cost the same for each second of song at any rate this low, so it plays
// for half a second, not one and a half. A song reaches as far in that time as its
// clock takes it: the fuzzer finds the fast clocks (up to 65535 ticks a second) and
// with them every event of a song.
constexpr int RenderRate = 250;
constexpr int RenderMs = 500;
constexpr int Chunk = RenderRate / 50;   // one audio callback's worth, 20 ms

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartHeadlessHost();
  // The driver installs only where its chip can be heard: a recording nobody keeps.
  if (!AudioOpen("wav:/dev/null") || FmDriverInstall() == 0) std::abort();
  sound::MusicInit();
  if (!sound::DriverFound) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_support::HoldInput("/tmp/ovatium-fuzz/fuzz.cmf", data, size);
  if (!sound::LoadSong(file)) {
    sound::StopSong();   // the block of a file that is no song is returned all the same
    return 0;
  }
  FmRegisters transpose;
  transpose.bx = 5;
  CallFmInterrupt(sound::DriverInterrupt, transpose);
  if (!sound::PlaySong()) {
    sound::StopSong();
    return 0;
  }
  static std::vector<int16_t> out(Chunk);
  for (int done = 0; done < RenderRate * RenderMs / 1000; done += Chunk) {
    AudioLock();
    FmRender(out.data(), Chunk, RenderRate);
    AudioUnlock();
    sound::KeepSongPlaying();
  }
  sound::StopSong();
  return 0;
}
