// SPDX-License-Identifier: GPL-2.0-or-later
// The CMF file writer and the notation reader of the song program.
#include "cmf_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

uint8_t Characteristic(const Operator& o) {
  return uint8_t((o.am << 7) | (o.vib << 6) | (o.sustain << 5) | (o.ksr << 4) | (o.mult & 15));
}
uint8_t Scaling(const Operator& o) { return uint8_t((o.ksl << 6) | (o.level & 63)); }
uint8_t AttackDecay(const Operator& o) { return uint8_t((o.attack << 4) | (o.decay & 15)); }
uint8_t SustainRelease(const Operator& o) { return uint8_t((o.sustainLevel << 4) | (o.release & 15)); }

// Low byte first, and the two bytes must already exist in b. Bits above the sixteenth are dropped,
// which is why Bytes checks the file's size at the end.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// Writes a variable-length number, seven bits to a byte, highest group first, with bit 7 set on
// all but the last. 200 splits into 0x48 and 0x01 and is written as 0x81 0x48. The loop runs at
// least once, so 0 still gives one byte, and five groups are enough for 32 bits.
void PutNumber(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(groups[--n] | 0x80);
  out.push_back(groups[0]);
}

// Ends the whole program with status 1, so callers need no path for carrying on after a bad input.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "songs: %s\n", what.c_str());
  std::exit(1);
}

}   // namespace

// A record is 16 bytes, modulator before carrier in each pair, padded with zeros. Feedback sits
// above the additive bit: feedback 5 with additive 1 gives 11.
std::vector<uint8_t> Instrument::Record() const {
  return {Characteristic(mod),
          Characteristic(car),
          Scaling(mod),
          Scaling(car),
          AttackDecay(mod),
          AttackDecay(car),
          SustainRelease(mod),
          SustainRelease(car),
          uint8_t(mod.wave & 3),
          uint8_t(car.wave & 3),
          uint8_t(((feedback & 7) << 1) | (additive & 1)),
          0,
          0,
          0,
          0,
          0};
}

Song::Song(std::string title, int ticksPerQuarter) : title(std::move(title)), tpq(ticksPerQuarter) {}

// The result is the instrument's place in the file's table, since Bytes writes instruments in the
// order they were added.
int Song::AddInstrument(const Instrument& ins) {
  instruments.push_back(ins);
  return int(instruments.size()) - 1;
}

// No tick is kept: Bytes writes all programs before the first event, so they take effect from the
// start of the song.
void Song::Program(int channel, int program) {
  programs.push_back({channel, program});
  used[channel] = true;
}

void Song::Note(int channel, int tick, int length, int key, int velocity) {
  if (key < 0 || key > 127 || length <= 0) Fail("note out of range");
  used[channel] = true;
  // At one tick, notes end before others begin, so a voice is free for the next note.
  events.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)}});
  // A note ends as a note-on with velocity 0 rather than a note-off. The status byte stays the
  // same as for a start, so Bytes can leave it out more often.
  events.push_back({tick + length, 1, {uint8_t(0x90 | channel), uint8_t(key), 0}});
}

// Order 0 puts a marker ahead of note ends and note starts at the same tick.
void Song::Marker(int tick, int value) { events.push_back({tick, 0, {0xB0, 0x66, uint8_t(value & 0x7F)}}); }

std::vector<uint8_t> Song::Bytes(int endTick) const {
  // The header is 0x28 zero bytes, filled in as the blocks are appended. Each offset is the file's
  // size at that moment, so it must be stored before its block is added.
  std::vector<uint8_t> file(0x28, 0);
  file[0] = 'C';
  file[1] = 'T';
  file[2] = 'M';
  file[3] = 'F';
  file[4] = 1;   // version 1.1
  file[5] = 1;
  Put16(file, 0x0A, tpq);
  Put16(file, 0x0C, 96);   // clock ticks per second
  // The title and the composer, each with its NUL, then the instruments.
  Put16(file, 0x0E, int(file.size()));
  file.insert(file.end(), title.begin(), title.end());
  file.push_back(0);
  Put16(file, 0x10, int(file.size()));
  const std::string composer = "Ovatium";
  file.insert(file.end(), composer.begin(), composer.end());
  file.push_back(0);
  Put16(file, 0x12, 0);
  for (int c = 0; c < 16; c++) file[0x14 + c] = used[c] ? 1 : 0;
  Put16(file, 0x24, int(instruments.size()));
  // At 96 clock ticks a second, half of tpq is added to round to the nearest: a tpq of 48 gives
  // (5760 + 24) / 48 = 120.
  Put16(file, 0x26, (60 * 96 + tpq / 2) / tpq);   // beats a minute
  Put16(file, 0x06, int(file.size()));
  for (const Instrument& ins : instruments) {
    std::vector<uint8_t> r = ins.Record();
    file.insert(file.end(), r.begin(), r.end());
  }
  Put16(file, 0x08, int(file.size()));

  // Rhythm mode first (it resets every program), then the programs, then the notes.
  std::vector<uint8_t> music = {0x00, 0xB0, 0x67, 0x01};
  for (auto [channel, program] : programs) {
    music.push_back(0x00);
    music.push_back(uint8_t(0xC0 | channel));
    music.push_back(uint8_t(program));
  }
  // Sorting a copy leaves the song unchanged. The sort is stable, so events equal in tick and
  // order keep the order in which they were added.
  std::vector<Event> sorted = events;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  int now = 0;
  uint8_t running = 0;
  for (const Event& e : sorted) {
    // This also keeps the last delta, endTick - now, from going below zero and wrapping to a huge
    // unsigned number.
    if (e.tick > endTick) Fail("a note runs past the end of the song");
    PutNumber(music, uint32_t(e.tick - now));
    now = e.tick;
    // Running status: a status byte equal to the one before is left out. Starting from 0, which no
    // event uses, makes the first event write its own after the program changes.
    if (e.bytes[0] == running) {
      music.insert(music.end(), e.bytes.begin() + 1, e.bytes.end());
    } else {
      music.insert(music.end(), e.bytes.begin(), e.bytes.end());
      running = e.bytes[0];
    }
  }
  // The end-of-track event waits until endTick, so silence after the last note is kept as part of
  // the song's length.
  PutNumber(music, uint32_t(endTick - now));
  music.push_back(0xFF);
  music.push_back(0x2F);
  music.push_back(0x00);
  file.insert(file.end(), music.begin(), music.end());
  if (file.size() > 0xFFFF) Fail("song too long for its 16-bit offsets");
  return file;
}

