// SPDX-License-Identifier: GPL-2.0-or-later
// The song loader and the FM driver on any file: the music module loads it as the game
// loads a song, hands it to the driver (clock rate, instruments, play) and the driver
// plays three seconds of it, the song restarted whenever it ends, as the game's loops
// do. Neither may read outside the song's block nor stop playing what it can play.
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/fm.h"
#include "platform/fm/resident.h"
#include "platform/host/audio.h"
#include "sound/music.h"

namespace {

// Every event of the song's first seconds runs as it would at the chip's own rate; the
// chip itself, which is AdPlug's and not ours, is spared three quarters of its samples.
constexpr int RenderRate = 11025;
constexpr int RenderSeconds = 3;
constexpr int Chunk = RenderRate / 50;   // one audio callback's worth, 20 ms

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::MakeScratchFolder();
  fuzz_support::StartHeadlessHost();
  // The driver installs only where its chip can be heard: a recording nobody keeps.
  if (!AudioOpen("wav:/dev/null") || FmDriverInstall() == 0) std::abort();
  sound::MusicInit();
  if (!sound::DriverFound) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_support::WriteInput("fuzz.cmf", data, size);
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
  for (int done = 0; done < RenderRate * RenderSeconds; done += Chunk) {
    AudioLock();
    FmRender(out.data(), Chunk, RenderRate);
    AudioUnlock();
    sound::KeepSongPlaying();
  }
  sound::StopSong();
  return 0;
}
