// SPDX-License-Identifier: GPL-2.0-or-later
// What the FM tests share: a chip that records register writes with their sample times,
// songs built byte by byte inside DOS memory blocks, and a driver run to the end.
#pragma once
#include <adplug/opl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/fm/fm_driver.h"

namespace fm_test {

// A chip that plays nothing and remembers every write with the sample it falls on.
class RecordingOpl : public Copl {
 public:
  struct Write {
    uint64_t sample;
    int reg, val;
  };
  std::vector<Write> writes;
  uint64_t now = 0;
  void write(int reg, int val) override { writes.push_back({now, reg, val}); }
  void init() override {}
  void update(short* buf, int samples) override {
    std::fill(buf, buf + samples, short(0));
    now += samples;
  }
  // The last value written to reg at or before sample, or -1.
  int ValueAt(int reg, uint64_t sample) const {
    int v = -1;
    for (const Write& w : writes)
      if (w.reg == reg && w.sample <= sample) v = w.val;
    return v;
  }
  std::vector<Write> At(uint64_t sample) const {
    std::vector<Write> out;
    for (const Write& w : writes)
      if (w.sample == sample) out.push_back(w);
    return out;
  }
  bool Wrote(uint64_t sample, int reg, int val) const {
    for (const Write& w : writes)
      if (w.sample == sample && w.reg == reg && w.val == val) return true;
    return false;
  }
};

// A memory block from DOS holding exactly these bytes at its end, so that the block ends
// where the data ends (no padding to read into).
class DosBytes {
 public:
  explicit DosBytes(const std::vector<uint8_t>& bytes) {
    size_t paragraphs = (bytes.size() + 15) / 16;
    if (paragraphs == 0) paragraphs = 1;
    int error = 0;
    block = static_cast<uint8_t*>(DosAllocate(static_cast<uint16_t>(paragraphs), error));
    data = block + paragraphs * 16 - bytes.size();
    std::memcpy(data, bytes.data(), bytes.size());
  }
  ~DosBytes() { DosFree(block); }
  DosBytes(const DosBytes&) = delete;
  DosBytes& operator=(const DosBytes&) = delete;
  uint8_t* block;
  uint8_t* data;
};

// An instrument record whose bytes are easy to spot: byte i = base + i, a carrier level
// of tl and a connection byte of 0.
inline std::vector<uint8_t> Record(uint8_t base, uint8_t tl = 0) {
  std::vector<uint8_t> r(16);
  for (int i = 0; i < 16; i++) r[i] = uint8_t(base + i);
  r[3] = tl;
  r[10] = 0x0E;
  return r;
}

inline std::vector<uint8_t> Records(std::initializer_list<std::vector<uint8_t>> list) {
  std::vector<uint8_t> all;
  for (const auto& r : list) all.insert(all.end(), r.begin(), r.end());
  return all;
}

constexpr int Rate = 49716;
constexpr uint16_t Divisor96 = 1193180 / 96;   // 12428

// The sample on which tick k (counted from 1 at play start) runs.
inline uint64_t TickSample(uint64_t k, uint64_t divisor = Divisor96, uint64_t rate = Rate) {
  return (k * divisor * rate + TimerClock - 1) / TimerClock;
}

// The F-number the driver uses for a key (block 4 octave index) with a bend in 1/64 semitone.
inline int Fnum(int semitoneFromC, int bend = 0) {
  int i = semitoneFromC * 64 + bend;
  return int(std::lround(65536.0 * 440.0 * std::pow(2.0, (i - 576) / 768.0) / 49716.0));
}

// The tone the chip's snare drum sounds at a sample, from the registers as written. In
// rhythm mode the snare's own operator (slot 14h) gives only its envelope and level; its
// tone is bit 8 of the phase of channel 7's modulator (slot 11h, the hi-hat's operator),
// a square wave at twice that operator's frequency: channel 7's frequency times the
// operator's multiplier (register 31h; 0 stands for a half).
inline double SnareToneHz(const RecordingOpl& chip, uint64_t at) {
  static const double multiple[16] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12, 12, 15, 15};
  const int fnum = chip.ValueAt(0xA7, at) | (chip.ValueAt(0xB7, at) & 3) << 8;
  const int block = (chip.ValueAt(0xB7, at) >> 2) & 7;
  return 2 * multiple[chip.ValueAt(0x31, at) & 15] * fnum * 49716.0 / double(1 << (20 - block));
}

inline uint16_t Call(FmDriver& d, uint16_t function, uint16_t ax = 0, uint16_t cx = 0,
                     const void* address = nullptr) {
  FmRegisters r;
  r.bx = function;
  r.ax = ax;
  r.cx = cx;
  r.address = address;
  d.Call(r);
  return r.ax;
}

// A driver on a recording chip with a status byte, the instruments and a music block.
struct Rig {
  RecordingOpl chip;
  FmDriver driver{&chip};
  std::atomic<uint8_t> status{0};
  Rig() { Call(driver, 1, 0, 0, &status); }
  void Play(const DosBytes& instruments, int count, const DosBytes& music, uint16_t divisor = Divisor96) {
    Call(driver, 4, divisor);
    Call(driver, 2, 0, uint16_t(count), instruments.data);
    chip.writes.clear();
    Call(driver, 6, 0, 0, music.data);
  }
  void Render(int frames, int rate = Rate) {
    std::vector<int16_t> out(frames);
    driver.Render(out.data(), frames, rate);
  }
  // Renders until the song ends (or the limit); returns the sample count played.
  uint64_t RenderToEnd(uint64_t limit = uint64_t(Rate) * 600) {
    uint64_t start = chip.now;
    while (driver.Playing() && chip.now - start < limit) Render(4096);
    return chip.now - start;
  }
};

}   // namespace fm_test
