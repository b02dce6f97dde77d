// SPDX-License-Identifier: GPL-2.0-or-later
// The CMF player inside the driver: which registers it writes, and on which sample.
#include <gtest/gtest.h>

#include "fm_fixture.h"

namespace {

using namespace fm_test;

const std::vector<uint8_t> MelodyMode = {0x00, 0xB0, 0x67, 0x00};
const std::vector<uint8_t> RhythmMode = {0x00, 0xB0, 0x67, 0x01};

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(CmfPlayer, NoteOnAndOffLandOnTheSamplesOfTheirTicks) {
  // Program 1 on channel 0, A above middle C for 96 ticks, the end.
  DosBytes instruments(Records({Record(0x10), Record(0x40, 0)}));
  DosBytes music(Join(
      {MelodyMode, {0x00, 0xC0, 0x01, 0x00, 0x90, 0x45, 0x7F, 0x60, 0x45, 0x00, 0x00, 0xFF, 0x2F, 0x00}}));
  Rig rig;
  rig.Play(instruments, 2, music);
  EXPECT_EQ(rig.status.load(), 0xFF) << "playing";
  rig.RenderToEnd();

  const uint64_t on = TickSample(1), off = TickSample(97);
  // The voice takes instrument 1 first, then the level and the pitch with key-on.
  const int expect[][2] = {{0x20, 0x40}, {0x23, 0x41}, {0x40, 0x42}, {0x60, 0x44}, {0x63, 0x45},
                           {0x80, 0x46}, {0x83, 0x47}, {0xE0, 0x48}, {0xE3, 0x49}, {0xC0, 0x0E}};
  for (const auto& e : expect) EXPECT_TRUE(rig.chip.Wrote(on, e[0], e[1])) << std::hex << e[0];
  EXPECT_TRUE(rig.chip.Wrote(on, 0x43, 0x01)) << "level for velocity 127 at full carrier";
  int f = Fnum(9);
  EXPECT_EQ(f, 580);
  EXPECT_TRUE(rig.chip.Wrote(on, 0xA0, f & 0xFF));
  EXPECT_TRUE(rig.chip.Wrote(on, 0xB0, 0x20 | (4 << 2) | (f >> 8)));
  EXPECT_EQ(rig.chip.ValueAt(0xB0, on - 1) & 0x20, 0) << "nothing keyed before its tick";
  EXPECT_TRUE(rig.chip.Wrote(off, 0xB0, (4 << 2) | (f >> 8))) << "key-off keeps the pitch";
  EXPECT_EQ(rig.chip.ValueAt(0xB0, off - 1), 0x20 | (4 << 2) | (f >> 8)) << "still sounding a sample before";
  EXPECT_EQ(rig.status.load(), 0) << "ended";
  EXPECT_EQ(rig.chip.writes.back().sample, off) << "the end comes on the note-off's tick";
}

TEST(CmfPlayer, TicksFollowTheClockRateAndTheOutputRate) {
  // Three notes on a clock, rendered at 49716 and 44100 Hz: the first waits its delta of 3
  // and runs on the tick after (tick 4). On the fast clock a sample holds several ticks,
  // and the waits between the notes run over many samples.
  struct Case {
    const char* name;
    uint16_t divisor;
    std::vector<uint8_t> deltas[2];   // before the second and the third note
    uint64_t ticks[3];
  } cases[] = {
      {"200 ticks a second", 1193180 / 200, {{0x0A}, {0x0A}}, {4, 14, 24}},
      {"170454 ticks a second", 7, {{0x87, 0x68}, {0x81, 0x9C, 0x20}}, {4, 1004, 21004}},
  };
  for (const Case& c : cases) {
    for (int rate : {49716, 44100}) {
      DosBytes instruments(Record(0x10));
      DosBytes music(Join({MelodyMode,
                           {0x03, 0x90, 0x3C, 0x40},
                           c.deltas[0],
                           {0x3E, 0x40},
                           c.deltas[1],
                           {0x40, 0x40, 0x10, 0xFC}}));
      Rig rig;
      rig.Play(instruments, 1, music, c.divisor);
      while (rig.driver.Playing()) rig.Render(333, rate);
      for (int n = 0; n < 3; n++) {
        uint64_t at = TickSample(c.ticks[n], c.divisor, rate);
        EXPECT_EQ(rig.chip.ValueAt(0xB0 + n, at) & 0x20, 0x20) << c.name << ", voice " << n << " at " << rate;
        EXPECT_EQ(rig.chip.ValueAt(0xB0 + n, at - 1) & 0x20, 0)
            << c.name << ", voice " << n << " at " << rate;
      }
    }
  }
}

TEST(CmfPlayer, VelocityScalesTheCarrierLevel) {
  struct Case {
    uint8_t tl, velocity, level;
  } const cases[] = {
      {0x00, 127, 0x01}, {0x00, 64, 0x10}, {0x00, 1, 0x20},   // full carrier
      {0x8A, 127, 0x8B},                                      // KSL bits kept, 53 * 255 >> 8 = 52
      {0x3F, 127, 0x3F},                                      // silent stays silent
  };
  for (const Case& c : cases) {
    DosBytes instruments(Record(0x10, c.tl));
    DosBytes music(Join({MelodyMode, {0x00, 0x90, 0x40, c.velocity, 0x00, 0xFC}}));
    Rig rig;
    rig.Play(instruments, 1, music);
    rig.RenderToEnd();
    EXPECT_TRUE(rig.chip.Wrote(TickSample(1), 0x43, c.level)) << int(c.tl) << " " << int(c.velocity);
  }
}

TEST(CmfPlayer, ProgramsWrapAroundTheInstrumentCount) {
  // Program 7 of three instruments is instrument 1; with no instruments a built-in one plays.
  struct Case {
    int count;
    uint8_t program;
    int firstByte;   // what register 0x20 gets
  } const cases[] = {{3, 7, 0x40}, {3, 2, 0x70}, {3, 0, 0x10}, {1, 127, 0x10}, {0, 5, 0x01}};
  for (const Case& c : cases) {
    DosBytes instruments(Records({Record(0x10), Record(0x40), Record(0x70)}));
    DosBytes music(Join({MelodyMode, {0x00, 0xC0, c.program, 0x00, 0x90, 0x40, 0x40, 0x00, 0xFC}}));
    Rig rig;
    rig.Play(instruments, c.count, music);
    rig.RenderToEnd();
    EXPECT_TRUE(rig.chip.Wrote(TickSample(1), 0x20, c.firstByte)) << c.count << " " << int(c.program);
  }
}

TEST(CmfPlayer, RunningStatusRepeatsTheLastChannelEvent) {
  // One note-on status, two more notes by running status, then their note-offs the same way.
  DosBytes instruments(Record(0x10));
  DosBytes music(Join({MelodyMode, {0x00, 0x90, 0x3C, 0x40, 0x00, 0x40, 0x40, 0x00, 0x43, 0x40,
                                    0x10, 0x3C, 0x00, 0x00, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00}}));
  Rig rig;
  rig.Play(instruments, 1, music);
  rig.RenderToEnd();
  for (int v = 0; v < 3; v++) EXPECT_EQ(rig.chip.ValueAt(0xB0 + v, TickSample(1)) & 0x20, 0x20) << v;
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(17)) & 0x20, 0);
  EXPECT_EQ(rig.chip.ValueAt(0xB1, TickSample(17)) & 0x20, 0);
}

