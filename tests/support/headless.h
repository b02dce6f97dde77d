// SPDX-License-Identifier: GPL-2.0-or-later
// Starts the headless host once for a test program, as the game starts: no window,
// virtual time, graphics with the built-in driver and fonts, and no input script (so a
// test queues its input before the program polls for it, or hands over a script of its
// own with HeadlessLoadScript).
#pragma once
#include <cstdlib>
#include <string>

#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/host/headless.h"
#include "platform/host/services.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/startup.h"

inline void StartHeadless() {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  unsetenv("OVATIUM_MOUSE");
  HostStart();
  base::DetectDisplay();
  shell::StartGraphics();
}

inline uint8_t PixelAt(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }

// Marked scripts: the input for the screen under test, then a marker key no screen takes,
// then `closing`, input that ends the screen should it miss its own end, and a last key
// that no screen takes, so that a miss fails its case instead of running out of input.
inline bool LoadMarkedScript(const std::string& lines, char marker, const std::string& closing,
                             std::string& error) {
  KeyboardClear();
  return HeadlessLoadScript(lines + "\nkey " + marker + "\n" + closing + "\nkey `\n", error);
}

// True when the screen took exactly the input before the marker: the next key is the
// marker and no click is left over.
inline bool InputUsedUpTo(char marker) {
  if (ReadKey() != marker) return false;
  // Fresh poll bits, so that these two looks never move the used-up script on.
  HostInputFound();
  bool more = KeyPressed();
  uint16_t ax = 5, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(ax, bx, cx, dx);
  HostInputFound();
  return !more && bx == 0;
}
