// SPDX-License-Identifier: GPL-2.0-or-later
// Ovatium: the entry point. The command line belongs to the game; only --help (or -h)
// and --version, given alone, are answered here before anything else runs.
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/settings.h"
#include "shell/startup.h"

namespace {

// The lines of --help before and after the settings, which the host's table gives. The
// web page's (index.html?args=--help) tell what applies to a page.
#define OVATIUM_ARGUMENTS                                          \
  "Each argument is judged by its first character:\n"              \
  "  +  -        background music on or off (the last one wins)\n" \
  "  s  o        board game: speaker effects on or off\n"          \
  "  1 to 4      board game: number of players\n"                  \
  "  t  m        board game: true/false or multiple-choice questions\n"
#ifdef OVATIUM_HOST_WEB
const char* const UsageHead =
    "Ovatium " OVATIUM_VERSION
    " - a music-award trivia game\n"
    "\n"
    "Usage: index.html?args=ARGUMENTS, separated by %20 (?args=-%202%20t)\n" OVATIUM_ARGUMENTS
    "\n"
    "Settings (query parameters of the address: index.html?OVATIUM_MOUSE=off):\n";

const char* const UsageTail =
    "\n"
    "On the page: F11, Alt+Enter or the button beside the screen toggles full screen;\n"
    "a tap is a click, and while the game asks for text a tap on the screen brings up a\n"
    "phone's keyboard. The function keys and the browser's shortcuts stay the browser's.\n"
    "The page keeps its files for play without a network where the browser allows it\n"
    "(https, localhost).\n";
#else
const char* const UsageHead = "Ovatium " OVATIUM_VERSION
                              " - a music-award trivia game\n"
                              "\n"
                              "Usage: ovatium [ARGUMENT]...\n" OVATIUM_ARGUMENTS
                              "\n"
                              "Settings (environment variables):\n";

const char* const UsageTail =
    "\n"
    "Input script (OVATIUM_SCRIPT), one command a line, # starts a comment:\n"
    "  move X Y   click X Y [left|right]   press [left|right]   release [left|right]\n"
    "  key K (a character, Enter, Esc, F1, KP7, ...)   type TEXT   numlock on|off\n"
    "  wait MS   snap NAME.png   phone (party mode: the next action of a phone)\n"
    "Besides the game's own exit codes: 2 a setting, script, window or recording\n"
    "that cannot be used, 3 the script ended while the game waited for input.\n"
    "\n"
    "In a window: F11 or Alt+Enter toggles full screen, F12 writes a snapshot.\n"
    "\n"
    "Files: the game reads its pictures, songs and award lists from the current folder\n"
    "(on Windows from its own folder, where the current one does not hold them).\n"
    "Snapshots go into OVATIUM_SNAPSHOTS (the current folder by default), a recording\n"
    "into the file of OVATIUM_AUDIO=wav:PATH, and the board game's options into\n"
    "kudora.ini in OVATIUM_OPTIONS: by default the current folder, or\n"
    "$XDG_CONFIG_HOME/ovatium (~/.config/ovatium; on Windows %APPDATA%\\Ovatium) where\n"
    "the current folder cannot be written. The installed game's launcher sets\n"
    "OVATIUM_OPTIONS to that folder, so the game's own folder is never written.\n";
#endif

}   // namespace

int main(int argc, char** argv) {
  // -h too: the game would read it by its first character as "-", music off, and whoever
  // types -h alone asks for help.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(UsageHead, stdout);
    std::fputs(HostSettingsHelp().c_str(), stdout);
    std::fputs(UsageTail, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("Ovatium %s\n", OVATIUM_VERSION);
    return 0;
  }
  DosSetCommandLine(argc, argv);
  DosEnterGameFolder("kudora.dat");
  HostStart();
  shell::RunProgram();
}