TEST(CmfPlayer, VoicesGoToTheirOwnChannelFirstThenUnusedThenTheOldestIsTaken) {
  DosBytes instruments(Records({Record(0x10), Record(0x40)}));
  std::vector<uint8_t> m = MelodyMode;
  auto add = [&](std::initializer_list<uint8_t> bytes) { m.insert(m.end(), bytes); };
  add({0x00, 0xC1, 0x01});
  add({0x00, 0x90, 0x30, 0x40});   // tick 1: channel 0 takes voice 0
  add({0x01, 0x90, 0x30, 0x00});   // tick 2: and releases it
  add({0x01, 0x91, 0x32, 0x40});   // tick 3: channel 1 takes an unused voice (1), not voice 0
  add({0x01, 0x90, 0x34, 0x40});   // tick 4: channel 0 gets its own voice 0 back
  // Ticks 5-11: seven more notes fill voices 2-8; the one after that takes the voice whose
  // note began longest ago: voice 1, from tick 3.
  for (uint8_t k = 0; k < 7; k++) add({0x01, 0x92, uint8_t(0x40 + k), 0x40});
  add({0x01, 0x93, 0x50, 0x40});   // tick 12
  add({0x10, 0xFC});
  DosBytes music(m);
  Rig rig;
  rig.Play(instruments, 2, music);
  rig.RenderToEnd();
  EXPECT_EQ(rig.chip.ValueAt(0xB1, TickSample(3)) & 0x20, 0x20) << "channel 1 in voice 1";
  EXPECT_EQ(rig.chip.ValueAt(0x21, TickSample(3)), 0x40) << "with its own instrument";
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(4)) & 0x20, 0x20) << "channel 0 back in voice 0";
  for (int v = 2; v < 9; v++) EXPECT_EQ(rig.chip.ValueAt(0xB0 + v, TickSample(11)) & 0x20, 0x20) << v;
  // Tick 12: voice 1 is keyed off, then keyed on with the new note; voice 0 sounds on.
  bool keyedOff = false, keyedOn = false;
  for (const auto& w : rig.chip.At(TickSample(12))) {
    if (w.reg == 0xB1 && !(w.val & 0x20)) keyedOff = true;
    if (w.reg == 0xB1 && (w.val & 0x20) && keyedOff) keyedOn = true;
  }
  EXPECT_TRUE(keyedOff && keyedOn);
  EXPECT_EQ(rig.chip.ValueAt(0xA1, TickSample(12)), Fnum(0x50 % 12) & 0xFF);
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(12)) & 0x20, 0x20);
}

TEST(CmfPlayer, RhythmModeLeavesSixMelodyVoices) {
  DosBytes instruments(Record(0x10));
  std::vector<uint8_t> m = RhythmMode;
  for (uint8_t k = 0; k < 7; k++) m.insert(m.end(), {0x00, 0x90, uint8_t(0x40 + k), 0x40});
  m.insert(m.end(), {0x10, 0xFC});
  DosBytes music(m);
  Rig rig;
  rig.Play(instruments, 1, music);
  rig.Render(TickSample(1) + 1);
  for (int v = 0; v < 9; v++) {
    int b = rig.chip.ValueAt(0xB0 + v, TickSample(1));
    EXPECT_EQ(b & 0x20, v < 6 ? 0x20 : 0) << v;
  }
  EXPECT_EQ(rig.chip.ValueAt(0xA0, TickSample(1)), Fnum(0x46 % 12) & 0xFF) << "the seventh note took voice 0";
  EXPECT_EQ(rig.chip.ValueAt(0xBD, TickSample(1)), 0xE0);
}

TEST(CmfPlayer, DrumsSetTheirBitLevelAndPitch) {
  struct Case {
    uint8_t channel, bit, levelReg, pitchVoice, slot;
  } const cases[] = {{11, 0x10, 0x53, 6, 0x10},
                     {12, 0x08, 0x54, 7, 0x14},
                     {13, 0x04, 0x52, 8, 0x12},
                     {14, 0x02, 0x55, 8, 0x15},
                     {15, 0x01, 0x51, 7, 0x11}};
  for (const Case& c : cases) {
    // Instrument 1 has a modulator level of 0 (byte 2) and a carrier level of 0 (byte 3).
    std::vector<uint8_t> drum = Record(0x00, 0);
    drum[2] = 0x00;
    DosBytes instruments(Records({Record(0x10), drum}));
    DosBytes music(Join({RhythmMode,
                         {0x00, uint8_t(0xC0 | c.channel), 0x01, 0x00, uint8_t(0x90 | c.channel), 0x3C, 0x7F,
                          0x08, uint8_t(0x80 | c.channel), 0x3C, 0x00, 0x00, 0xFC}}));
    Rig rig;
    rig.Play(instruments, 2, music);
    rig.RenderToEnd();
    uint64_t on = TickSample(1), off = TickSample(9);
    EXPECT_EQ(rig.chip.ValueAt(0x20 + c.slot, on), drum[0])
        << "drum operator loaded, channel " << int(c.channel);
    EXPECT_TRUE(rig.chip.Wrote(on, c.levelReg, 0x01)) << int(c.channel);
    EXPECT_EQ(rig.chip.ValueAt(0xA0 + c.pitchVoice, on), Fnum(0) & 0xFF) << int(c.channel);
    EXPECT_EQ(rig.chip.ValueAt(0xB0 + c.pitchVoice, on) & 0x20, 0) << "drums never key their voice";
    EXPECT_EQ(rig.chip.ValueAt(0xBD, on), 0xE0 | c.bit) << int(c.channel);
    EXPECT_EQ(rig.chip.ValueAt(0xBD, off), 0xE0) << int(c.channel);
  }
}

