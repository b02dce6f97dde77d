// SPDX-License-Identifier: GPL-2.0-or-later
// Showing a full-screen 4-plane picture: our ShowPicture (read the file, decode and check
// it in one pass, fold the planes into the screen, set the default palette), measured in
// pairs against SDL2_image's PCX loader reading the same file into a surface, and against
// a plain decode of the same file from memory into colour indices, the limit: no file,
// no checks, no registers. Targets: at least 10 times as fast as SDL2_image, and no
// slower than 1.5 times the plain decode (speed 0.67).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/picture.h"
#include "paired.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/headless.h"

#ifdef OVATIUM_HAVE_SDL_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace {

constexpr int Work = 10;   // pictures a timing
constexpr int Rounds = 15;

// The screens drawn as the game draws them, from the game's folder.
void StartInGameFolder() {
  static bool started = false;
  if (started) return;
  started = true;
  if (chdir(GAME_DIR) != 0) std::abort();
  StartHeadless();
}

std::vector<uint8_t> ReadFile(const char* name) {
  std::ifstream in(std::string(GAME_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Byte b of a plane spread over eight pixels, the leftmost lowest in memory.
struct Spread {
  uint64_t of[256] = {};
  constexpr Spread() {
    for (int b = 0; b < 256; ++b)
      for (int bit = 0; bit < 8; ++bit) of[b] |= uint64_t((b >> (7 - bit)) & 1) << (8 * bit);
  }
};
constexpr Spread Spreads;

// The limit: the file decoded line by line, each line's runs into four planes and the
// planes folded into the row eight pixels at a time, as the screen's last eight columns
// are left alone. Trusts the file.
void PlainDecode(const std::vector<uint8_t>& file, uint8_t* pixels) {
  const int ymin = file[6] | file[7] << 8, ymax = std::min(file[10] | file[11] << 8, ScreenHeight - 1);
  const int planes = file[65], bytesPerLine = file[66] | file[67] << 8;
  const size_t wanted = size_t(planes) * bytesPerLine;
  const uint8_t* in = file.data() + 128;
  uint8_t line[320 + 64];
  for (int row = ymin; row <= ymax; ++row) {
    size_t filled = 0;
    while (filled < wanted) {
      const uint8_t b = *in++;
      if (b >= 0xC0) {
        std::memset(line + filled, *in++, b - 0xC0);
        filled += b - 0xC0;
      } else {
        line[filled++] = b;
      }
    }
    uint8_t* out = pixels + row * ScreenWidth;
    const uint8_t *p0 = line, *p1 = line + bytesPerLine, *p2 = line + 2 * bytesPerLine,
                  *p3 = line + 3 * bytesPerLine;
    for (int k = 0; k + 1 < bytesPerLine; ++k, out += 8) {
      const uint64_t eight =
          Spreads.of[p0[k]] | Spreads.of[p1[k]] << 1 | Spreads.of[p2[k]] << 2 | Spreads.of[p3[k]] << 3;
      std::memcpy(out, &eight, 8);
    }
  }
}

// The plain decode must show what ShowPicture shows, or the limit is no limit.
bool SamePixels(const char* name, const std::vector<uint8_t>& file) {
  if (!base::ShowPicture(name)) return false;
  std::vector<uint8_t> plain(ScreenWidth * ScreenHeight, 0);
  PlainDecode(file, plain.data());
  for (int y = 0; y < ScreenHeight; ++y)
    if (std::memcmp(plain.data() + y * ScreenWidth, ScreenPixels() + y * ScreenWidth, ScreenWidth - 8) != 0)
      return false;
  return true;
}

void ShowAgainstPlainDecode(benchmark::State& state, const char* name) {
  StartInGameFolder();
  const std::vector<uint8_t> file = ReadFile(name);
  if (file.size() < 128 || !SamePixels(name, file)) {
    state.SkipWithError("the plain decode does not give ShowPicture's pixels");
    return;
  }
  std::vector<uint8_t> plain(ScreenWidth * ScreenHeight);
  for (auto _ : state) {
    const paired::Figures f = paired::Measure(
        Rounds,
        [&] {
          for (int i = 0; i < Work; ++i) base::ShowPicture(name);
        },
        [&] {
          for (int i = 0; i < Work; ++i) {
            PlainDecode(file, plain.data());
            benchmark::DoNotOptimize(plain.data());
          }
        });
    paired::Report(state, f, Work, "a plain decode");
  }
}
// Every picture the game shows: the title, the main menu, the board, the two browsers.
#define EVERY_PICTURE(bench)                                                                        \
  BENCHMARK_CAPTURE(bench, title_neon2, "neon2.pic")->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(bench, menu_kudo4, "kudo4.pic")->Iterations(1)->Unit(benchmark::kMillisecond);  \
  BENCHMARK_CAPTURE(bench, board_kudo1, "kudo1.pic")->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(bench, music_kudo5, "kudo5.pic")->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(bench, video_kudo6, "kudo6.pic")->Iterations(1)->Unit(benchmark::kMillisecond)
EVERY_PICTURE(ShowAgainstPlainDecode);

#ifdef OVATIUM_HAVE_SDL_IMAGE
void ShowAgainstSdlImage(benchmark::State& state, const char* name) {
  StartInGameFolder();
  IMG_Init(0);   // PCX needs no optional library
  const std::string path = std::string(GAME_DIR) + "/" + name;
  bool failed = false;
  for (auto _ : state) {
    const paired::Figures f = paired::Measure(
        Rounds,
        [&] {
          for (int i = 0; i < Work; ++i) failed |= !base::ShowPicture(name);
        },
        [&] {
          for (int i = 0; i < Work; ++i) {
            SDL_Surface* surface = IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
            failed |= !surface;
            if (surface) benchmark::DoNotOptimize(surface->pixels);
            SDL_FreeSurface(surface);
          }
        });
    paired::Report(state, f, Work, "SDL2_image");
  }
  if (failed) state.SkipWithError("a picture did not load");
}
EVERY_PICTURE(ShowAgainstSdlImage);
#endif

}   // namespace

BENCHMARK_MAIN();
