// SPDX-License-Identifier: GPL-2.0-or-later
// Bar-by-bar laying out of the parts.
#include "arranger.h"

#include <algorithm>

namespace {

// The chord sounding at a sixteenth counted from the start of the chart.
const Chord* ChordAt(const std::vector<Chord>& chords, int step) {
  int at = 0;
  for (const Chord& c : chords) {
    // The test is strict, so a step on a boundary belongs to the later chord: with two chords of 8
    // sixteenths, step 7 gets the first and step 8 the second.
    if (step < at + c.sixteenths) return &c;
    at += c.sixteenths;
  }
  // Steps past the chart have no chord. Harmony tests for this, while Bass and Comp stop at
  // ChartLength and so never get here.
  return nullptr;
}

int ChartLength(const std::vector<Chord>& chords) {
  int n = 0;
  for (const Chord& c : chords) n += c.sixteenths;
  return n;
}

// A pitch class placed in [lowest, lowest + 12).
int Place(int pitchClass, int lowest) {
  // In C++ the remainder of a negative number is negative, hence the second + 12 and % 12. For
  // pitch class 0 and lowest 40, -40 % 12 is -4, which becomes 8 and gives key 48.
  int key = lowest + ((pitchClass - lowest) % 12 + 12) % 12;
  return key;
}

}   // namespace

int Arranger::Melody(int channel, int bar, const std::string& notes, int velocity, int transpose) {
  int at = BarTick(bar);
  int steps = 0;
  for (const MelodyNote& n : ParseMelody(notes)) {
    int length = n.length * step;
    if (n.key >= 0) {
      // The gate shortens only the sound; the next note still starts after the full length. At
      // least one tick is kept because Song::Note ends the program on a length of zero.
      int sounding = std::max(1, length * n.gate / 100);
      // Notes on the beat a little stronger, as a player would.
      int accent = (steps % 4 == 0) ? 6 : 0;
      song.Note(channel, at, sounding, n.key + transpose, std::min(127, velocity + accent));
    }
    at += length;
    steps += n.length;
  }
  // A part-filled last bar counts as a whole one: 16 sixteenths advance one bar, 17 advance two.
  return bar + (steps + 15) / 16;
}

void Arranger::Harmony(int channel, int bar, const std::string& notes, const std::string& chords,
                       int velocity) {
  std::vector<Chord> chart = ParseChords(chords, 16);
  int at = BarTick(bar);
  int s = 0;
  for (const MelodyNote& n : ParseMelody(notes)) {
    const Chord* c = ChordAt(chart, s);
    if (n.key >= 0 && c) {
      int best = -1;
      // The search goes down from 3 to 9 semitones below the note and stops at the first chord
      // tone. Under key 76 with a C major chord, 73 fails and 72 is taken.
      for (int k = n.key - 3; k >= n.key - 9 && best < 0; k--) {
        for (int iv : c->intervals)
          if ((k - c->root - iv) % 12 == 0) best = k;
      }
      if (best >= 0) {
        int length = n.length * step;
        song.Note(channel, at, std::max(1, length * n.gate / 100), best, velocity);
      }
    }
    at += n.length * step;
    s += n.length;
  }
}

void Arranger::Bass(int channel, int bar, const std::string& chords, const std::string& pattern, int velocity,
                    int lowest) {
  std::vector<Chord> chart = ParseChords(chords, 16);
  std::string p;
  for (char ch : pattern)
    if (ch != ' ' && ch != '|') p.push_back(ch);
  int total = ChartLength(chart);
  int base = BarTick(bar);
  for (int s = 0; s < total; s++) {
    // The pattern repeats from the start of the chart and must hold at least one step, as its size
    // is the divisor.
    char what = p[s % p.size()];
    if (what == '-' || what == '.') continue;
    const Chord* c = ChordAt(chart, s);
    // The third is the chord's own second interval, so 3 in a minor chord and 5 in a sus4; the
    // fifth is 7 semitones whatever the chord.
    int interval = what == '3' ? c->intervals[1] : what == '5' ? 7 : 0;
    int key = Place(c->root + interval, lowest);
    if (what == '8') key = Place(c->root, lowest) + 12;
    // Holds are counted here, so the main loop skips them. A held note keeps its pitch even when
    // the chart changes chord beneath it.
    int length = 1;
    while (s + length < total && p[(s + length) % p.size()] == '-') length++;
    int ticks = length * step;
    song.Note(channel, base + s * step, std::max(1, ticks - step / 3), key, velocity + (s % 4 == 0 ? 6 : 0));
  }
}

void Arranger::Comp(int channel, int bar, const std::string& chords, const std::string& pattern, int velocity,
                    int lowest) {
  std::vector<Chord> chart = ParseChords(chords, 16);
  std::string p;
  for (char ch : pattern)
    if (ch != ' ' && ch != '|') p.push_back(ch);
  int total = ChartLength(chart);
  int base = BarTick(bar);
  for (int s = 0; s < total; s++) {
    if (p[s % p.size()] != 'x') continue;
    const Chord* c = ChordAt(chart, s);
    int length = 1;
    while (s + length < total && p[(s + length) % p.size()] == '-') length++;
    // Three voices: for a four-note chord the root is left to the bass.
    std::vector<int> tones(c->intervals.begin() + (c->intervals.size() > 3 ? 1 : 0), c->intervals.end());
    // Each voice is folded into the octave from lowest by itself, which picks the inversion: C7
    // from 55 leaves 4, 7 and 10, sounding as 64, 55 and 58.
    for (int iv : tones) {
      song.Note(channel, base + s * step, std::max(1, length * step - step / 2), Place(c->root + iv, lowest),
                velocity);
    }
  }
}

void Arranger::Drum(int channel, int bar, int bars, const std::string& pattern, int percent, int length) {
  // The bass drum sounds an octave under its key; snare and hi-hat share voice 7's pitch,
  // tom-tom and cymbal voice 8's.
  int key = channel == BassDrum ? 48 : (channel == Snare || channel == HiHat) ? 60 : 67;
  std::vector<int> hits = ParseHits(pattern);
  int steps = int(hits.size());
  int base = BarTick(bar);
  for (int s = 0; s < bars * 16; s++) {
    // The pattern starts afresh at the given bar, not at the song's start. A rest scales to 0 and
    // adds no note.
    int v = hits[s % steps] * percent / 100;
    if (v > 127) v = 127;
    if (v) song.Note(channel, base + s * step, std::max(1, length * step - 1), key, v);
  }
}