// The snare's tone comes from the hi-hat's operator: its multiplier is the hi-hat's
// program where the song gives it one, and the silent timbre's 1 where it does not, never
// the chip's power-on 0 (which would put the snare an octave low).
TEST(CmfPlayer, TheSnaresToneFollowsTheHiHatsOperator) {
  const struct {
    bool hiHatProgram;
    int operatorByte;   // register 31h when the snare sounds
    double hertz;       // middle C's snare: twice channel 7's 261.6 Hz, times the multiplier
  } cases[] = {{false, 0x01, 523.3}, {true, 0x02, 1046.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hiHatProgram ? "a hi-hat program" : "no hi-hat program");
    std::vector<uint8_t> hiHat = Record(0x00);
    hiHat[0] = 0x02;   // multiplier 2
    DosBytes instruments(Records({Record(0x10), hiHat}));
    std::vector<uint8_t> events = {0x00, 0xCC, 0x00};
    if (c.hiHatProgram) events.insert(events.end(), {0x00, 0xCF, 0x01});
    events.insert(events.end(), {0x00, 0x9C, 0x3C, 0x7F, 0x08, 0x8C, 0x3C, 0x00, 0x00, 0xFC});
    DosBytes music(Join({RhythmMode, events}));
    Rig rig;
    Call(rig.driver, 4, Divisor96);
    Call(rig.driver, 2, 0, 2, instruments.data);
    Call(rig.driver, 6, 0, 0, music.data);   // the writes of the reset and the mode switch kept
    rig.RenderToEnd();
    const uint64_t on = TickSample(1);
    ASSERT_EQ(rig.chip.ValueAt(0xBD, on), 0xE0 | 0x08) << "the snare sounds";
    EXPECT_EQ(rig.chip.ValueAt(0x31, on), c.operatorByte);
    EXPECT_NEAR(SnareToneHz(rig.chip, on), c.hertz, c.hertz * 0.005);
  }
}

