// SPDX-License-Identifier: GPL-2.0-or-later
// Song 2, "Roll the Die": the board game's song, started again whenever it has ended.
// G major, 144 beats a minute, a disco groove: intro riff, theme twice, bridge, theme.
#include "songs.h"

#include "arranger.h"
#include "instruments.h"

namespace {

const char* const Riff =
    "g4:2 g4:2 b4:2 d5:2 r:2 d5:2 e5:2 d5:2 | c5:2 c5:2 e5:2 g5:2 r:2 g5:2 a5:2 g5:2 |"
    "g4:2 g4:2 b4:2 d5:2 r:2 d5:2 e5:2 d5:2 | a4:2 a4:2 c5:2 d5:2 f#5:2 a5:2 c6:2 r:2";
const char* const RiffChords = "G | C | G | D7";

const char* const Theme =
    "d5:2 g5:2 r:2 g5:2 a5:2 b5:4 g5:2 | e5:2 g5:2 r:2 g5:2 b5:2 a5:4 g5:2 |"
    "e5:2 g5:2 c6:4 b5:2 a5:2 g5:4 | f#5:4 e5:2 f#5:2 a5:8 |"
    "d5:2 g5:2 r:2 g5:2 a5:2 b5:4 d6:2 | e6:4 d6:2 b5:2 g5:4 e5:4 |"
    "c6:2 b5:2 a5:4 f#5:2 a5:2 d6:4 |";
const char* const ThemeTurn = "g5:8 r:4 d5:2 d5:2";
const char* const ThemeEnd = "g5:4 d5:2 g5:2' r:8";
const char* const ThemeChords = "G | Em | C | D | G | Em | Am D | G";

const char* const Bridge =
    "g5:4 e5:2 g5:2 c6:6 b5:2 | a5:4 f#5:2 a5:2 d6:6 c6:2 | b5:4 f#5:2 b5:2 d6:4 b5:4 |"
    "g5:4 e5:2 g5:2 b5:8 | c6:2 c6:2 b5:2 c6:2 e6:4 c6:4 | d6:2 d6:2 c6:2 d6:2 f#6:4 d6:4 |"
    "e6:4 d6:4 c6:4 a5:4 | f#5:4 a5:4 c6:4 d6:4";
const char* const BridgeChords = "C | D | Bm | Em | C | D | Am | D7";

const char* const Octaves = "1.8.1.8.1.8.1.8.";
const char* const OffBeats = "..x...x...x...x.";

void Groove(Arranger& a, int bar, int bars, bool fillAtEnd) {
  a.Drum(BassDrum, bar, bars, "x...x...x...x...", 78);
  a.Drum(HiHat, bar, bars, "o.x.o.x.o.x.o.x.", 65);
  int plain = fillAtEnd ? bars - 1 : bars;
  a.Drum(Snare, bar, plain, "....x.......x...", 75);
  if (fillAtEnd) a.Drum(Snare, bar + plain, 1, "....x.......xxxx", 75);
}

}   // namespace

std::vector<uint8_t> BoardSong() {
  Song song("Roll the Die", 40);
  int lead = song.AddInstrument(sounds::Lead());
  int bass = song.AddInstrument(sounds::Bass());
  int clav = song.AddInstrument(sounds::Clav());
  int brass = song.AddInstrument(sounds::Stab());
  int kick = song.AddInstrument(sounds::Kick());
  int snare = song.AddInstrument(sounds::SnareDrum());
  int hat = song.AddInstrument(sounds::Hat(8));
  int crash = song.AddInstrument(sounds::Crash(10));
  song.Program(0, lead);
  song.Program(1, bass);
  song.Program(2, clav);
  song.Program(3, brass);
  song.Program(BassDrum, kick);
  song.Program(Snare, snare);
  song.Program(HiHat, hat);
  song.Program(Cymbal, crash);

  Arranger a(song);
  // Intro: the riff on the brass over the groove.
  a.Melody(3, 0, Riff, 100);
  a.Bass(1, 0, RiffChords, Octaves, 100);
  Groove(a, 0, 4, true);

  // The theme twice: with a pick-up into the second time, and a stop at the end.
  for (int time = 0; time < 2; time++) {
    int bar = 4 + 8 * time;
    a.Crash(bar);
    a.Melody(0, bar, Theme, 108);
    a.Melody(0, bar + 7, time == 0 ? ThemeTurn : "g5:8 r:8", 108);
    a.Bass(1, bar, ThemeChords, Octaves, 100);
    a.Comp(2, bar, ThemeChords, OffBeats, 80);
    Groove(a, bar, 8, time == 1);
  }

  // The bridge, brass stabs answering the lead.
  a.Crash(20);
  a.Melody(0, 20, Bridge, 106);
  a.Comp(3, 20, BridgeChords, "x-.....x-.......", 76, 60);
  a.Bass(1, 20, BridgeChords, "1..1..1.1..1..5.", 100);
  a.Comp(2, 20, BridgeChords, OffBeats, 78);
  Groove(a, 20, 8, true);

  // The theme once more, ending on the tonic.
  a.Crash(28);
  a.Melody(0, 28, Theme, 110);
  a.Melody(0, 35, ThemeEnd, 112);
  a.Bass(1, 28, "G | Em | C | D | G | Em | Am D", Octaves, 100);
  a.Bass(1, 35, "G", "1.8.1...........", 104);
  a.Comp(2, 28, "G | Em | C | D | G | Em | Am D", OffBeats, 80);
  a.Comp(3, 35, "G", "x-.x-...........", 84, 60);
  Groove(a, 28, 7, false);
  a.Drum(BassDrum, 35, 1, "x..x............", 78);
  a.Drum(Snare, 35, 1, "x..x............", 75);
  a.Crash(35);
  return song.Bytes(a.BarTick(36) + 20);
}
