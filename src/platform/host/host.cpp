// SPDX-License-Identifier: GPL-2.0-or-later
// The start of a run: the settings, the one choice of backend, the sound output.
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/host/audio.h"
#include "platform/host/options_place.h"
#include "platform/host/party.h"
#include "platform/host/services.h"
#include "platform/host/settings.h"
#include "platform/mouse.h"

void HostStart() {
  HostSettings settings;
  std::string reason;
  if (!HostReadSettings(settings, reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(2);
  }
  const HostBackend& backend = *HostFindBackend(settings.video);
  MouseDriverInstalled(settings.mouse);
  // A player's options are kept for the next game; a scripted check makes no file.
  HostPlaceOptionsFile(settings.options, settings.video != "headless" || !settings.options.empty());
  HostUse(backend, settings);
  HostCatchEndingSignals();
  // The party first: the window sizes itself for its panel, which shows the join address.
  if (!PartyStart(settings, reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(2);
  }
  if (!backend.start(settings, reason)) {
    // Like a bad setting, this run cannot start; 1 is the game's own code.
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(2);
  }
  static bool closesAtTheEnd = false;
  if (!closesAtTheEnd) {
    closesAtTheEnd = true;
    AddShutdownStep(HostShutdown);
  }
  std::string why;
  if (!AudioOpen(settings.audio, &why)) {
    if (settings.audio == "device") {
      // No sound card is no reason to stop: the game plays on in silence.
      std::fprintf(stderr, "no sound device could be opened: playing without sound\n");
    } else {
      // A recording that cannot be written is a run that cannot be checked.
      std::fprintf(stderr, "cannot write the sound recording %s: %s\n", settings.audio.c_str() + 4,
                   why.c_str());
      HostShutdown();
      std::exit(2);
    }
  }
}
