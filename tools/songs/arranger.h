// SPDX-License-Identifier: GPL-2.0-or-later
// Laying parts of a song out bar by bar: a melody from notation, and bass, chord and drum
// parts from a chord chart and rhythm patterns.
#pragma once
#include <string>
#include <vector>

#include "cmf_writer.h"

class Arranger {
 public:
  explicit Arranger(Song& song) : song(song), step(song.TicksPerQuarter() / 4) {}

  int BarTick(int bar) const { return bar * 16 * step; }
  // The melody from the start of a bar; returns the bar after it.
  int Melody(int channel, int bar, const std::string& notes, int velocity, int transpose = 0);
  // Harmony under a melody: for each note, the highest tone of the chord at least a minor
  // third below it.
  void Harmony(int channel, int bar, const std::string& notes, const std::string& chords, int velocity);
  // Bass from a chord chart and a one-bar pattern: "1" root, "3" third, "5" fifth, "8" the
  // root an octave up, "-" holds the note before, "." rests. Bass notes lie from low E up.
  void Bass(int channel, int bar, const std::string& chords, const std::string& pattern, int velocity,
            int lowest = 40);
  // Chords in close position from `lowest` up: "x" strikes, "-" holds, "." rests.
  void Comp(int channel, int bar, const std::string& chords, const std::string& pattern, int velocity,
            int lowest = 55);
  // A drum part, a pattern of one bar or more repeated over bars, its hits at percent of
  // their strength. Each drum has its own pitch (the pairs sharing a voice share one).
  void Drum(int channel, int bar, int bars, const std::string& pattern, int percent = 100, int length = 1);
  // One crash of the cymbal at the start of a bar, left to ring.
  void Crash(int bar) { Drum(::Cymbal, bar, 1, "X...............", 80, 12); }

 private:
  std::vector<Chord> ChordsFrom(int& firstStep, const std::string& chords) const;
  Song& song;
  int step;   // ticks a sixteenth
};
