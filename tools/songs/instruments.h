// SPDX-License-Identifier: GPL-2.0-or-later
// The instruments of the three songs, designed for the OPL2's two-operator voices.
#pragma once
#include "cmf_writer.h"

namespace sounds {

// A bright brass lead: the modulator opens a little after the carrier for the "blat".
inline Instrument Brass() {
  Instrument i{"brass", {}, {}, 6, 0};
  i.mod = {0, 1, 1, 0, 1, 0, 22, 7, 3, 3, 6, 0};
  i.car = {0, 1, 1, 0, 1, 0, 0, 9, 2, 2, 7, 0};
  return i;
}
// A softer horn for the harmony under the lead.
inline Instrument Horn() {
  Instrument i{"horn", {}, {}, 3, 0};
  i.mod = {0, 1, 1, 0, 1, 0, 30, 6, 2, 3, 6, 0};
  i.car = {0, 1, 1, 0, 1, 0, 6, 7, 2, 2, 7, 0};
  return i;
}
// Short brass-section stabs for the chords.
inline Instrument Stab() {
  Instrument i{"stab", {}, {}, 5, 0};
  i.mod = {0, 0, 1, 0, 1, 0, 27, 12, 3, 4, 7, 0};
  i.car = {0, 0, 1, 0, 1, 0, 8, 13, 2, 3, 8, 0};
  return i;
}
// A round electric bass.
inline Instrument Bass() {
  Instrument i{"bass", {}, {}, 5, 0};
  i.mod = {0, 0, 1, 0, 1, 0, 20, 15, 5, 6, 7, 0};
  i.car = {0, 0, 1, 0, 1, 0, 0, 15, 4, 3, 7, 0};
  return i;
}
// A clavinet-like pluck for off-beat chords.
inline Instrument Clav() {
  Instrument i{"clav", {}, {}, 6, 0};
  i.mod = {0, 0, 0, 0, 1, 0, 22, 15, 6, 10, 8, 0};
  i.car = {0, 0, 0, 0, 1, 0, 6, 15, 5, 8, 8, 1};
  return i;
}
// A reedy synth lead.
inline Instrument Lead() {
  Instrument i{"lead", {}, {}, 5, 0};
  i.mod = {0, 1, 1, 0, 2, 0, 26, 15, 2, 2, 5, 0};
  i.car = {0, 1, 1, 0, 1, 0, 0, 14, 1, 1, 6, 0};
  return i;
}
// Vibraphone: a bell-like modulator four times up, with tremolo.
inline Instrument Vibes() {
  Instrument i{"vibes", {}, {}, 1, 0};
  i.mod = {0, 0, 0, 0, 4, 0, 38, 15, 6, 10, 6, 0};
  i.car = {1, 0, 0, 0, 1, 0, 0, 15, 3, 6, 5, 0};
  return i;
}
// A mellow electric piano for the lounge chords.
inline Instrument Piano() {
  Instrument i{"piano", {}, {}, 3, 0};
  i.mod = {0, 0, 0, 1, 1, 0, 32, 15, 4, 6, 5, 0};
  i.car = {0, 0, 0, 1, 1, 0, 8, 15, 2, 5, 6, 0};
  return i;
}
// A soft upright-like bass.
inline Instrument SoftBass() {
  Instrument i{"soft bass", {}, {}, 2, 0};
  i.mod = {0, 0, 0, 0, 1, 0, 28, 15, 6, 8, 6, 0};
  i.car = {0, 0, 0, 0, 1, 0, 0, 14, 3, 5, 6, 0};
  return i;
}

// The drums of rhythm mode. The bass drum uses both operators of voice 6; the others are
// single operators, set by the modulator half of the record (its level is their volume).
inline Instrument Kick() {
  Instrument i{"kick", {}, {}, 4, 0};
  i.mod = {0, 0, 0, 0, 0, 0, 8, 15, 9, 15, 9, 0};
  i.car = {0, 0, 0, 0, 0, 0, 0, 15, 8, 15, 8, 0};
  return i;
}
inline Instrument SnareDrum(int level = 0) {
  Instrument i{"snare", {}, {}, 0, 0};
  i.mod = {0, 0, 0, 0, 2, 0, level, 15, 7, 15, 7, 0};
  return i;
}
inline Instrument Hat(int level = 4) {
  Instrument i{"hi-hat", {}, {}, 0, 0};
  i.mod = {0, 0, 0, 0, 1, 0, level, 15, 10, 15, 10, 0};
  return i;
}
inline Instrument Crash(int level = 4) {
  Instrument i{"cymbal", {}, {}, 0, 0};
  i.mod = {0, 0, 0, 0, 1, 0, level, 15, 4, 15, 4, 0};
  return i;
}
inline Instrument Tom(int level = 2) {
  Instrument i{"tom", {}, {}, 0, 0};
  i.mod = {0, 0, 0, 0, 2, 0, level, 15, 7, 15, 7, 0};
  return i;
}

}   // namespace sounds
