// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated OPL2 chip behind AdPlug's Copl register interface (platform-internal).
#pragma once
#include <adplug/opl.h>

#include <cstdint>
#include <memory>
#include <vector>

// The emulator cores AdPlug offers. The driver plays on Woody's (DOSBox's) core: on song 1
// its third-octave band levels stay within 0.75 dB of the cycle-exact Nuked core on
// average, and it plays about 140 seconds of song per CPU second where Nuked manages 42.
// Satoh's core is a little faster (about 200) but twice as far off (1.4 dB); Ken's drifts
// furthest (5.9 dB). bench/fm_synthesis.cpp measures all of this.
enum class OplCore { Woody, Nuked, Satoh, Ken };
constexpr OplCore DriverCore = OplCore::Woody;

const char* OplCoreName(OplCore core);

// A mono OPL2 at a given sample rate. It keeps a copy of every register so that it can
// be rebuilt at another rate without losing what is sounding, and it stops running the
// core once every key is off and the output has died away.
class OplChip : public Copl {
 public:
  OplChip(OplCore core, int sampleRate);
  ~OplChip() override;

  void write(int reg, int val) override;
  void init() override;
  void update(short* buf, int samples) override;   // mono, signed 16-bit

  int SampleRate() const { return rate; }
  void SetSampleRate(int sampleRate);   // rebuilds the core, registers kept

 private:
  void Build();
  bool AnyKeyOn() const;

  OplCore core;
  int rate;
  std::unique_ptr<Copl> emulator;
  int channels = 1;           // what the core writes per frame
  std::vector<short> frame;   // the core's frames before they are folded to mono
  uint8_t registers[256] = {};
  int quietSamples = 0;   // consecutive near-silent samples with every key off
};
