// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker: a square wave at a frequency, or silence, mixed into the audio output.
#include "platform/speaker.h"

#include "platform/devices/sound_out.h"
#include "platform/devices/host_services.h"

namespace {
bool logging = false;
std::vector<SpeakerEvent> events;

void Switch(unsigned hertz) {
  if (logging) events.push_back({HostNowMilliseconds(), hertz});
  AudioSetSpeaker(hertz);
}
}   // namespace

void Sound(unsigned hertz) { Switch(hertz); }

void NoSound() { Switch(0); }

void SpeakerStartLog() {
  events.clear();
  logging = true;
}

std::vector<SpeakerEvent> SpeakerTakeLog() {
  std::vector<SpeakerEvent> taken;
  taken.swap(events);
  return taken;
}
