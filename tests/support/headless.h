// Starts the headless host once for a test program, as the game starts: no window,
// virtual time, graphics with the built-in driver and fonts, and no input script (so a
// test queues its input before the program polls for it, or hands over a script of its
// own with HeadlessLoadScript).
#pragma once
#include <cstdlib>
#include <string>

#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/host_internal.h"
#include "platform/screen.h"
#include "shell/picture.h"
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
  DetectDisplay();
  StartGraphics();
}

inline uint8_t PixelAt(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }
