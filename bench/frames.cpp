// SPDX-License-Identifier: GPL-2.0-or-later
// Presenting one frame in the window host (under an X server, e.g. Xvfb), at scale 1 and,
// with the window resized, at scale 2: the screen changed, and HostPresent converts the
// parts that changed into the window's pixels and sends those. Three sizes of change: one
// pixel, a frame of a turn of the board game (a token moving on round a corner, some fifty
// rows) and the whole screen (a new picture). Time is the wall clock of HostPresent, which
// waits for the X server to take the pixels; cpu_us_median is this process's own share.
// The host presents at most once a display frame, so each round first waits out a frame.
// FrameConversion times the conversion alone, without a window, also at scales that are
// no whole number; WholeScreenAgainstMemcpy a whole new screen at the window sizes a
// player has (the common screens' and a window's, down to the smallest the window takes),
// in pairs against writing the window's bytes once (the floor; target: within twice its
// time), in the processor's widest conversion and, at a few sizes, in each narrower one
// (vectors: 0 portable, 1 SSSE3, 2 AVX2, 3 AVX-512, or the widest the processor has).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <ctime>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "paired.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/host/services.h"
#include "platform/host/window_frame.h"
#include "platform/screen.h"

namespace {

SDL_Window* StartWindow() {
  static SDL_Window* window = nullptr;
  static bool started = false;
  if (started) return window;
  started = true;
  if (!std::getenv("DISPLAY")) return nullptr;
  setenv("OVATIUM_VIDEO", "window", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCALE", "1", 1);
  HostStart();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  window = SDL_GetWindowFromID(1);
  return window;
}

// The host's own rule: one frame of the desktop's refresh rate, 60 Hz when unknown.
unsigned FramePeriodMs() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    return unsigned((1000 + mode.refresh_rate - 1) / mode.refresh_rate);
  return 17;
}

enum Change { OnePixel, OneTurn, WholeScreen };

void Draw(Change change, int round) {
  const int colour = 1 + round % 15;
  setfillstyle(SOLID_FILL, colour);
  switch (change) {
    case OnePixel: putpixel(320, 240, colour); break;
    case OneTurn:   // a token leaves its square and stands on the next, round a corner
      bar(595, 30, 620, 55);
      bar(595, 110, 620, 135);
      break;
    case WholeScreen: bar(0, 0, 639, 479); break;
  }
}

void PresentFrame(benchmark::State& state) {
  SDL_Window* window = StartWindow();
  if (!window) {
    state.SkipWithError("no X display: run under Xvfb");
    return;
  }
  const int scale = int(state.range(0));
  const Change change = Change(state.range(1));
  SDL_SetWindowSize(window, 640 * scale, 480 * scale);
  const unsigned period = FramePeriodMs();
  SDL_Delay(period + 2);
  HostPump();
  SDL_Delay(period + 2);
  HostPresent();   // the window at its new size drawn whole, before the rounds
  int round = 0;
  std::vector<double> cpu;
  for (auto _ : state) {
    SDL_Delay(period + 2);
    HostPump();   // the window's events, with nothing new to show
    Draw(change, round++);
    timespec c0, c1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
    auto t0 = std::chrono::steady_clock::now();
    HostPresent();
    auto t1 = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    cpu.push_back((c1.tv_sec - c0.tv_sec) * 1e6 + (c1.tv_nsec - c0.tv_nsec) * 1e-3);
  }
  std::sort(cpu.begin(), cpu.end());
  if (!cpu.empty()) state.counters["cpu_us_median"] = cpu[cpu.size() / 2];
  int w, h;
  SDL_GetWindowSize(window, &w, &h);
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(PresentFrame)
    ->ArgNames({"scale", "change"})
    ->ArgsProduct({{1, 2}, {OnePixel, OneTurn, WholeScreen}})
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

constexpr uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The conversion alone: the frame brought up to date after the same changes, into pixels
// in memory, at scale/100.
void FrameConversion(benchmark::State& state) {
  const int width = int(640 * state.range(0) / 100), height = int(480 * state.range(0) / 100);
  const Change change = Change(state.range(1));
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  auto frame = std::make_unique<WindowFrame>();
  ResizeFrame(*frame, width, height);
  std::vector<uint32_t> pixels(size_t(width) * height);
  std::vector<FrameRect> changed;
  UpdateFrame(*frame, ScreenPixels(), Palette, true, pixels.data(), width, changed);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Draw(change, round++);
    state.ResumeTiming();
    UpdateFrame(*frame, ScreenPixels(), Palette, false, pixels.data(), width, changed);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(FrameConversion)
    ->ArgNames({"scale%", "change"})
    ->ArgsProduct({{100, 200, 225, 450}, {OnePixel, OneTurn, WholeScreen}})
    ->Unit(benchmark::kMicrosecond);

// A whole new screen (every row and column another colour) into a window of the given
// size, against copying the window's bytes from one buffer to another once.
void WholeScreenAgainstMemcpy(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const FrameVectors vectors = std::min(FrameVectors(state.range(2)), FrameVectorsHere());
  std::vector<uint8_t> screens[2];
  std::mt19937 random(3);
  for (std::vector<uint8_t>& s : screens) {
    s.resize(ScreenWidth * ScreenHeight);
    for (uint8_t& p : s) p = uint8_t(random() & 15);
  }
  auto frame = std::make_unique<WindowFrame>();
  frame->vectors = vectors;
  ResizeFrame(*frame, width, height);
  const size_t count = size_t(width) * height;
  std::vector<uint32_t> pixels(count), from(count, 0x123456), to(count);
  std::vector<FrameRect> changed;
  UpdateFrame(*frame, screens[0].data(), Palette, true, pixels.data(), width, changed);
  constexpr int Work = 10;
  int turn = 0;
  for (auto _ : state) {
    const paired::Figures f = paired::Measure(
        15,
        [&] {
          for (int i = 0; i < Work; ++i) {
            UpdateFrame(*frame, screens[++turn % 2].data(), Palette, false, pixels.data(), width, changed);
            benchmark::DoNotOptimize(pixels.data());
          }
        },
        [&] {
          for (int i = 0; i < Work; ++i) {
            std::memcpy(to.data(), from.data(), count * 4);
            benchmark::DoNotOptimize(to.data());
          }
        });
    paired::Report(state, f, Work, "writing its " + std::to_string(count * 4 / 1000) + " kB once (memcpy)");
  }
  state.counters["scale"] = std::min(width / 640.0, height / 480.0);
  state.counters["vectors"] = double(vectors);
}
BENCHMARK(WholeScreenAgainstMemcpy)
    ->ArgNames({"width", "height", "vectors"})
    ->Args({640, 480, 3})
    ->Args({1280, 960, 3})
    ->Args({1280, 720, 3})
    ->Args({1920, 1080, 3})
    ->Args({2560, 1440, 3})
    ->Args({2560, 1920, 3})
    ->Args({3840, 2160, 3})
    ->Args({320, 240, 3})
    ->Args({480, 360, 3})
    ->Args({660, 495, 3})
    ->Args({800, 600, 3})
    ->Args({1024, 768, 3})
    ->Args({1366, 768, 3})
    ->Args({1600, 900, 3})
    ->Args({1920, 1200, 3})
    ->Args({2560, 1600, 3})
    ->Args({3440, 1440, 3})
    // The narrower conversions, for processors without the widest vectors.
    ->Args({640, 480, 2})
    ->Args({800, 600, 2})
    ->Args({1280, 720, 2})
    ->Args({1920, 1080, 2})
    ->Args({640, 480, 1})
    ->Args({800, 600, 1})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({640, 480, 0})
    ->Args({800, 600, 0})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}   // namespace

BENCHMARK_MAIN();
