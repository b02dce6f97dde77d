// SPDX-License-Identifier: GPL-2.0-or-later
// The output stage against the plainest way to write it: the coupling filter in double
// precision one sample at a time, twice its output rounded (halves away from zero) and
// added to the mix, the sum held within 16 bits. Over whole songs and over sums that
// overflow, the stage lands within one step of it everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>

#include "fm_fixture.h"
#include "platform/fm/opl_chip.h"
#include "platform/fm/output_stage.h"

namespace {

using namespace fm_test;

struct PlainStage {
  double pole, lastIn = 0, lastOut = 0;
  explicit PlainStage(int rate) : pole(std::exp(-2 * std::numbers::pi * OutputStage::CutoffHz / rate)) {}
  int16_t Mix(short chip, int16_t out) {
    lastOut = chip - lastIn + pole * lastOut;
    lastIn = chip;
    const long long sum = out + std::llround(OutputStage::Gain * lastOut);
    return int16_t(std::clamp(sum, -32768LL, 32767LL));
  }
};

// The largest difference between the stage and the plain one, each given the same chip
// samples and the same mix, the stage in blocks of the given sizes taken in turn (widest:
// with the processor's widest vectors, else four samples abreast).
int LargestDifference(const std::vector<short>& chip, const std::vector<int16_t>& mix, int rate,
                      const std::vector<int>& blocks, bool widest) {
  OutputStage stage(widest);
  stage.SetSampleRate(rate);
  PlainStage plain(rate);
  std::vector<int16_t> ours = mix;
  for (size_t at = 0, turn = 0; at < chip.size(); ++turn) {
    const int n = int(std::min<size_t>(size_t(blocks[turn % blocks.size()]), chip.size() - at));
    stage.Mix(chip.data() + at, ours.data() + at, n);
    at += size_t(n);
  }
  int largest = 0;
  for (size_t i = 0; i < chip.size(); ++i)
    largest = std::max(largest, std::abs(int(ours[i]) - int(plain.Mix(chip[i], mix[i]))));
  return largest;
}

// The speaker's square wave under the music, as the mixer has it when the chip's turn comes.
std::vector<int16_t> Speaker(size_t n, int16_t level, int halfPeriod) {
  std::vector<int16_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = (i / size_t(halfPeriod)) % 2 ? level : int16_t(-level);
  return s;
}

// A chip that keeps every sample it makes.
class TappedChip : public Copl {
 public:
  explicit TappedChip(int rate) : chip(DriverCore, rate) { currType = TYPE_OPL2; }
  void write(int reg, int val) override { chip.write(reg, val); }
  void init() override { chip.init(); }
  void update(short* buf, int samples) override {
    chip.update(buf, samples);
    made.insert(made.end(), buf, buf + samples);
  }
  OplChip chip;
  std::vector<short> made;
};

TEST(OutputStage, EverySongLandsWithinAStepOfThePlainStage) {
  const struct {
    const char* song;
    int rate;
  } cases[] = {{"kudo1.cmf", 49716}, {"kudo2.cmf", 49716}, {"kudo3.cmf", 49716}, {"kudo1.cmf", 44100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.song) + " at " + std::to_string(c.rate));
    std::ifstream in(std::string(GAME_DIR) + "/" + c.song, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 0x28u);
    auto word = [&](int at) { return file[at] | (file[at + 1] << 8); };
    DosBytes song(file);
    TappedChip chip(c.rate);
    FmDriver driver(&chip);
    std::atomic<uint8_t> status{0};
    Call(driver, 1, 0, 0, &status);
    Call(driver, 4, uint16_t(TimerClock / word(0x0C)));
    Call(driver, 2, 0, uint16_t(word(0x24)), song.data + word(0x06));
    ASSERT_EQ(Call(driver, 6, 0, 0, song.data + word(0x08)), FmOk);
    // Through the driver, as the mixer calls it: blocks of uneven sizes over the speaker.
    std::vector<int16_t> mix, ours;
    const int blocks[] = {1024, 4093, 1, 7, 600, 8192};
    for (int turn = 0; status.load() != 0 && mix.size() < size_t(c.rate) * 120; ++turn) {
      const int n = blocks[turn % 6];
      std::vector<int16_t> block = Speaker(size_t(n), 3000, 113);
      mix.insert(mix.end(), block.begin(), block.end());
      driver.Render(block.data(), n, c.rate);
      ours.insert(ours.end(), block.begin(), block.end());
    }
    ASSERT_EQ(chip.made.size(), ours.size());
    ASSERT_GT(ours.size(), size_t(c.rate) * 20) << "the whole song";
    PlainStage plain(c.rate);
    int largest = 0;
    double music = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      const int16_t want = plain.Mix(chip.made[i], mix[i]);
      largest = std::max(largest, std::abs(int(ours[i]) - int(want)));
      music += std::pow(double(want) - mix[i], 2);
    }
    EXPECT_LE(largest, 1);
    EXPECT_GT(std::sqrt(music / double(ours.size())), 500) << "the song is heard";
    EXPECT_LE(LargestDifference(chip.made, mix, c.rate, {1024, 4093, 1, 7, 600}, false), 1) << "four abreast";
  }
}

TEST(OutputStage, LoudSumsAndLongSilencesLandWithinAStep) {
  const int rate = 49716;
  const size_t n = size_t(rate) * 12;
  const struct {
    const char* name;
    std::function<short(size_t)> chip;
    int16_t speaker;
  } cases[] = {
      // Full-scale square waves on both: the sums run far past 16 bits both ways.
      {"full-scale chip over a full-scale speaker",
       [](size_t i) { return short((i / 90) % 2 ? 32767 : -32768); }, 32767},
      // A DC step: the filter lets it through at first and then takes it away.
      {"a DC level", [](size_t) { return short(20000); }, 0},
      // Two seconds of a loud note, then ten of silence: the filter dies away to nothing.
      {"a note, then silence",
       [](size_t i) { return i < 2 * 49716 ? short(12000 * std::sin(double(i) * 0.05) + 6000) : short(0); },
       1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<short> chip(n);
    for (size_t i = 0; i < n; ++i) chip[i] = c.chip(i);
    const std::vector<int16_t> mix = Speaker(n, c.speaker, 50);
    for (bool widest : {true, false})
      EXPECT_LE(LargestDifference(chip, mix, rate, {4096, 3, 1000, 1, 5}, widest), 1) << widest;
  }
  // Long after the silence began the stage adds nothing at all to the mix.
  std::vector<short> chip(n, 0);
  for (size_t i = 0; i < size_t(rate); ++i) chip[i] = short((i / 40) % 2 ? 30000 : -2000);
  for (bool widest : {true, false}) {
    std::vector<int16_t> mix(n, 1234);
    OutputStage stage(widest);
    stage.SetSampleRate(rate);
    stage.Mix(chip.data(), mix.data(), int(n));
    for (size_t i = n - size_t(rate); i < n; ++i) ASSERT_EQ(mix[i], 1234) << i << (widest ? " widest" : "");
  }
}

}   // namespace
