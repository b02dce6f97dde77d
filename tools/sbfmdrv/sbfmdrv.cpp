// SPDX-License-Identifier: GPL-2.0-or-later
// sbfmdrv.com: the FM-music driver's installer. The driver needs a sound output to play
// into; this program finds out whether there is one, says so in one line and ends. Its
// exit status tells the game whether to make the driver resident (0) or not. The check
// itself is the platform's, so it opens the sound device exactly as the game does.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/driver_installer.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // The game's console is ours too. Once its reader has gone, our one line is lost, but
  // the answer is in the exit status: dying of SIGPIPE would leave the game without music.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
    std::puts("sbfmdrv.com: installs the FM-music driver when a sound output is available.");
    return 0;
  }
  return RunDriverInstaller();
}
