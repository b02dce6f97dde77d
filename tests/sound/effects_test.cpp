// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker tunes: their notes as the speaker was switched, in virtual time, and the
// fanfare's six notes as they come out of the recording.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/speaker.h"
#include "sound/effects.h"
#include "support/scratch.h"
#include "support/screen.h"

namespace sound {

namespace {

using test_support::StartScreen;

// One tune with the exact speaker log it must leave. In an event the time in ms comes first and
// the frequency second, and 0 Hz stands for switched off, so {150, 0} ends StepChime after 150 ms.
struct Tune {
  const char* name;
  void (*play)();
  std::vector<SpeakerEvent> events;   // times from the start of the tune
};

TEST(Effects, EachTunePlaysItsNotesAndEndsSilent) {
  StartScreen();
  const Tune tunes[] = {
      {"StepChime", StepChime, {{0, 587}, {50, 698}, {100, 880}, {150, 0}}},
      {"DieTick", DieTick, {{0, 554}, {50, 0}}},
      {"CorrectChime", CorrectChime, {{0, 1046}, {50, 0}, {100, 1046}, {150, 0}, {200, 1046}, {250, 0}}},
      {"WrongBuzz", WrongBuzz, {{0, 130}, {350, 0}}},
      {"Fanfare",
       Fanfare,
       {{0, 698}, {120, 784}, {240, 880}, {360, 1046}, {660, 880}, {820, 1046}, {1120, 0}}},
  };
  // The log carries clock times, not times within the tune, so the start is read just before
  // playing and subtracted from each entry.
  for (const Tune& t : tunes) {
    SpeakerStartLog();
    const uint64_t start = HostNowMilliseconds();
    t.play();
    const uint64_t end = HostNowMilliseconds();
    const std::vector<SpeakerEvent> log = SpeakerTakeLog();
    // Stops here on a different count, since the loop below indexes both lists by the log's size.
    ASSERT_EQ(log.size(), t.events.size()) << t.name;
    for (size_t i = 0; i < log.size(); i++) {
      EXPECT_EQ(log[i].atMs - start, t.events[i].atMs) << t.name << " " << i;
      EXPECT_EQ(log[i].hertz, t.events[i].hertz) << t.name << " " << i;
    }
    // The last event is the switch-off, so its time is also the tune's length: 1120 ms for
    // Fanfare.
    EXPECT_EQ(end - start, t.events.back().atMs) << t.name << ": returns when it ends";
  }
}

// Tone waits out its duration but adds no switch-off: 440 Hz at 0, 660 Hz at 30, and the third
// entry, at 50, comes from NoSound.
TEST(Effects, ToneLeavesTheSpeakerOn) {
  StartScreen();
  SpeakerStartLog();
  const uint64_t start = HostNowMilliseconds();
  Tone(440, 30);
  Tone(660, 20);
  EXPECT_EQ(HostNowMilliseconds() - start, 50u);
  NoSound();
  const std::vector<SpeakerEvent> log = SpeakerTakeLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].hertz, 440u);
  EXPECT_EQ(log[1].hertz, 660u);
  EXPECT_EQ(log[1].atMs - start, 30u);
  EXPECT_EQ(log[2].atMs - start, 50u);
}

// Mono 16-bit samples of a recording, past its 44-byte header.
std::vector<int16_t> ReadSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  // Low byte first: 0x34 0x12 gives 0x1234. Going through uint8_t keeps a negative char from
  // smearing its sign over the high byte. An odd last byte is dropped, and a missing or
  // header-only file gives no samples.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
  return samples;
}

// The frequency of a square wave from its upward zero crossings, in the middle of a note.
double Frequency(const std::vector<int16_t>& s, double fromMs, double toMs) {
  const size_t from = size_t(fromMs * AudioSampleRate / 1000), to = size_t(toMs * AudioSampleRate / 1000);
  size_t first = 0, last = 0;
  int crossings = 0;
  // Starts one past the window's first sample because each step looks back at s[i - 1].
  for (size_t i = from + 1; i < to && i < s.size(); i++)
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      crossings++;
    }
  if (crossings < 2) return 0;
  // N crossings enclose N - 1 periods: at 44100 samples a second, 11 crossings spread over 441
  // samples give 10 * 44100 / 441 = 1000 Hz. Fewer than two crossings enclose no period, hence the
  // 0 above.
  return (crossings - 1) * double(AudioSampleRate) / double(last - first);
}

// Root mean square of the window, cut off at the recording's end. A window wholly past the end
// gives 0, which would pass as silence.
double Loudness(const std::vector<int16_t>& s, double fromMs, double toMs) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = size_t(fromMs * AudioSampleRate / 1000);
       i < size_t(toMs * AudioSampleRate / 1000) && i < s.size(); i++, n++)
    sum += double(s[i]) * s[i];
  return n ? std::sqrt(sum / n) : 0;
}

TEST(Effects, TheFanfareSoundsAtItsSixFrequencies) {
  StartScreen();
  const std::filesystem::path wav = test_support::ScratchPath("ovatium-fanfare.wav");
  ASSERT_TRUE(AudioOpen("wav:" + wav.string()));
  // This lead-in shifts the whole tune: its notes lie from 100 to 1220 ms in the recording, which
  // runs to about 1320 ms.
  Delay(100);
  Fanfare();
  Delay(100);
  AudioClose();
  AudioOpen("none");
  const std::vector<int16_t> s = ReadSamples(wav);
  // Guards the silence check at the end, which a recording cut short would pass without any
  // samples.
  ASSERT_GE(s.size(), size_t(1300 * AudioSampleRate / 1000));
  const struct {
    double start, length, hertz;
  } notes[] = {{0, 120, 698},    {120, 120, 784}, {240, 120, 880},
               {360, 300, 1046}, {660, 160, 880}, {820, 300, 1046}};
  for (const auto& n : notes) {
    // Leave a few milliseconds at each end of the note for the edges.
    const double f = Frequency(s, 100 + n.start + 5, 100 + n.start + n.length - 5);
    EXPECT_NEAR(f, n.hertz, n.hertz * 0.01) << "note at " << n.start << " ms";
  }
  EXPECT_LT(Loudness(s, 5, 95), 50) << "silent before";
  EXPECT_LT(Loudness(s, 1230, 1315), 50) << "silent after";
  EXPECT_GT(Loudness(s, 105, 1215), 1000);
  // No gap between notes: loud in every 5 ms window of the tune.
  for (double t = 100; t + 5 <= 1220; t += 5) EXPECT_GT(Loudness(s, t, t + 5), 1000) << "at " << t << " ms";
}

TEST(Effects, TheCorrectChimeHasSilencesBetweenItsBeeps) {
  StartScreen();
  const std::filesystem::path wav = test_support::ScratchPath("ovatium-chime.wav");
  ASSERT_TRUE(AudioOpen("wav:" + wav.string()));
  CorrectChime();
  Delay(20);
  AudioClose();
  AudioOpen("none");
  const std::vector<int16_t> s = ReadSamples(wav);
  // No lead-in here, so the beeps start at 0, 100 and 200 ms.
  for (double beep : {0, 100, 200}) {
    EXPECT_GT(Loudness(s, beep + 5, beep + 45), 1000) << beep;
    EXPECT_NEAR(Frequency(s, beep + 2, beep + 48), 1046, 12) << beep;
  }
  // Only the pauses between beeps are measured; after the last beep just 20 ms are recorded, too
  // short for this window.
  for (double pause : {50, 150}) EXPECT_LT(Loudness(s, pause + 5, pause + 45), 50) << pause;
}

}   // namespace

}   // namespace sound
