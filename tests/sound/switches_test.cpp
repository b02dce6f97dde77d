// SPDX-License-Identifier: GPL-2.0-or-later
// The songs as the screens change them, recorded into a WAV file: a change of song or a
// stop makes no thump (no step in the output's DC), no swell (the notes left dying away
// never get louder) and no clipped sample.
#include <algorithm>
#include <cmath>

#include "music_fixture.h"
#include "platform/clock.h"
#include "platform/host/headless.h"

namespace sound {

namespace {

using namespace music_test;

constexpr double Rate = AudioSampleRate;

std::vector<int16_t> ReadSamples(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> s;
  if (bytes.size() < 44) return s;
  s.resize((bytes.size() - 44) / 2);
  std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
  return s;
}

struct Window {
  double dc, rms;
};

// The mean and the level (about the mean) of the samples [from, from + length).
Window Measure(const std::vector<int16_t>& s, size_t from, size_t length) {
  double sum = 0, squares = 0;
  for (size_t i = from; i < from + length; i++) sum += s[i];
  double dc = sum / double(length);
  for (size_t i = from; i < from + length; i++) squares += (s[i] - dc) * (s[i] - dc);
  return {dc, std::sqrt(squares / double(length))};
}

size_t At(double ms) { return size_t(ms * Rate / 1000); }

TEST_F(MusicTest, SongChangesAndStopsAreClean) {
  fs::path path = dir / "switches.wav";
  ASSERT_TRUE(AudioOpen("wav:" + path.string()));
  const double start = double(HostVirtualMilliseconds());
  StartMusic();
  // The screens' own order: menu, board game, menu, browser, menu, each left after a while
  // (so each song is cut in a different place), and the last stop is the program's end.
  const struct {
    int song;
    unsigned ms;
  } visits[] = {{1, 2300}, {2, 3100}, {1, 1700}, {3, 2600}, {1, 2900}};
  auto now = [&] { return double(HostVirtualMilliseconds()) - start; };
  // First each visit on its own, from silence and back to it: the songs' own sound.
  std::vector<std::pair<double, double>> alone;
  for (const auto& v : visits) {
    double from = now();
    StartSong(v.song);
    Delay(v.ms);
    alone.push_back({from, now()});
    StopSong();
    Delay(1500);
  }
  // Then one after the other, as the screens change.
  std::vector<double> changes;
  const double first = now();
  for (const auto& v : visits) {
    StartSong(v.song);
    Delay(v.ms);
    StopSong();
    changes.push_back(now());
  }
  Delay(2000);
  const double end = now();
  AudioOpen("none");
  std::vector<int16_t> s = ReadSamples(path);
  ASSERT_GE(s.size(), At(end) - 1);

  for (size_t i = 0; i < s.size(); i++)
    ASSERT_TRUE(s[i] > -32768 && s[i] < 32767) << "clipped at " << i / Rate << " s";

  // The songs' own range, in windows of 100 ms: how far from 0 a window's mean gets (never
  // quite 0: a low note does not fit it a whole number of times) and how loud it gets.
  const double tenth = 100;
  double mostDc = 0, loudest = 0;
  for (const auto& [from, to] : alone) {
    for (double t = from; t + tenth <= to; t += tenth) {
      Window w = Measure(s, At(t), At(tenth));
      mostDc = std::max(mostDc, std::fabs(w.dc));
      loudest = std::max(loudest, w.rms);
    }
  }
  ASSERT_GT(loudest, 500) << "the songs are heard";
  // One after the other they sound much the same (the chip's own state differs a little
  // from a start in silence), and the changes and the end keep to that: a thump's DC is
  // ten times the songs', a swell 15 % louder than their loudest.
  for (double t = first; t + tenth <= end; t += tenth) {
    Window w = Measure(s, At(t), At(tenth));
    EXPECT_LE(std::fabs(w.dc), 1.5 * mostDc) << "at " << t - first << " ms; the songs keep within " << mostDc;
    EXPECT_LE(w.rms, 1.05 * loudest) << "at " << t - first << " ms; the songs reach " << loudest;
  }

  // After every stop the notes die away: in 20 ms steps the level never rises, and it
  // starts no louder than the song was just before.
  std::vector<double> stops = {changes.back()};
  for (const auto& visit : alone) stops.push_back(visit.second);
  for (double stop : stops) {
    const double step = 20;
    double before = 0;
    for (double t = stop - 200; t + step <= stop; t += step)
      before = std::max(before, Measure(s, At(t), At(step)).rms);
    double previous = before;
    for (double t = stop; t + step <= stop + 1500; t += step) {
      double level = Measure(s, At(t), At(step)).rms;
      EXPECT_LE(level, previous * 1.05 + 2) << t - stop << " ms after the stop at " << stop << " ms";
      previous = level;
    }
    EXPECT_LT(previous, 20) << "silent at last after the stop at " << stop << " ms";
  }
}

}   // namespace

}   // namespace sound
