// SPDX-License-Identifier: GPL-2.0-or-later
// AdPlug's CMF player driven the way its own programs drive it: update(), then as many
// samples as its refresh rate says, until it reports the end.
#include "platform/fm/fm_reference.h"

#include <adplug/adplug.h>
#include <adplug/cmf.h>
#include <adplug/silentopl.h>

#include <memory>

bool ReferenceSongLength(const std::string& path, double& seconds) {
  CSilentopl silent;
  std::unique_ptr<CPlayer> player(CAdPlug::factory(path, &silent));
  if (!player) return false;
  seconds = player->songlength() / 1000.0;
  return true;
}

double ReferenceRender(const std::string& path, OplCore core, int sampleRate, std::vector<int16_t>* out) {
  OplChip chip(core, sampleRate);
  CcmfPlayer player(&chip);
  if (!player.load(path, CProvider_Filesystem())) return 0;
  player.rewind(0);
  std::vector<short> buffer;
  double pending = 0;
  uint64_t frames = 0;
  // A guard of ten minutes, for a song that never ends.
  while (frames < uint64_t(sampleRate) * 600) {
    bool more = player.update();
    pending += sampleRate / player.getrefresh();
    int n = static_cast<int>(pending);
    pending -= n;
    if (n > 0) {
      buffer.resize(n);
      chip.update(buffer.data(), n);
      if (out) out->insert(out->end(), buffer.begin(), buffer.end());
      frames += n;
    }
    if (!more) break;
  }
  return double(frames) / sampleRate;
}
