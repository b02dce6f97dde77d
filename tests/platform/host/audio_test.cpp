// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker and the audio output: the switch log on the clock, and a headless WAV
// recording that follows virtual time sample for sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/speaker.h"
#include "host_fixture.h"

using namespace platform_test;

namespace {

TEST(Speaker, TheLogKeepsEverySwitchAtItsVirtualTime) {
  ASSERT_EQ(HostNowMilliseconds(), HostVirtualMilliseconds()) << "the virtual clock runs";
  SpeakerStartLog();
  uint64_t t0 = ClockMilliseconds();
  Sound(220);
  Delay(200);
  Sound(440);
  Delay(35);
  NoSound();
  uint16_t h, m, s, c;
  GetTime(h, m, s, c);   // a read of the time of day moves the clock by 1 ms
  Sound(0);
  std::vector<SpeakerEvent> log = SpeakerTakeLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].atMs, t0);
  EXPECT_EQ(log[0].hertz, 220u);
  EXPECT_EQ(log[1].atMs, t0 + 200);
  EXPECT_EQ(log[1].hertz, 440u);
  EXPECT_EQ(log[2].atMs, t0 + 235);
  EXPECT_EQ(log[2].hertz, 0u);
  EXPECT_EQ(log[3].atMs, t0 + 236);
  EXPECT_EQ(log[3].hertz, 0u);
  EXPECT_TRUE(SpeakerTakeLog().empty());
}

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

bool ReadWav(const std::filesystem::path& p, Wav& w) {
  std::string b = ReadFile(p);
  if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") || b.compare(36, 4, "data"))
    return false;
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
  };
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  w.channels = u16(22);
  w.rate = int(u32(24));
  w.bits = u16(34);
  uint32_t data = u32(40);
  if (u32(4) != 36 + data || data != b.size() - 44) return false;
  w.samples.resize(data / 2);
  std::memcpy(w.samples.data(), b.data() + 44, data);
  return true;
}

// Rising zero crossings in [from, to), as a frequency.
double MeasuredHertz(const std::vector<int16_t>& s, size_t from, size_t to) {
  size_t first = 0, last = 0;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (!crossings) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * double(AudioSampleRate) / double(last - first);
}

int MaxStep(const std::vector<int16_t>& s, size_t from, size_t to) {
  int most = 0;
  for (size_t i = from + 1; i < to; ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
  return most;
}

TEST(AudioRecording, AToneComesOutAtItsPitchWithoutLosingSamples) {
  auto folder = ScratchFolder("wav");
  auto path = folder / "tone.wav";
  ASSERT_EQ(HostNowMilliseconds(), HostVirtualMilliseconds()) << "the virtual clock runs";
  ASSERT_TRUE(AudioOpen("wav:" + path.string()));
  ASSERT_TRUE(AudioAvailable());
  uint64_t start = HostVirtualMilliseconds();
  Sound(1000);
  Delay(1000);
  Sound(1500);   // switched mid-wave
  Delay(333);
  Sound(1000);
  Delay(667);
  NoSound();
  Delay(100);
  uint64_t end = HostVirtualMilliseconds();
  AudioClose();
  ASSERT_FALSE(AudioAvailable());

  Wav w;
  ASSERT_TRUE(ReadWav(path, w));
  EXPECT_EQ(w.rate, AudioSampleRate);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  // Every millisecond of the clock is in the file, not one sample more or less.
  size_t base = size_t(start * AudioSampleRate / 1000);
  ASSERT_EQ(w.samples.size(), size_t(end * AudioSampleRate / 1000) - base);
  auto at = [&](uint64_t ms) { return size_t(ms * AudioSampleRate / 1000) - base; };

  // The speaker's timer divides 1193180 by 1193 for 1000 Hz: 1000.15 Hz.
  EXPECT_NEAR(MeasuredHertz(w.samples, at(start + 10), at(start + 990)), 1000.15, 0.5);
  EXPECT_NEAR(MeasuredHertz(w.samples, at(start + 1010), at(start + 1323)), 1500.0, 1.0);
  EXPECT_NEAR(MeasuredHertz(w.samples, at(start + 1343), at(start + 1990)), 1000.15, 0.5);

  // The wave runs on through each switch: no jump bigger than one of its own edges,
  // no gap of silence.
  int steady = MaxStep(w.samples, at(start + 100), at(start + 900));
  for (uint64_t sw : {start + 1000, start + 1333}) {
    EXPECT_LE(MaxStep(w.samples, at(sw) - 200, at(sw) + 200), steady) << "switch at " << sw;
    int quiet = 0, longest = 0;
    for (size_t i = at(sw) - 200; i < at(sw) + 200; ++i) {
      quiet = std::abs(w.samples[i]) < 100 ? quiet + 1 : 0;
      longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 4) << "switch at " << sw;
  }
  // Switching off fades within a few milliseconds, and then it is silent.
  EXPECT_LE(MaxStep(w.samples, at(start + 1995), at(start + 2010)), steady);
  for (size_t i = at(start + 2005); i < w.samples.size(); ++i) ASSERT_EQ(w.samples[i], 0) << i;
}

// The device plays its buffers a little behind the program; a note must still last
// as long as the program held it, not a whole number of buffers. SDL's "disk" audio
// driver plays into a file in real time.
namespace {

// How long the program held a note: the switches happen somewhere inside the calls of
// Sound and NoSound, which may wait for the device's thread to finish a buffer, so the
// note lasted at least from the end of the one to the start of the other and at most
// from the start of the one to the end of the other.
struct Held {
  double shortest, longest;
};

// Plays six notes of rising length on the device and returns how long the program held
// each and how long each sounded on the device, or false when the device cannot open.
bool PlayNotesOnTheDiskDevice(const std::filesystem::path& raw, std::vector<Held>& held,
                              std::vector<double>& heard) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.string().c_str(), 1);
  bool opened = AudioOpen("device");
  unsetenv("SDL_AUDIODRIVER");
  if (!opened) return false;
  using Clock = std::chrono::steady_clock;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  held.clear();
  auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  for (int note = 0; note < 6; ++note) {
    auto beforeOn = Clock::now();
    Sound(1000);
    auto afterOn = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(27 + 7 * note));
    auto beforeOff = Clock::now();
    NoSound();
    auto afterOff = Clock::now();
    held.push_back({ms(afterOn, beforeOff), ms(beforeOn, afterOff)});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  AudioClose();

  std::string bytes = ReadFile(raw);
  std::vector<int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  // Each note is a run of sound; gaps of silence of 2 ms or more part them.
  heard.clear();
  size_t quietRun = 0, start = 0;
  bool inNote = false;
  const size_t gap = AudioSampleRate / 500;
  for (size_t i = 0; i < s.size(); ++i) {
    bool loud = std::abs(s[i]) > 200;
    if (loud) {
      if (!inNote) start = i;
      inNote = true;
      quietRun = 0;
    } else if (inNote && ++quietRun >= gap) {
      heard.push_back((i - quietRun + 1 - start) * 1000.0 / AudioSampleRate);
      inNote = false;
    }
  }
  return true;
}

}   // namespace

