// SPDX-License-Identifier: GPL-2.0-or-later
// The song control of the screens: start, keep playing, stop, and every failure's report.
#include <malloc.h>

#include <cstdio>

#include "music_fixture.h"
#include "platform/clock.h"

namespace sound {

namespace {

using namespace music_test;

TEST_F(MusicTest, StartSongLoadsTheWholeFileAndPlaysIt) {
  StartMusic();
  unsigned calls = FmDriverCallCount();
  StartSong(2);
  EXPECT_EQ(CurrentSong.name.str(), "kudo2.cmf");
  ASSERT_NE(CurrentSong.block, nullptr);
  EXPECT_EQ(CurrentSong.size, fs::file_size(dir / "kudo2.cmf"));
  EXPECT_EQ(std::memcmp(CurrentSong.block, "CTMF", 4), 0);
  EXPECT_EQ(FmDriverCallCount() - calls, 4u) << "transpose, clock, instruments, play";
  EXPECT_EQ(PlayStatus.load(), 0xFF);
  calls = FmDriverCallCount();
  Delay(500);
  KeepSongPlaying();
  EXPECT_EQ(FmDriverCallCount(), calls) << "still playing: nothing to do";
  StopSong();
  EXPECT_EQ(FmDriverCallCount() - calls, 2u) << "stop, reset";
  EXPECT_EQ(PlayStatus.load(), 0);
  EXPECT_EQ(CurrentSong.block, nullptr);
}

TEST_F(MusicTest, AnEndedSongIsRestartedOrJustReleased) {
  ShortSong(1);
  StartMusic();
  StartSong(1);
  uint8_t* block = CurrentSong.block;
  Delay(400);
  EXPECT_EQ(PlayStatus.load(), 0) << "the song has ended";

  // Restarted from memory: clock, instruments, play; the same block.
  unsigned calls = FmDriverCallCount();
  KeepSongPlaying();
  EXPECT_EQ(FmDriverCallCount() - calls, 3u);
  EXPECT_EQ(PlayStatus.load(), 0xFF);
  EXPECT_EQ(CurrentSong.block, block);
  Delay(400);
  ASSERT_EQ(PlayStatus.load(), 0);

  // Stopping an ended song makes no driver call but gives its memory back.
  calls = FmDriverCallCount();
  StopSong();
  EXPECT_EQ(FmDriverCallCount(), calls);
  EXPECT_EQ(CurrentSong.block, nullptr);
  EXPECT_EQ(DosBlockEnd(block), nullptr) << "the block is free";
  StopSong();
  EXPECT_EQ(FmDriverCallCount(), calls) << "a second stop does nothing";
}

TEST_F(MusicTest, EnteringAndLeavingAThousandTimesKeepsMemoryFlat) {
  StartMusic();
  for (int i = 0; i < 20; i++) {
    StartSong(1);
    StopSong();
  }
  size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; i++) {
    StartSong(1 + i % 3);
    uint8_t* block = CurrentSong.block;
    if (i % 2) Delay(5);
    StopSong();
    ASSERT_EQ(DosBlockEnd(block), nullptr) << "visit " << i;
  }
  size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + 16 * 1024) << before << " -> " << after;
}

TEST_F(MusicTest, TheExitStepWithdrawsTheStatusByte) {
  ShortSong(1);
  StartMusic();
  StartSong(1);
  MusicExit();
  Delay(400);
  EXPECT_EQ(PlayStatus.load(), 0xFF) << "the driver no longer writes it";
  EXPECT_TRUE(FmDriverInstalled()) << "and stays resident";
}

// A failure ends the program with one line and the code as its status (low 8 bits).
struct Failure {
  const char* what;
  std::vector<uint8_t> song;   // kudo1.cmf; empty: no file at all
  int status;
  const char* line;
};

