// SPDX-License-Identifier: GPL-2.0-or-later
// Ours against theirs, measured in pairs: each round runs both pieces of work, taking
// turns at going first, on this thread's CPU clock, and the ratio of the two times is
// taken round by round. A busy machine slows both halves of a pair alike, so the ratio
// holds where two separate runs would not; its min / median / max over the rounds say
// how far it can be trusted.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace paired {

inline double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Timed(const std::function<void()>& work) {
  const double start = ThreadSeconds();
  work();
  return ThreadSeconds() - start;
}

struct Figures {
  std::vector<double> ours, theirs, speed;   // seconds a round, and theirs / ours
};

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// rounds pairs of (ours, theirs), the first of each pair alternating.
inline Figures Measure(int rounds, const std::function<void()>& ours, const std::function<void()>& theirs) {
  ours();   // warm both: files in the page cache, tables built
  theirs();
  Figures f;
  for (int round = 0; round < rounds; ++round) {
    double a, b;
    if (round % 2 == 0) {
      a = Timed(ours);
      b = Timed(theirs);
    } else {
      b = Timed(theirs);
      a = Timed(ours);
    }
    f.ours.push_back(a);
    f.theirs.push_back(b);
    f.speed.push_back(a > 0 ? b / a : 0);
  }
  return f;
}

// The figures as the benchmark's counters: how many times as fast ours is (min, median,
// max over the rounds), and the median time of one piece of work each way, in
// milliseconds (each round does work times).
inline void Report(benchmark::State& state, const Figures& f, int work, const std::string& theirs) {
  const auto [low, high] = std::minmax_element(f.speed.begin(), f.speed.end());
  state.counters["speed_min"] = f.speed.empty() ? 0 : *low;
  state.counters["speed_median"] = Median(f.speed);
  state.counters["speed_max"] = f.speed.empty() ? 0 : *high;
  state.counters["ours_ms"] = Median(f.ours) * 1e3 / work;
  state.counters["theirs_ms"] = Median(f.theirs) * 1e3 / work;
  state.counters["rounds"] = double(f.speed.size());
  state.SetLabel("ours against " + theirs);
}

}   // namespace paired
