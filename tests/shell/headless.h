// Starts the headless host once for a test program: no window, virtual time, no script
// (so a test must queue its input before the program polls for it).
#pragma once
#include <cstdlib>

#include "platform/bgi.h"
#include "platform/host.h"
#include "shell/picture.h"

inline void StartHeadless() {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  HostStart();
  DetectDisplay();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
}
