// The headless screen with graphics started as the game starts them, and the shipped
// award lists, for the browser tests of this program.
#pragma once
#include <cstdlib>
#include <string>

#include "awards/awards.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "shell/picture.h"
#include "shell/startup.h"

inline void StartBrowserScreen() {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  HostStart();
  DetectDisplay();
  StartGraphics();
}

inline void LoadShippedLists() {
  LoadAwardTable(std::string(SOURCE_DIR) + "/data/kudora.dat", MusicAwards, MusicYears);
  LoadAwardTable(std::string(SOURCE_DIR) + "/data/mtv.dat", VideoAwards, VideoYears);
}

inline uint8_t PixelAt(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }
