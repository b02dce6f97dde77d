// SPDX-License-Identifier: GPL-2.0-or-later
// Ovatium: the entry point. The command line belongs to the game; only --help and
// --version, given alone, are answered here before anything else runs.
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/host.h"
#include "shell/startup.h"

namespace {

const char* const Usage =
    "Ovatium " OVATIUM_VERSION
    " - a music-award trivia game\n"
    "\n"
    "Usage: ovatium [ARGUMENT]...\n"
    "Each argument is judged by its first character:\n"
    "  +  -        background music on or off (the last one wins)\n"
    "  s  o        board game: speaker effects on or off\n"
    "  1 to 4      board game: number of players\n"
    "  t  m        board game: true/false or multiple-choice questions\n"
    "\n"
    "Settings (environment):\n"
    "  OVATIUM_VIDEO       window | headless                 (window)\n"
    "  OVATIUM_SCRIPT      input script for headless runs\n"
    "  OVATIUM_SNAPSHOTS   folder for snapshots              (current folder)\n"
    "  OVATIUM_AUDIO       device | none | wav:PATH          (device; none headless)\n"
    "  OVATIUM_MOUSE       on | off                          (on)\n"
    "  OVATIUM_SCALE       window scale                      (largest that fits, at most 2)\n"
    "  OVATIUM_FULLSCREEN  0 | 1                             (0)\n"
    "  OVATIUM_CLOCK       HH:MM:SS.cc, headless time of day (12:00:00.00)\n"
    "\n"
    "Input script (OVATIUM_SCRIPT), one command a line, # starts a comment:\n"
    "  move X Y   click X Y [left|right]   press [left|right]   release [left|right]\n"
    "  key K (a character, Enter, Esc, F1, KP7, ...)   type TEXT   numlock on|off\n"
    "  wait MS   snap NAME.png\n"
    "Besides the game's own exit codes: 2 a setting, script, window or recording\n"
    "that cannot be used, 3 the script ended while the game waited for input.\n"
    "\n"
    "In a window: F11 or Alt+Enter toggles full screen, F12 writes a snapshot.\n"
    "The game reads its pictures, songs and award lists from the current folder.\n";

}   // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("Ovatium %s\n", OVATIUM_VERSION);
    return 0;
  }
  DosSetCommandLine(argc, argv);
  HostStart();
  RunProgram();
}