std::vector<uint8_t> Header(int instruments, int ticks) {
  std::vector<uint8_t> f(0x28, 0);
  std::memcpy(f.data(), "CTMF", 4);
  f[4] = f[5] = 1;
  f[6] = 0x28;
  f[8] = uint8_t(0x28 + 16 * instruments);
  f[9] = uint8_t((0x28 + 16 * instruments) >> 8);
  f[12] = uint8_t(ticks);
  f[36] = uint8_t(instruments);
  f[37] = uint8_t(instruments >> 8);
  f.resize(f.size() + 16 * instruments, 0x11);
  for (uint8_t b : {0x00, 0x90, 0x40, 0x40, 0x60, 0xFF, 0x2F, 0x00}) f.push_back(b);
  return f;
}

TEST_F(MusicTest, FailuresReportTheirCodeAndEndTheProgram) {
  StartMusic();
  std::vector<uint8_t> midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
  const Failure cases[] = {
      {"not a CMF file", midi, 220, " Error #220:  File not in CMF format "},
      {"too many instruments", Header(129, 96), 144, " Error #400:  Too many instruments defined "},
      {"no file", {}, 200, " Error #200:  CMF file not found "},
      {"no clock", Header(1, 0), 244, " Error #500:  CMF data could not be played "},
      {"only a signature", {'C', 'T', 'M', 'F'}, 244, " Error #500:  CMF data could not be played "},
  };
  for (const Failure& c : cases) {
    fs::remove(dir / "kudo1.cmf");
    if (!c.song.empty()) WriteSong(1, c.song);
    fs::path out = dir / "out.txt";
    EXPECT_EXIT(
        {
          if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(99);
          StartSong(1);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(c.status), "")
        << c.what;
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, std::string(c.line) + "\n") << c.what;
  }
}

TEST_F(MusicTest, ASongOf128InstrumentsPlays) {
  StartMusic();
  WriteSong(1, Header(128, 96));
  StartSong(1);
  EXPECT_EQ(PlayStatus.load(), 0xFF);
  EXPECT_EQ(MusicError, 0);
}

// A song lasts its ticks at its own clock rate; a rate too slow for the timer's 16-bit
// divisor plays at the slowest rate the timer has, not at what a cut-off divisor gives.
TEST_F(MusicTest, SlowClockRatesPlayAtTheTimersSlowestRate) {
  StartMusic();
  const struct {
    int ticksPerSecond;
    double divisor;
  } cases[] = {{96, 1193180 / 96}, {19, 1193180 / 19}, {18, 65536}, {1, 65536}};
  for (const auto& c : cases) {
    WriteSong(1, Header(1, c.ticksPerSecond));
    StartSong(1);
    ASSERT_EQ(PlayStatus.load(), 0xFF) << c.ticksPerSecond;
    // The note's delta of 96 ticks, and the first event's tick after its delta of 0.
    double expected = 97 * c.divisor / 1193180 * 1000;
    int played = 0;
    while (PlayStatus.load() != 0 && played < 20000) {
      Delay(10);
      played += 10;
    }
    EXPECT_NEAR(played, expected, 30) << c.ticksPerSecond << " ticks a second";
    StopSong();
  }
}

TEST_F(MusicTest, ReleaseAndStopFailuresReportTheirCodes) {
  ShortSong(1);
  StartMusic();
  fs::path out = dir / "out.txt";
  auto lineOf = [&]() {
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // A block the system does not know: the release fails.
  EXPECT_EXIT(
      {
        if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(99);
        static uint8_t notABlock[64];
        StartSong(1);
        Delay(400);
        DosFree(CurrentSong.block);
        CurrentSong.block = notABlock;
        StopSong();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(44), "");
  EXPECT_EQ(lineOf(), " Error #300:  Memory allocation error occurred \n");
  // The status says playing, the driver says it is not: the stop was refused.
  EXPECT_EXIT(
      {
        if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(99);
        StartSong(1);
        Delay(400);
        PlayStatus = 1;
        StopSong();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(254), "");
  EXPECT_EQ(lineOf(), " Error #510:  CMF data could not be stopped \n");
}

}   // namespace

}   // namespace sound