// Each token is pitch:length in sixteenths, with an optional ' for a short gate or ~ for a full
// one. "c#5:4'" gives key 1 + 12 * 6 = 73, length 4 and gate 45.
std::vector<MelodyNote> ParseMelody(const std::string& text) {
  static const int names[7] = {9, 11, 0, 2, 4, 5, 7};   // a b c d e f g
  std::vector<MelodyNote> notes;
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');   // bar lines are for the reader
  std::istringstream in(spaced);
  std::string token;
  while (in >> token) {
    size_t colon = token.find(':');
    if (colon == std::string::npos) Fail("no length in \"" + token + "\"");
    std::string pitch = token.substr(0, colon);
    std::string rest = token.substr(colon + 1);
    // Key -1 stays for a rest, which callers test for before sounding the note.
    MelodyNote n{-1, 0, 88};
    if (!rest.empty() && rest.back() == '\'') {
      n.gate = 45;
      rest.pop_back();
    } else if (!rest.empty() && rest.back() == '~') {
      n.gate = 100;
      rest.pop_back();
    }
    n.length = std::atoi(rest.c_str());
    if (n.length <= 0) Fail("bad length in \"" + token + "\"");
    if (pitch != "r") {
      // An empty pitch reads as the terminating NUL here and is refused as a bad note.
      char c = char(std::tolower(pitch[0]));
      if (c < 'a' || c > 'g') Fail("bad note \"" + token + "\"");
      // The first letter is always the note name and only a second b is a flat, so "bb4" is 11 - 1
      // + 60 = 70.
      int key = names[c - 'a'];
      size_t i = 1;
      if (i < pitch.size() && pitch[i] == '#') key++, i++;
      else if (i < pitch.size() && pitch[i] == 'b') key--, i++;
      if (i >= pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i])))
        Fail("no octave in \"" + token + "\"");
      n.key = key + 12 * (pitch[i] - '0' + 1);
    }
    notes.push_back(n);
  }
  return notes;
}

std::vector<Chord> ParseChords(const std::string& text, int sixteenthsPerBar) {
  static const int names[7] = {9, 11, 0, 2, 4, 5, 7};
  std::vector<Chord> chords;
  std::istringstream bars(text);
  std::string bar;
  while (std::getline(bars, bar, '|')) {
    std::istringstream in(bar);
    std::vector<std::string> names_in_bar;
    std::string t;
    while (in >> t) names_in_bar.push_back(t);
    // Empty pieces, as a bar line at the start makes, take up no time in the chart.
    if (names_in_bar.empty()) continue;
    // The chords of a bar share it equally in whole sixteenths, so 1, 2, 4, 8 or 16 of them fill a
    // bar of 16 exactly.
    int each = sixteenthsPerBar / int(names_in_bar.size());
    for (const std::string& name : names_in_bar) {
      Chord c{names[std::tolower(name[0]) - 'a'], {0, 4, 7}, each};
      size_t i = 1;
      if (i < name.size() && name[i] == '#') c.root++, i++;
      else if (i < name.size() && name[i] == 'b') c.root--, i++;
      // Brings the root back into 0 to 11 after an accidental: Cb goes from -1 to 11, B# from 12
      // to 0.
      c.root = (c.root + 12) % 12;
      std::string q = name.substr(i);
      if (q == "") c.intervals = {0, 4, 7};
      else if (q == "m") c.intervals = {0, 3, 7};
      else if (q == "7") c.intervals = {0, 4, 7, 10};
      else if (q == "m7") c.intervals = {0, 3, 7, 10};
      else if (q == "maj7") c.intervals = {0, 4, 7, 11};
      else if (q == "6") c.intervals = {0, 4, 7, 9};
      else if (q == "m6") c.intervals = {0, 3, 7, 9};
      else if (q == "dim") c.intervals = {0, 3, 6, 9};
      else if (q == "sus4") c.intervals = {0, 5, 7};
      else if (q == "9") c.intervals = {0, 4, 10, 14};
      else Fail("unknown chord \"" + name + "\"");
      chords.push_back(c);
    }
  }
  return chords;
}

std::vector<int> ParseHits(const std::string& pattern) {
  std::vector<int> hits;
  for (char c : pattern) {
    if (c == ' ' || c == '|') continue;
    // Any other character, such as a dot, still takes up a step, with strength 0.
    hits.push_back(c == 'X' ? 120 : c == 'x' ? 96 : c == 'o' ? 64 : 0);
  }
  return hits;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failed close counts as failure because
  // buffered bytes may only reach the disk then.
  return std::fclose(f) == 0 && ok;
}
