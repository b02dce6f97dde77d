// SPDX-License-Identifier: GPL-2.0-or-later
// Writing CMF songs: instruments designed for the OPL2, a small note notation, and the
// file layout every CMF player reads (header 1.1, instrument block, music block).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One operator of an OPL2 voice, field by field.
struct Operator {
  int am = 0, vib = 0, sustain = 1, ksr = 0, mult = 1;
  int ksl = 0, level = 0;   // level: attenuation in 0.75 dB steps, 0 loudest
  int attack = 15, decay = 0, sustainLevel = 0, release = 5;
  int wave = 0;
};
struct Instrument {
  std::string name;
  Operator mod, car;
  int feedback = 0, additive = 0;
  std::vector<uint8_t> Record() const;   // the 16-byte CMF record
};

// Channels of a song in rhythm mode: 0-10 share six melodic voices, 11-15 are the drums.
enum DrumChannel { BassDrum = 11, Snare = 12, TomTom = 13, Cymbal = 14, HiHat = 15 };

class Song {
 public:
  Song(std::string title, int ticksPerQuarter);
  int AddInstrument(const Instrument& ins);   // its program number
  void Program(int channel, int program);     // at the start of the song
  void Note(int channel, int tick, int length, int key, int velocity);
  void Marker(int tick, int value);
  int TicksPerQuarter() const { return tpq; }
  std::vector<uint8_t> Bytes(int endTick) const;   // the whole file

 private:
  struct Event {
    int tick, order;
    std::vector<uint8_t> bytes;
  };
  std::string title;
  int tpq;
  std::vector<Instrument> instruments;
  std::vector<std::pair<int, int>> programs;
  std::vector<Event> events;
  bool used[16] = {};
};

// Melody notation: "e5:2 g5:2 c6:4 r:4" - note name, optional # or b, octave (c4 = middle C,
// MIDI 60), ":" and the length in sixteenths; "r" is a rest; a trailing "'" plays the
// note short (staccato), a trailing "~" holds it to the full length (legato).
struct MelodyNote {
  int key;      // -1: rest
  int length;   // sixteenths
  int gate;     // percent of the length sounding
};
std::vector<MelodyNote> ParseMelody(const std::string& text);
// Chord names per bar, bars separated by "|": "C | Am | F G7 | C". Each chord gives its
// root (0-11) and the intervals above it.
struct Chord {
  int root;
  std::vector<int> intervals;
  int sixteenths;
};
std::vector<Chord> ParseChords(const std::string& text, int sixteenthsPerBar);
// Drum pattern, one character a sixteenth: "x" hit, "X" accented, "." nothing.
std::vector<int> ParseHits(const std::string& pattern);   // velocity per step, 0 none

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
