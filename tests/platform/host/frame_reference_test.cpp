// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture at scales that are no whole number, against the conversion it
// replaced: every pixel of the window worked out on its own from its two taps across and
// its two down. A full-screen picture of the game, at the window sizes a player has, in
// each conversion the processor has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "frame_conversions.h"
#include "support/headless.h"
#include "platform/host/window_frame.h"

namespace {

constexpr uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The conversion as it was: the taps of each axis, and each pixel of the picture mixed
// from them, the borders black.
namespace plain {

std::vector<FrameTap> Taps(int n, int size, int factor) {
  std::vector<FrameTap> taps(static_cast<size_t>(size));
  for (int u = 0; u < size; ++u) {
    const int big = n * factor;
    const double at = (u + 0.5) * big / size - 0.5;
    const int i0 = static_cast<int>(std::floor(at));
    const double f = at - i0;
    const int a = std::clamp(i0, 0, big - 1), b = std::clamp(i0 + 1, 0, big - 1);
    FrameTap t{int16_t(a / factor), int16_t(b / factor), 0};
    if (t.second != t.first) t.weight = int16_t(std::lround(f * 256));
    if (t.weight == 0) t.second = t.first;
    if (t.weight == 256) t = {t.second, t.second, 0};
    taps[u] = t;
  }
  return taps;
}

uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  if (weight == 0) return a;
  const uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

std::vector<uint32_t> Window(const uint8_t* screen, int width, int height) {
  const FramePlacement p = PlaceFrame(width, height);
  const double scale = p.w / ScreenWidth;
  const int left = int(std::lround(p.x)), top = int(std::lround(p.y));
  const int w = std::min(int(std::lround(p.w)), width - left),
            h = std::min(int(std::lround(p.h)), height - top);
  const int factor = int(std::ceil(scale));
  const std::vector<FrameTap> across = Taps(ScreenWidth, w, factor), down = Taps(ScreenHeight, h, factor);
  std::vector<uint32_t> pixels(size_t(width) * height, 0);
  for (int v = 0; v < h; ++v) {
    const FrameTap& d = down[v];
    const uint8_t* upper = screen + d.first * ScreenWidth;
    const uint8_t* lower = screen + d.second * ScreenWidth;
    uint32_t* out = pixels.data() + size_t(top + v) * width + left;
    for (int u = 0; u < w; ++u) {
      const FrameTap& a = across[u];
      const uint32_t t = Mix(Palette[upper[a.first] & 15], Palette[upper[a.second] & 15], a.weight);
      const uint32_t b =
          d.weight ? Mix(Palette[lower[a.first] & 15], Palette[lower[a.second] & 15], a.weight) : t;
      out[u] = Mix(t, b, d.weight);
    }
  }
  return pixels;
}

}   // namespace plain

std::vector<uint8_t> GamePicture(const char* name) {
  StartHeadless();
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(GAME_DIR);
  const bool shown = base::ShowPicture(name);
  std::filesystem::current_path(was);
  EXPECT_TRUE(shown) << name;
  return std::vector<uint8_t>(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
}

TEST(FrameReference, APictureAtEveryFractionalScaleIsAsItWasPixelForPixel) {
  const std::vector<uint8_t> picture = GamePicture("kudo4.pic");
  // Random colours too: every pixel's taps meet a different colour on each side.
  std::vector<uint8_t> noise(picture.size());
  std::mt19937 random(5);
  for (uint8_t& p : noise) p = uint8_t(random() & 15);
  // The sizes a player has, odd ones, and the smallest windows (whose blocks of columns
  // are split, or too wide for vectors at all).
  const struct {
    int width, height;
  } sizes[] = {{1920, 1080}, {3840, 2160}, {960, 720}, {1366, 768}, {1001, 700}, {2560, 1600}, {3839, 2159},
               {1279, 719},  {700, 525},   {660, 495}, {500, 375},  {333, 250},  {320, 240},   {200, 150}};
  for (const auto& size : sizes) {
    for (const std::vector<uint8_t>* screen :
         std::initializer_list<const std::vector<uint8_t>*>{&picture, &noise}) {
      const std::vector<uint32_t> want = plain::Window(screen->data(), size.width, size.height);
      for (FrameVectors vectors : ConversionsHere()) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                     (screen == &picture ? " picture" : " noise") + ", " + ConversionName(vectors));
        auto frame = std::make_unique<WindowFrame>();
        frame->vectors = vectors;
        ResizeFrame(*frame, size.width, size.height);
        ASSERT_EQ(frame->whole, 0);
        ASSERT_EQ(frame->vectors, vectors);
        std::vector<uint32_t> pixels(size_t(size.width) * size.height, 0xDEADBEEF);
        std::vector<FrameRect> changed;
        UpdateFrame(*frame, screen->data(), Palette, true, pixels.data(), size.width, changed);
        size_t wrong = 0, first = pixels.size();
        for (size_t i = 0; i < pixels.size(); ++i)
          if (pixels[i] != want[i]) {
            ++wrong;
            first = std::min(first, i);
          }
        EXPECT_EQ(wrong, 0u) << "first at " << first % size_t(size.width) << ","
                             << first / size_t(size.width);
      }
    }
  }
}

}   // namespace
