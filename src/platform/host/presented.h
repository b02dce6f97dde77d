// SPDX-License-Identifier: GPL-2.0-or-later
// What a backend last showed of the screen: its change count and its colours. A frame is
// worth sending only when the picture or the palette has changed since, or when the
// backend has lost what it showed (the first frame, a window exposed, resized, made full
// screen).
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/screen.h"

struct PresentedScreen {
  uint32_t change = 0;
  uint8_t palette[48] = {};   // red, green, blue of the 16 colours, 0 to 255
  bool stale = true;          // must be sent whatever changed

  static void CurrentPalette(uint8_t rgb[48]) {
    for (int i = 0; i < 16; ++i) ScreenPaletteRGB(i, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  bool Dirty() const {
    if (stale || ScreenChangeCount() != change) return true;
    uint8_t rgb[48];
    CurrentPalette(rgb);
    return std::memcmp(rgb, palette, sizeof rgb) != 0;
  }
  // The screen as it is now is being sent.
  void Take() {
    change = ScreenChangeCount();
    CurrentPalette(palette);
    stale = false;
  }
};