// A stop, the reset after it and the next song's start leave the notes that are dying
// away as they were: the same pitch (a frequency of 0 would freeze their oscillators into
// a DC level), the same sound and level (the silent timbre's carrier is at full level),
// only their release no slower than the silent timbre's. Operators nothing played get it.
TEST(CmfPlayer, AStopResetAndNextSongLeaveDyingNotesAsTheyWere) {
  std::vector<uint8_t> slow = Record(0x10, 0x12);
  slow[6] = 0x10;   // modulator release 0, carrier release 1: slower than the silent timbre
  slow[7] = 0x21;
  std::vector<uint8_t> quick = Record(0x40, 0x05);   // releases 6 and 7: faster already
  DosBytes instruments(Records({slow, quick}));
  // Rhythm mode; channel 1 and the bass drum take instrument 1; two notes and the drum.
  DosBytes music(Join({RhythmMode, {0x00, 0xC1, 0x01, 0x00, 0xCB, 0x01, 0x00, 0x90, 0x40, 0x7F,
                                    0x00, 0x91, 0x47, 0x7F, 0x00, 0x9B, 0x30, 0x7F, 0x60, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 2, music);
  rig.Render(TickSample(5));
  const uint64_t playing = rig.chip.now;
  // Voices 0 and 1 hold the notes, voice 6 the bass drum.
  const int slots[] = {0x00, 0x03, 0x01, 0x04, 0x10, 0x13};
  auto value = [&](int reg, uint64_t at) { return rig.chip.ValueAt(reg, at); };
  for (int v : {0, 1}) ASSERT_EQ(value(0xB0 + v, playing) & 0x20, 0x20) << v;
  ASSERT_EQ(value(0xBD, playing), 0xE0 | 0x10);

  EXPECT_EQ(Call(rig.driver, 7), FmOk);
  EXPECT_EQ(Call(rig.driver, 8), FmOk);
  DosBytes next(Join({RhythmMode, {0x08, 0x90, 0x30, 0x7F, 0x10, 0xFC}}));
  Call(rig.driver, 4, Divisor96);
  Call(rig.driver, 2, 0, 2, instruments.data);
  Call(rig.driver, 6, 0, 0, next.data);
  rig.Render(TickSample(3));   // the next song has set its mode and waits for its note
  const uint64_t after = rig.chip.now;

  for (int v : {0, 1, 6}) {
    EXPECT_EQ(value(0xA0 + v, after), value(0xA0 + v, playing)) << "pitch of voice " << v;
    EXPECT_EQ(value(0xB0 + v, after), value(0xB0 + v, playing) & ~0x20) << "octave of voice " << v;
    EXPECT_EQ(value(0xC0 + v, after), value(0xC0 + v, playing)) << "connection of voice " << v;
  }
  for (int slot : slots) {
    for (int base : {0x20, 0x40, 0x60, 0xE0})
      EXPECT_EQ(value(base + slot, after), value(base + slot, playing)) << std::hex << base + slot;
    int was = value(0x80 + slot, playing), now = value(0x80 + slot, after);
    int silent = slot % 8 >= 3 ? 4 : 3;   // the silent timbre's releases, 0x53 and 0x74
    EXPECT_EQ(now & 0xF0, was & 0xF0) << std::hex << 0x80 + slot;
    EXPECT_EQ(now & 0x0F, std::max(was & 0x0F, silent)) << std::hex << 0x80 + slot;
  }
  EXPECT_EQ(value(0x80 + 0x00, after), 0x13) << "the slow release sped up";
  EXPECT_EQ(value(0x80 + 0x01, after), quick[6]) << "the quick one kept";
  EXPECT_EQ(value(0xBD, after), 0xE0) << "the drum released";
  // Voice 2 played nothing: it has the silent timbre.
  const int silentTimbre[][2] = {{0x22, 0x01}, {0x25, 0x11}, {0x42, 0x4F}, {0x45, 0x00}, {0x62, 0xF1},
                                 {0x65, 0xF2}, {0x82, 0x53}, {0x85, 0x74}, {0xE2, 0x00}, {0xE5, 0x00}};
  for (const auto& r : silentTimbre) EXPECT_EQ(value(r[0], after), r[1]) << std::hex << r[0];
}

// A drum struck without a program of its own sounds with the silent timbre, as after a
// reset, even where a song before left its own sound on that operator.
TEST(CmfPlayer, ADrumWithoutAProgramHasTheSilentTimbre) {
  DosBytes instruments(Records({Record(0x10), Record(0x40)}));
  DosBytes first(
      Join({RhythmMode, {0x00, 0xCC, 0x01, 0x00, 0x9C, 0x3C, 0x7F, 0x04, 0x8C, 0x3C, 0x00, 0x00, 0xFC}}));
  DosBytes second(Join({RhythmMode, {0x02, 0x9C, 0x3C, 0x7F, 0x04, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 2, first);
  rig.RenderToEnd();
  ASSERT_EQ(rig.chip.ValueAt(0x20 + 0x14, rig.chip.now), 0x40) << "the snare had instrument 1";
  Call(rig.driver, 8);
  const uint64_t start = rig.chip.now;
  rig.Play(instruments, 2, second);
  rig.RenderToEnd();
  // The snare is the carrier of voice 7 (slot 14h): the carrier's half of the timbre.
  const uint64_t on = start + TickSample(3);
  EXPECT_EQ(rig.chip.ValueAt(0x20 + 0x14, on), 0x11);
  EXPECT_EQ(rig.chip.ValueAt(0x60 + 0x14, on), 0xF2);
  EXPECT_EQ(rig.chip.ValueAt(0x80 + 0x14, on), 0x74);
  EXPECT_EQ(rig.chip.ValueAt(0xE0 + 0x14, on), 0x00);
  EXPECT_EQ(rig.chip.ValueAt(0xBD, on), 0xE0 | 0x08);
}

TEST(CmfPlayer, PitchControllersBendTheChannelAtOnce) {
  // A note, then 0x68 with 127 (31/64 semitone up, the most there is), then 0x69 with 64
  // (16/64 down, replacing the bend up).
  DosBytes instruments(Record(0x10));
  DosBytes music(Join({MelodyMode, {0x00, 0x90, 0x45, 0x40, 0x04, 0xB0, 0x68, 0x7F, 0x04, 0xB0, 0x69,
                                    0x40, 0x04, 0x80, 0x45, 0x00, 0x00, 0x90, 0x45, 0x40, 0x10, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 1, music);
  rig.RenderToEnd();
  EXPECT_EQ(rig.chip.ValueAt(0xA0, TickSample(1)), Fnum(9) & 0xFF);
  EXPECT_EQ(rig.chip.ValueAt(0xA0, TickSample(5)), Fnum(9, 31) & 0xFF);
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(5)) & 0x20, 0x20) << "still sounding";
  EXPECT_EQ(rig.chip.ValueAt(0xA0, TickSample(9)), Fnum(9, -16) & 0xFF);
  EXPECT_EQ(rig.chip.ValueAt(0xA0, TickSample(13)), Fnum(9, -16) & 0xFF) << "a new note keeps the bend";
}

TEST(CmfPlayer, TransposeMovesLaterNotes) {
  DosBytes instruments(Record(0x10));
  DosBytes music(Join({MelodyMode, {0x00, 0x90, 0x45, 0x40, 0x10, 0xFC}}));
  Rig rig;
  Call(rig.driver, 5, 12);
  rig.Play(instruments, 1, music);
  rig.RenderToEnd();
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(1)), 0x20 | (5 << 2) | (Fnum(9) >> 8)) << "an octave up";
  Rig down;
  Call(down.driver, 5, uint16_t(-200));
  DosBytes music2(Join({MelodyMode, {0x00, 0x90, 0x45, 0x40, 0x10, 0xFC}}));
  down.Play(instruments, 1, music2);
  down.RenderToEnd();
  EXPECT_EQ(down.chip.ValueAt(0xB0, TickSample(1)) & 0x1C, 0) << "clamped to the lowest key";
}

TEST(CmfPlayer, MarkersGoToTheStatusByte) {
  DosBytes instruments(Record(0x10));
  DosBytes music(Join({MelodyMode, {0x02, 0xB0, 0x66, 0x05, 0x02, 0xB0, 0x66, 0x07, 0x02, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 1, music);
  rig.Render(TickSample(3));
  EXPECT_EQ(rig.status.load(), 0x05);
  rig.Render(TickSample(5) - TickSample(3));
  EXPECT_EQ(rig.status.load(), 0x07);
  rig.RenderToEnd();
  EXPECT_EQ(rig.status.load(), 0);
}

// Found by fuzzing: a marker of 0 made a playing song look ended, and the game's restart
// of it then failed. Only the end of the song sets the status byte to 0.
TEST(CmfPlayer, AMarkerOfZeroLeavesTheSongPlaying) {
  DosBytes instruments(Record(0x10));
  DosBytes music(Join({MelodyMode, {0x02, 0xB0, 0x66, 0x05, 0x02, 0xB0, 0x66, 0x00, 0x02, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 1, music);
  rig.Render(TickSample(5));
  EXPECT_TRUE(rig.driver.Playing());
  EXPECT_EQ(rig.status.load(), 0x05);
  rig.RenderToEnd();
  EXPECT_EQ(rig.status.load(), 0);
}

// Every way a music block can end, also in the middle of an event: the song stops on the
// tick where its data runs out, with the status byte at 0. The block ends exactly where the
// bytes end, so a read past them is a read outside the block (the sanitizer build sees it).
TEST(CmfPlayer, EndsWhereverTheDataEnds) {
  struct Case {
    const char* what;
    std::vector<uint8_t> tail;   // after a note on tick 1 and a delta of 4
  } const cases[] = {
      {"end of track", {0xFF, 0x2F, 0x00, 0x00, 0x90, 0x50, 0x40}},
      {"FC", {0xFC, 0x00, 0x90, 0x50, 0x40}},
      {"after a whole event", {0x80, 0x45, 0x00}},
      {"inside a note", {0x90, 0x50}},
      {"after a status byte", {0xC0}},
      {"inside a delta", {0x80, 0x45, 0x00, 0x81}},
      {"inside a long delta", {0x80, 0x45, 0x00, 0xFF, 0xFF, 0xFF}},
      {"sysex longer than the data", {0xF0, 0x7F, 0x01, 0x02}},
      {"sysex length cut", {0xF0, 0x81}},
      {"meta event cut", {0xFF, 0x01, 0x10, 'a'}},
      {"meta type cut", {0xFF}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> m = Join({MelodyMode, {0x00, 0x90, 0x45, 0x40, 0x04}});
    m.insert(m.end(), c.tail.begin(), c.tail.end());
    DosBytes instruments(Record(0x10));
    DosBytes music(m);
    Rig rig;
    rig.Play(instruments, 1, music);
    rig.RenderToEnd();
    EXPECT_EQ(rig.status.load(), 0) << c.what;
    EXPECT_FALSE(rig.driver.Playing()) << c.what;
    EXPECT_EQ(rig.chip.writes.back().sample, TickSample(5)) << c.what;
    EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(5)) & 0x20, 0) << "nothing left sounding: " << c.what;
    for (const auto& w : rig.chip.writes)
      EXPECT_FALSE(w.reg == 0xB1 && (w.val & 0x20)) << "nothing after the end plays: " << c.what;
  }
}

TEST(CmfPlayer, InstrumentsPastTheBlockAreNotRead) {
  // The song claims four instruments, but its block holds two: program 3 is 3 mod 2 = 1.
  DosBytes instruments(Records({Record(0x10), Record(0x40)}));
  DosBytes music(Join({MelodyMode, {0x00, 0xC0, 0x03, 0x00, 0x90, 0x40, 0x40, 0x00, 0xFC}}));
  Rig rig;
  rig.Play(instruments, 4, music);
  rig.RenderToEnd();
  EXPECT_TRUE(rig.chip.Wrote(TickSample(1), 0x20, 0x40));
}

TEST(CmfPlayer, AddressesOutsideAnyBlockPlayNothing) {
  static const uint8_t notABlock[] = {0x00, 0x90, 0x40, 0x40, 0x10, 0xFC};
  Rig rig;
  DosBytes instruments(Record(0x10));
  Call(rig.driver, 2, 0, 1, notABlock);
  EXPECT_EQ(Call(rig.driver, 6, 0, 0, notABlock), 0);
  rig.Render(TickSample(20));
  EXPECT_EQ(rig.status.load(), 0) << "over at once";
  EXPECT_EQ(rig.chip.ValueAt(0xB0, TickSample(20)) & 0x20, 0);
  EXPECT_EQ(Call(rig.driver, 6, 0, 0, nullptr), 0);
  EXPECT_EQ(rig.status.load(), 0);
}

}   // namespace
