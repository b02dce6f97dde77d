// SPDX-License-Identifier: GPL-2.0-or-later
// From a click to the frame that shows it, in the window host (under an X server, e.g.
// Xvfb). The program waits as every screen does, asking the keyboard and then the left
// button in turn, so the host sleeps in SDL; a click arrives from another thread, the
// program paints and makes its next platform call, and the host presents. Timed: from
// the click entering SDL's queue to the end of that present. Budget: one display frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>   // found beside the system headers; the platform links SDL

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/host.h"
#include "platform/host/window.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

bool StartWindow() {
  static bool started = false, ok = false;
  if (started) return ok;
  started = true;
  if (!std::getenv("DISPLAY")) return false;
  setenv("OVATIUM_VIDEO", "window", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCALE", "1", 1);
  HostStart();
  ok = true;
  return ok;
}

void Mouse(uint16_t function, uint16_t& bx) {
  uint16_t ax = function, cx = 0, dx = 0;
  bx = 0;
  MouseInterrupt(ax, bx, cx, dx);
}

void ClickToScreen(benchmark::State& state) {
  if (!StartWindow()) {
    state.SkipWithError("needs an X display (run it under xvfb-run)");
    return;
  }
  uint16_t bx;
  Mouse(0, bx);
  Mouse(1, bx);
  uint8_t colour = 1;
  double worst = 0;
  for (auto _ : state) {
    std::atomic<uint64_t> clickedAt{0};
    std::thread clicker([&clickedAt] {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));   // the host is asleep by then
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = 200;
      e.button.y = 100;
      clickedAt = WindowMilliseconds();
      SDL_PushEvent(&e);
      e.type = SDL_MOUSEBUTTONUP;
      e.button.state = SDL_RELEASED;
      SDL_PushEvent(&e);
    });
    for (;;) {   // a screen's wait for a key or a left click
      if (KeyPressed()) ReadKey();
      uint16_t ax = 5, count = 0, cx = 0, dx = 0;
      MouseInterrupt(ax, count, cx, dx);
      if (count) break;
    }
    // The click's answer on the screen, then the program's next call into the platform.
    colour = colour == 1 ? 2 : 1;
    for (int y = 90; y < 110; ++y)
      for (int x = 190; x < 210; ++x) ScreenPixels()[y * ScreenWidth + x] = colour;
    ScreenChanged();
    Mouse(2, bx);
    Mouse(1, bx);
    clicker.join();
    uint64_t shown = WindowLastPresentMilliseconds();
    double latency = shown >= clickedAt ? double(shown - clickedAt) : 0.0;
    state.SetIterationTime(latency / 1000.0);
    if (latency > worst) worst = latency;
    if (shown < clickedAt) state.SkipWithError("the click's frame was not presented");
  }
  state.counters["worst_ms"] = worst;
}

BENCHMARK(ClickToScreen)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}   // namespace

BENCHMARK_MAIN();
