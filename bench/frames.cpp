// SPDX-License-Identifier: GPL-2.0-or-later
// Presenting one frame in the window host (under an X server, e.g. Xvfb): the screen
// changed, and HostPresent turns its 16-colour pixels into the window's texture and shows
// it, at scale 1 and, with the window resized, at scale 2. The host presents at most once
// a display frame, so each round first waits out a frame; only HostPresent is timed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/host/services.h"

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

void PresentFrame(benchmark::State& state) {
  SDL_Window* window = StartWindow();
  if (!window) {
    state.SkipWithError("no X display: run under Xvfb");
    return;
  }
  int scale = int(state.range(0));
  SDL_SetWindowSize(window, 640 * scale, 480 * scale);
  unsigned period = FramePeriodMs();
  SDL_Delay(period + 2);
  HostPump();
  int colour = 0;
  double total = 0;
  for (auto _ : state) {
    SDL_Delay(period + 2);
    HostPump();                    // the window's events, with nothing new to show
    colour = (colour + 1) & 15;
    putpixel(320, 240, colour);    // the screen has changed
    auto t0 = std::chrono::steady_clock::now();
    HostPresent();
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  // Converting 307,200 pixels alone takes far longer: a faster round presented nothing.
  if (state.iterations() > 0 && total / double(state.iterations()) < 20e-6) {
    state.SkipWithError("HostPresent showed nothing: the frame was not due");
    return;
  }
  SDL_RendererInfo info;
  std::string renderer = "?";
  if (SDL_Renderer* r = SDL_GetRenderer(window); r && SDL_GetRendererInfo(r, &info) == 0) renderer = info.name;
  int w, h;
  SDL_GetWindowSize(window, &w, &h);
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " " + renderer);
}
BENCHMARK(PresentFrame)->Arg(1)->Arg(2)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
