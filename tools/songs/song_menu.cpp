// SPDX-License-Identifier: GPL-2.0-or-later
// Song 1, "Kudora Fanfare": the main menu's theme, heard once a visit. C major, 131 beats
// a minute: a fanfare call, the theme, a bridge, the theme again and a closing chord.
#include "songs.h"

#include "arranger.h"
#include "instruments.h"

namespace {

const char* const Call = "c5:2 c5:1' c5:1' c5:2 e5:2 g5:4 e5:2 g5:2 | c6:8~ b5:2 a5:2 g5:4";
const char* const CallChords = "C | G7";

const char* const Theme =
    "e5:4 g5:4 c6:6 b5:2 | a5:4 e5:4 a5:6 g5:2 | f5:2 g5:2 a5:4 c6:4 a5:4 | g5:6 f5:2 e5:4 d5:4 |"
    "e5:4 g5:4 c6:6 d6:2 | e6:4 c6:4 a5:6 c6:2 | d6:4 c6:2 a5:2 b5:4 d6:4 | c6:12 r:4";
const char* const ThemeChords = "C | Am | F | G | C | Am | Dm7 G7 | C";

const char* const Bridge =
    "a5:2 a5:2 c6:2 a5:2 f5:4 a5:4 | g5:2 g5:2 c6:2 g5:2 e5:8 |"
    "f#5:2 f#5:2 a5:2 c6:2 d6:4 c6:4 | b5:4 a5:2 g5:2 f5:4 d5:4";
const char* const BridgeChords = "F | C | D7 | G7";

const char* const Close =
    "e5:4 g5:4 c6:6 b5:2 | a5:4 c6:4 e6:6 d6:2 | f5:2 a5:2 c6:2 d6:2 b5:4 d6:4 | c6:16~";
const char* const CloseChords = "C | Am | F G7 | C";

}   // namespace

std::vector<uint8_t> MenuSong() {
  Song song("Kudora Fanfare", 44);
  int brass = song.AddInstrument(sounds::Brass());
  int horn = song.AddInstrument(sounds::Horn());
  int stab = song.AddInstrument(sounds::Stab());
  int bass = song.AddInstrument(sounds::Bass());
  int kick = song.AddInstrument(sounds::Kick());
  int snare = song.AddInstrument(sounds::SnareDrum());
  int hat = song.AddInstrument(sounds::Hat(6));
  int crash = song.AddInstrument(sounds::Crash(10));
  song.Program(0, brass);
  song.Program(1, bass);
  song.Program(2, stab);
  song.Program(3, horn);
  song.Program(BassDrum, kick);
  song.Program(Snare, snare);
  song.Program(HiHat, hat);
  song.Program(Cymbal, crash);

  Arranger a(song);
  const char* march = "1..1..5.1..1..5.";
  const char* onBeats = "x-..x-..x-..x-..";
  const char* offBeats = "..x-..x-..x-..x-";

  // The call: brass alone, then a drum roll under its answer.
  a.Melody(0, 0, Call, 112);
  a.Comp(2, 1, "G7", "x-------........", 92);
  a.Drum(Snare, 1, 1, "o.o.x.x.xxxxXXXX", 75);
  a.Crash(2);

  // The theme, twice the harmony's weight the second half.
  a.Melody(0, 2, Theme, 110);
  a.Harmony(3, 6, "e5:4 g5:4 c6:6 d6:2 | e6:4 c6:4 a5:6 c6:2 | d6:4 c6:2 a5:2 b5:4 d6:4 | c6:12 r:4",
            "C | Am | Dm7 G7 | C", 88);
  a.Bass(1, 2, ThemeChords, march, 104);
  a.Comp(2, 2, ThemeChords, onBeats, 84);
  a.Drum(BassDrum, 2, 8, "x.......x.x.....", 80);
  a.Drum(Snare, 2, 8, "....x.......x...", 75);
  a.Drum(HiHat, 2, 8, "x.x.x.x.x.x.x.x.", 65);

  // The bridge: off-beat stabs and a fill into the return.
  a.Crash(10);
  a.Melody(0, 10, Bridge, 108);
  a.Bass(1, 10, BridgeChords, "1.1.5.5.1.1.5.8.", 100);
  a.Comp(2, 10, BridgeChords, offBeats, 84);
  a.Drum(BassDrum, 10, 3, "x...x...x...x...", 80);
  a.Drum(Snare, 10, 3, "....x.......x...", 75);
  a.Drum(HiHat, 10, 3, "..x...x...x...x.", 65);
  a.Drum(Snare, 13, 1, "x...x...x.x.xxxx", 75);

  // The theme's last turn and the closing chord, held with a cymbal.
  a.Crash(14);
  a.Melody(0, 14, Close, 112);
  a.Harmony(3, 14, Close, CloseChords, 90);
  a.Bass(1, 14, "C | Am | F G7", march, 104);
  a.Comp(2, 14, "C | Am | F G7", onBeats, 84);
  a.Drum(BassDrum, 14, 3, "x.......x.x.....", 80);
  a.Drum(Snare, 14, 3, "....x.......x...", 75);
  a.Drum(HiHat, 14, 3, "x.x.x.x.x.x.x.x.", 65);
  a.Bass(1, 17, "C", "1---------------", 108);
  a.Comp(2, 17, "C", "x---------------", 90);
  a.Drum(BassDrum, 17, 1, "X...............", 80);
  a.Crash(17);
  return song.Bytes(a.BarTick(19));
}
