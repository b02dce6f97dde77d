// SPDX-License-Identifier: GPL-2.0-or-later
// FM synthesis speed, measured in pairs on each emulator core and each of the game's
// songs: our driver playing a song against AdPlug's own CMF player playing it, and
// against the bare chip taking the same register writes with no player at all (target:
// at least 0.99 as fast: the driver's own work, its output stage among it, next to
// nothing beside the chip's). Also how close each core comes to the cycle-exact one on
// song 1, the other half of choosing a core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "paired.h"
#include "platform/dos.h"
#include "platform/fm/fm_driver.h"
#include "platform/fm/fm_reference.h"
#include "platform/fm/opl_chip.h"

namespace {

constexpr int Rate = 49716;

std::string SongPath(const char* name) { return std::string(GAME_DIR) + "/" + name; }

std::vector<uint8_t> ReadSong(const char* name) {
  std::ifstream in(SongPath(name), std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Word(const uint8_t* f, int at) { return f[at] | (f[at + 1] << 8); }

// Plays the song through our driver on the given chip, the way the game does, to its end.
double PlayThroughDriver(const std::vector<uint8_t>& song, Copl* chip, std::vector<int16_t>* out) {
  int error = 0;
  auto* block = static_cast<uint8_t*>(DosAllocate(uint16_t((song.size() + 15) / 16), error));
  std::memcpy(block, song.data(), song.size());
  FmDriver driver(chip);
  std::atomic<uint8_t> status{0};
  auto call = [&](uint16_t bx, uint16_t ax, uint16_t cx, const void* address) {
    FmRegisters r;
    r.bx = bx;
    r.ax = ax;
    r.cx = cx;
    r.address = address;
    driver.Call(r);
  };
  call(1, 0, 0, &status);
  call(4, uint16_t(1193180 / Word(block, 12)), 0, nullptr);
  call(2, 0, uint16_t(Word(block, 36)), block + Word(block, 6));
  call(6, 0, 0, block + Word(block, 8));
  std::vector<int16_t> buffer(1024);
  uint64_t frames = 0;
  while (status.load() != 0) {
    std::fill(buffer.begin(), buffer.end(), 0);
    driver.Render(buffer.data(), int(buffer.size()), Rate);
    if (out) out->insert(out->end(), buffer.begin(), buffer.end());
    frames += buffer.size();
  }
  DosFree(block);
  return double(frames) / Rate;
}

double RenderOurs(const std::vector<uint8_t>& song, OplCore core, std::vector<int16_t>* out) {
  OplChip chip(core, Rate);
  return PlayThroughDriver(song, &chip, out);
}

const OplCore Cores[] = {OplCore::Woody, OplCore::Nuked, OplCore::Satoh, OplCore::Ken};
constexpr int Rounds = 9;

// The benchmark's song (its first argument, 1 to 3) and core (its second).
std::string SongName(const benchmark::State& state) {
  return "kudo" + std::to_string(state.range(0)) + ".cmf";
}
OplCore CoreOf(const benchmark::State& state) { return Cores[state.range(1)]; }

void AgainstAdPlug(benchmark::State& state) {
  const OplCore core = CoreOf(state);
  const std::string name = SongName(state);
  const std::vector<uint8_t> song = ReadSong(name.c_str());
  double songSeconds = 0;
  for (auto _ : state) {
    const paired::Figures f = paired::Measure(
        Rounds, [&] { songSeconds = RenderOurs(song, core, nullptr); },
        [&] { ReferenceRender(SongPath(name.c_str()), core, Rate, nullptr); });
    paired::Report(state, f, 1, std::string("AdPlug's CMF player (") + OplCoreName(core) + ")");
    state.counters["song_s_per_cpu_s"] = songSeconds / paired::Median(f.ours);
  }
}

// The chip's side of a performance: every register write and every run of samples, in
// order, as our driver asked for them.
class RecordingChip : public Copl {
 public:
  struct Step {
    int reg, value;   // reg < 0: run value samples
  };
  explicit RecordingChip(OplCore core) : chip(core, Rate) { currType = TYPE_OPL2; }
  void write(int reg, int val) override {
    steps.push_back({reg, val});
    chip.write(reg, val);
  }
  void init() override { chip.init(); }
  void update(short* buf, int samples) override {
    steps.push_back({-1, samples});
    chip.update(buf, samples);
  }
  OplChip chip;
  std::vector<Step> steps;
};

std::vector<RecordingChip::Step> RecordSong(const std::vector<uint8_t>& song, OplCore core) {
  RecordingChip chip(core);
  PlayThroughDriver(song, &chip, nullptr);
  return chip.steps;
}

void PlayBare(const std::vector<RecordingChip::Step>& steps, OplCore core) {
  OplChip chip(core, Rate);
  std::vector<short> buffer;
  for (const RecordingChip::Step& s : steps) {
    if (s.reg >= 0) {
      chip.write(s.reg, s.value);
      continue;
    }
    buffer.resize(size_t(s.value));
    chip.update(buffer.data(), s.value);
    benchmark::DoNotOptimize(buffer.data());
  }
}

void AgainstBareChip(benchmark::State& state) {
  const OplCore core = CoreOf(state);
  const std::vector<uint8_t> song = ReadSong(SongName(state).c_str());
  const std::vector<RecordingChip::Step> steps = RecordSong(song, core);
  for (auto _ : state) {
    const paired::Figures f = paired::Measure(
        Rounds, [&] { RenderOurs(song, core, nullptr); }, [&] { PlayBare(steps, core); });
    paired::Report(state, f, 1, std::string("the bare chip (") + OplCoreName(core) + ")");
  }
}

// Distance to the cycle-exact core: the level of every third-octave band from 63 Hz to
// 8 kHz in 2048-sample frames, the mean difference in dB where the reference is audible.
// Band levels, not spectra, so that the drums' noise (random on every core) counts by its
// colour and level only.
double BandErrorDb(const std::vector<int16_t>& a, const std::vector<int16_t>& ref) {
  const int N = 2048;
  std::vector<std::complex<double>> x(N), y(N);
  auto fft = [](std::vector<std::complex<double>>& v) {
    size_t n = v.size();
    for (size_t i = 1, j = 0; i < n; i++) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(v[i], v[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
      std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
      for (size_t i = 0; i < n; i += len) {
        std::complex<double> wn = 1;
        for (size_t j = 0; j < len / 2; j++) {
          std::complex<double> u = v[i + j], t = v[i + j + len / 2] * wn;
          v[i + j] = u + t;
          v[i + j + len / 2] = u - t;
          wn *= w;
        }
      }
    }
  };
  auto bands = [&](std::vector<std::complex<double>>& v) {
    std::vector<double> level;
    for (double lo = 63; lo < 8000; lo *= std::pow(2.0, 1.0 / 3)) {
      double hi = lo * std::pow(2.0, 1.0 / 3), e = 0;
      for (int k = int(lo * N / Rate) + 1; k <= int(hi * N / Rate); k++) e += std::norm(v[k]);
      level.push_back(10 * std::log10(e + 1));
    }
    return level;
  };
  double sum = 0;
  int count = 0;
  size_t n = std::min(a.size(), ref.size());
  for (size_t at = 0; at + N <= n; at += N) {
    for (int i = 0; i < N; i++) {
      double h = 0.5 - 0.5 * std::cos(2 * M_PI * i / N);
      x[i] = h * a[at + i];
      y[i] = h * ref[at + i];
    }
    fft(x);
    fft(y);
    std::vector<double> la = bands(x), lr = bands(y);
    for (size_t b = 0; b < lr.size(); b++) {
      if (lr[b] < 100) continue;   // about 60 dB below full scale: not heard in the mix
      sum += std::fabs(la[b] - lr[b]);
      count++;
    }
  }
  return count ? sum / count : 0;
}

void CoreAccuracy(benchmark::State& state) {
  OplCore core = Cores[state.range(0)];
  std::vector<uint8_t> song = ReadSong("kudo1.cmf");
  std::vector<int16_t> reference, ours;
  RenderOurs(song, OplCore::Nuked, &reference);
  for (auto _ : state) {
    ours.clear();
    RenderOurs(song, core, &ours);
  }
  state.SetLabel(OplCoreName(core));
  state.counters["band_error_dB"] = BandErrorDb(ours, reference);
}

}   // namespace

BENCHMARK(AgainstAdPlug)
    ->ArgNames({"song", "core"})
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(AgainstBareChip)
    ->ArgNames({"song", "core"})
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(CoreAccuracy)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
