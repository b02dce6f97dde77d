// SPDX-License-Identifier: GPL-2.0-or-later
// The whole game with music: "Yes" to the question, song 1 on the menu, the sound recorded
// into a WAV file in virtual time. The recording is not silent and its first notes have
// the pitches of the song's note data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::vector<int16_t> ReadWav(const fs::path& path) {
  std::string bytes = test_support::ReadFile(path);
  std::vector<int16_t> samples;
  if (bytes.size() < 44) return samples;
  samples.resize((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

// The fundamental of a stretch of sound by autocorrelation: the shortest lag that matches
// nearly as well as the best one (so a period twice as long is not taken for the note).
double Pitch(const std::vector<int16_t>& s, size_t start, size_t length, double rate) {
  int minLag = int(rate / 1500), maxLag = int(rate / 150);
  std::vector<double> corr(maxLag + 2, 0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; lag++) {
    double sum = 0, e1 = 0, e2 = 0;
    for (size_t i = start; i < start + length; i++) {
      sum += double(s[i]) * s[i + lag];
      e1 += double(s[i]) * s[i];
      e2 += double(s[i + lag]) * s[i + lag];
    }
    corr[lag] = sum / std::sqrt(e1 * e2 + 1);
    best = std::max(best, corr[lag]);
  }
  for (int lag = minLag + 1; lag <= maxLag; lag++) {
    if (corr[lag] >= 0.9 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1]) {
      double a = corr[lag - 1], b = corr[lag], c = corr[lag + 1];
      double shift = (a - c) / (2 * (a - 2 * b + c));
      return rate / (lag + shift);
    }
  }
  return 0;
}

TEST(MusicRecording, SongOneSoundsWithTheNotesOfItsScore) {
  fs::path dir = test_support::CopyGameFolder("recording");
  fs::path wav = dir / "sound.wav";
  // Yes to the music, OK to the welcome, three seconds on the menu, Quit, any key.
  test_support::GameRun run = test_support::RunGame(dir, "key y\nkey o\nwait 3000\nclick 500 465\nkey x\n",
                                                    {"OVATIUM_AUDIO=wav:" + wav.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("FM driver installed"), std::string::npos) << run.out;
  std::vector<int16_t> s = ReadWav(wav);
  const double rate = 49716;
  ASSERT_GT(s.size(), size_t(3 * rate));

  size_t onset = 0;
  while (onset < s.size() && std::abs(int(s[onset])) < 300) onset++;
  ASSERT_LT(onset + 2 * rate, s.size()) << "the recording holds the song";
  double energy = 0;
  for (size_t i = onset; i < onset + size_t(2 * rate); i++) energy += double(s[i]) * s[i];
  EXPECT_GT(std::sqrt(energy / (2 * rate)), 500.0) << "not silent";

  // The fanfare's first bar: C5 C5 C5 C5 E5 G5 E5 G5 in sixteenths of 11 ticks at 96 a second;
  // the notes long enough to measure, each a little after it begins.
  const double sixteenth = 11.0 / 96;
  const struct {
    int step;
    double hertz;
  } notes[] = {{0, 523.25}, {4, 523.25}, {6, 659.26}, {8, 783.99}, {12, 659.26}, {14, 783.99}};
  for (const auto& n : notes) {
    size_t at = onset + size_t((n.step * sixteenth + 0.04) * rate);
    double f = Pitch(s, at, size_t(0.06 * rate), rate);
    EXPECT_NEAR(f, n.hertz, n.hertz * 0.01) << "step " << n.step;
  }
  fs::remove_all(dir);
}

}   // namespace
