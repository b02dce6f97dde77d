// SPDX-License-Identifier: GPL-2.0-or-later
// The FM driver's functions and its timer, over any chip behind the Copl interface
// (platform-internal; resident.cpp holds the one installed copy, tests and benchmarks
// make their own).
#pragma once
#include <adplug/opl.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/fm.h"
#include "platform/fm/cmf_player.h"
#include "platform/fm/output_stage.h"

constexpr uint32_t TimerClock = 1193180;   // the interval timer's input, Hz
constexpr uint16_t DefaultClockDivisor = 0x48D3;

// Driver answers in AX.
constexpr uint16_t FmOk = 0;
constexpr uint16_t FmUnknownFunction = 0xFFFF;
constexpr uint16_t FmAlreadyPlaying = 0xFFFE;
constexpr uint16_t FmNotPlaying = 0xFFFD;

class FmDriver {
 public:
  explicit FmDriver(Copl* chip);

  // One driver call. The caller serialises it against Render (the audio lock).
  void Call(FmRegisters& regs);
  // Runs the chip and the song clock for frames samples at sampleRate and adds the
  // chip's output to out (null: the chip's output is dropped). Song events fall on the
  // first sample at or after their tick.
  void Render(int16_t* out, int frames, int sampleRate);

  bool Playing() const { return player.Playing(); }
  uint32_t ClockDivisor() const { return divisor; }

 private:
  void Reset();

  Copl* chip;
  CmfPlayer player;
  std::atomic<uint8_t>* status = nullptr;
  uint32_t divisor = DefaultClockDivisor;
  // Progress into the current tick, in units of 1/TimerClock of a sample: a sample is
  // TimerClock units, a tick is divisor * sampleRate units.
  uint64_t tickProgress = 0;
  int lastRate = 0;
  OutputStage stage;
  std::vector<short> chipOut;   // the chip's samples of one block, before the output stage
};
