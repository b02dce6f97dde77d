// SPDX-License-Identifier: GPL-2.0-or-later
// A host backend: how the emulated PC meets the world around it. A window with SDL, a
// headless run driven by a script, a web page: each is a file that fills in one
// HostBackend, and its line in the table of backends.cpp makes it choosable. HostStart
// chooses once, by OVATIUM_VIDEO; from then on every call goes to that backend, and no
// code asks which one it is.
//
// What the rest of the platform gives a backend: the screen to show (screen.h: pixels as
// colour indices, the palette, a change counter), the keyboard buffer and the mouse
// driver to feed (KeyboardPush, MouseMovedTo, MouseButtonEvent), Halt for a closed
// window, and the mixer (audio.h) to tell where its clock stands. Sound leaves through
// the build's sound device (sound_device.h).
#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t NoonMilliseconds = 12u * 3600 * 1000;

// The run-time settings, read once from the environment (settings.h).
struct HostSettings {
  std::string video;    // the chosen backend's name
  std::string script;   // path, headless only
  std::string snapshots = ".";
  std::string audio;   // "device", "none", "wav:PATH"
  bool mouse = true;
  int scale = 0;   // 0: largest that fits, at most 2
  bool fullscreen = false;
  std::string options;                           // the folder of the options file; empty: the current folder
  uint32_t clockStartOfDay = NoonMilliseconds;   // headless: milliseconds after midnight
  bool clockGiven = false;    // OVATIUM_CLOCK was set (the web page's time of day follows it too)
  uint16_t partyPort = 0;     // party mode's port; 0: off
  std::string partyAddress;   // the address the phones are shown; empty: the machine's first
};

struct HostBackend {
  const char* name;    // its OVATIUM_VIDEO value
  const char* audio;   // the OVATIUM_AUDIO it takes when none is set
  // Opens the window or reads the script; false with a reason ends the run (code 2).
  bool (*start)(const HostSettings& settings, std::string& reason);
  // Handles the events that are waiting (keys, mouse, close) and presents a changed
  // screen when a display frame is due. Never waits.
  void (*pump)();
  // The program polled for input and found none: present, then wait until an event or
  // a timer (a headless run carries out its script up to the next input line instead).
  void (*idle)();
  // The program waits this long: present, then wait, handling events on the way
  // (headless: virtual time passes at once).
  void (*sleep)(unsigned milliseconds);
  void (*present)();                   // shows the screen if it changed and a frame is due
  uint64_t (*milliseconds)();          // the run's clock, from its start
  uint64_t (*timeOfDay)();             // milliseconds after midnight (may pass 24 hours)
  void (*warpPointer)(int x, int y);   // the mouse driver moved its pointer
  void (*shutdown)();                  // closes what start opened; safe to call again
};

// Serves until HostStart chooses: a test program runs on virtual time without a start.
extern const HostBackend HeadlessBackend;
