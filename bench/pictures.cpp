// SPDX-License-Identifier: GPL-2.0-or-later
// Showing a full-screen 4-plane picture: our ShowPicture (read the file, decode each
// line, copy it plane by plane into video memory, set the default palette) beside
// SDL2_image's PCX loader reading the same file into a surface, in the same run.
// scripts/run-benchmarks reports the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "support/headless.h"

#ifdef OVATIUM_HAVE_SDL_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace {

// The screens drawn as the game draws them, from the game's folder.
void StartInGameFolder() {
  static bool started = false;
  if (started) return;
  started = true;
  if (chdir(GAME_DIR) != 0) std::abort();
  StartHeadless();
}

void ShowPictureBench(benchmark::State& state, const char* name) {
  StartInGameFolder();
  for (auto _ : state) {
    if (!ShowPicture(name)) {
      state.SkipWithError("ShowPicture failed");
      break;
    }
  }
}
// Repeated, and the median reported: the ratio of two close figures should not hang on
// what else the machine was doing for half a second.
#define PICTURE_BENCH(...) BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
PICTURE_BENCH(ShowPictureBench, menu_kudo4, "kudo4.pic");
PICTURE_BENCH(ShowPictureBench, title_neon2, "neon2.pic");

#ifdef OVATIUM_HAVE_SDL_IMAGE
void SdlImagePcx(benchmark::State& state, const char* name) {
  StartInGameFolder();
  IMG_Init(0);   // PCX needs no optional library
  std::string path = std::string(GAME_DIR) + "/" + name;
  for (auto _ : state) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!surface) {
      state.SkipWithError(IMG_GetError());
      break;
    }
    benchmark::DoNotOptimize(surface->pixels);
    SDL_FreeSurface(surface);
  }
}
PICTURE_BENCH(SdlImagePcx, menu_kudo4, "kudo4.pic");
PICTURE_BENCH(SdlImagePcx, title_neon2, "neon2.pic");
#endif

}  // namespace

BENCHMARK_MAIN();