// The device's thread runs in real time beside the test, so on a machine busy with other
// work one play may meet a stalled callback; the play is tried again, up to five times.
// A note rounded to whole buffers (about 10 ms) is off by more than the allowance in
// every play.
TEST(DeviceOutput, NotesKeepTheirLengthWhateverTheBufferSize) {
  auto folder = ScratchFolder("device");
  std::vector<Held> held;
  std::vector<double> heard;
  std::string last;
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto raw = folder / ("device-" + std::to_string(attempt) + ".raw");
    if (!PlayNotesOnTheDiskDevice(raw, held, heard)) GTEST_SKIP() << "no disk audio driver in this SDL";
    bool right = heard.size() == held.size();
    std::ostringstream report;
    report << "play " << attempt << ": " << heard.size() << " notes heard of " << held.size();
    for (size_t n = 0; right && n < held.size(); ++n) {
      report << "; note " << n << " held " << held[n].shortest << " to " << held[n].longest << " ms, heard "
             << heard[n] << " ms";
      right = heard[n] >= held[n].shortest - 3.0 && heard[n] <= held[n].longest + 3.0;
    }
    if (right) return;
    last = report.str();
  }
  FAIL() << "no play kept its notes' lengths within 3 ms; the last: " << last;
}

// A sound device may rest while the mix is silent: only with no voice that may sound on,
// the speaker off and its ramp run down is there nothing to play.
TEST(AudioRecording, TheMixIsSilentOnlyWithNothingToPlay) {
  auto folder = ScratchFolder("silent");
  ASSERT_TRUE(AudioOpen("wav:" + (folder / "out.wav").string()));
  EXPECT_TRUE(AudioSilent());
  Sound(800);
  EXPECT_FALSE(AudioSilent());
  Delay(20);
  NoSound();
  EXPECT_FALSE(AudioSilent()) << "the level ramps down over a millisecond";
  Delay(5);
  EXPECT_TRUE(AudioSilent());
  // A voice sounds from its coming until it says it has ended, and again once woken.
  static bool playing;
  playing = true;
  AudioVoice voice = [](int16_t*, int, int) { return playing; };
  AudioAddVoice(voice);
  EXPECT_FALSE(AudioSilent());
  Delay(20);
  EXPECT_FALSE(AudioSilent()) << "a voice that plays on";
  playing = false;
  Delay(20);
  EXPECT_TRUE(AudioSilent()) << "a voice whose song has ended";
  playing = true;
  AudioWake();
  EXPECT_FALSE(AudioSilent()) << "a song started again";
  AudioRemoveVoice(voice);
  EXPECT_TRUE(AudioSilent());
  AudioClose();
}

TEST(AudioRecording, NoneAndBadPathsRecordNothing) {
  EXPECT_TRUE(AudioOpen("none"));
  EXPECT_FALSE(AudioAvailable());
  Sound(800);
  Delay(10);
  NoSound();
  AudioClose();
  EXPECT_FALSE(AudioOpen("wav:/nonexistent-folder/x.wav"));
  EXPECT_FALSE(AudioAvailable());
  EXPECT_FALSE(AudioOpen("loud"));
}

}   // namespace
