// SPDX-License-Identifier: GPL-2.0-or-later
// Song 3, "Hall of Kudora": for leafing through the award lists. F major, 120 beats a
// minute, a gentle bossa: vibraphone over electric piano, theme, theme, bridge, theme.
#include "songs.h"

#include "arranger.h"
#include "instruments.h"

namespace {

// Eight bars of 16 sixteenths, the length BrowserSong advances by for each part; the final r:4
// leaves a beat of rest before the next one. "bb5" reads as b, flat, octave 5: MIDI 82.
const char* const Theme =
    "a5:6 g5:2 a5:4 c6:4 | d6:6 c6:2 a5:8 | bb5:6 a5:2 g5:4 d5:4 | e5:4 g5:4 bb5:4 a5:2 g5:2 |"
    "a5:6 g5:2 a5:4 c6:4 | f6:6 e6:2 d6:4 a5:4 | bb5:4 d6:4 c6:2 bb5:2 g5:4 | f5:12 r:4";
const char* const ThemeChords = "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 C7 | F6";

const char* const Bridge =
    "d6:4 f6:4 d6:4 bb5:4 | c6:6 e6:2 c6:4 a5:4 | bb5:4 d6:4 f6:6 e6:2 | e6:8 d6:4 c6:4 |"
    "d6:2 c6:2 bb5:2 a5:2 bb5:4 d6:4 | c6:2 bb5:2 a5:2 g5:2 a5:4 c6:4 | bb5:4 a5:4 g5:4 f5:4 |"
    "e5:4 g5:4 c6:8";
const char* const BridgeChords = "Bbmaj7 | Am7 | Gm7 | C7 | Bbmaj7 | Am7 | Gm7 | C7";

// Its notes start on steps 0, 6 and 8, counted from 0, where Brushes also has the bass drum.
const char* const BossaBass = "1-----5-5-------";
// The x steps 0, 3, 6, 10 and 13 match the snare pattern in Brushes, so change both together.
const char* const BossaComp = "x-.x-.x-..x-.x-.";

void Brushes(Arranger& a, int bar, int bars) {
  a.Drum(BassDrum, bar, bars, "x.....x.x.....x.", 62);
  a.Drum(Snare, bar, bars, "o..o..o...o..o..", 55);
  a.Drum(HiHat, bar, bars, "o.o.o.o.o.o.o.o.", 55);
}

}   // namespace

std::vector<uint8_t> BrowserSong() {
  Song song("Hall of Kudora", 48);
  int vibes = song.AddInstrument(sounds::Vibes());
  int bass = song.AddInstrument(sounds::SoftBass());
  int piano = song.AddInstrument(sounds::Piano());
  int kick = song.AddInstrument(sounds::Kick());
  // A drum's level is attenuation: 10 steps of 0.75 dB make the snare 7.5 dB softer than its
  // default of 0.
  int rim = song.AddInstrument(sounds::SnareDrum(10));
  int hat = song.AddInstrument(sounds::Hat(12));
  song.Program(0, vibes);
  song.Program(1, bass);
  song.Program(2, piano);
  song.Program(BassDrum, kick);
  song.Program(Snare, rim);
  song.Program(HiHat, hat);

  Arranger a(song);
  // One bar of piano and bass to set the groove.
  a.Bass(1, 0, "F6", BossaBass, 80, 41);
  a.Comp(2, 0, "F6", BossaComp, 74, 57);
  Brushes(a, 0, 1);
  int bar = 1;
  const struct {
    const char* melody;
    const char* chords;
  } form[] = {{Theme, ThemeChords}, {Theme, ThemeChords}, {Bridge, BridgeChords}, {Theme, ThemeChords}};
  // Parts start at bars 1, 9, 17 and 25, which leaves bar at 33 for the last chord.
  for (const auto& part : form) {
    a.Melody(0, bar, part.melody, 112);
    a.Bass(1, bar, part.chords, BossaBass, 80, 41);
    a.Comp(2, bar, part.chords, BossaComp, 74, 57);
    Brushes(a, bar, 8);
    bar += 8;
  }
  // The last chord, let ring.
  a.Bass(1, bar, "F6", "1---------------", 96, 41);
  a.Comp(2, bar, "Fmaj7", "x---------------", 78, 57);
  a.Melody(0, bar, "f5:16~", 96);
  // At 48 ticks a quarter, the extra 24 put the end an eighth note after the closing bar.
  return song.Bytes(a.BarTick(bar + 1) + 24);
}
