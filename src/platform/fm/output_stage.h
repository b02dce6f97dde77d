// SPDX-License-Identifier: GPL-2.0-or-later
// The sound card's output stage behind the chip (platform-internal): the coupling
// capacitor's high-pass, the amplifier's gain and the 16-bit mixer the result is added
// into. It runs over a whole block at a time, four samples abreast, so that it costs next
// to nothing beside the chip it follows.
#pragma once
#include <cstdint>

class OutputStage {
 public:
  // A sound card's output is coupled through a capacitor, so what reaches the speakers
  // is the chip's signal without the chip's own DC level: a one-pole high-pass of a few
  // hertz. The emulated chip is quiet beside the speaker's full-scale square wave; twice
  // its level puts a song at a comfortable background level, and a full chord still fits.
  static constexpr double CutoffHz = 5.0;
  static constexpr int Gain = 2;

  // widest: eight samples abreast where the processor can (false keeps to four; the tests
  // try both).
  explicit OutputStage(bool widest = true);
  void SetSampleRate(int sampleRate);
  // Adds the chip's frames samples, coupled and amplified, to out, each sum rounded and
  // held within 16 bits.
  void Mix(const int16_t* chip, int16_t* out, int frames);

 private:
  void MixPart(const int16_t* chip, int16_t* out, int frames);

  // The filter y[n] = x[n] - x[n-1] + pole * y[n-1] on x = Gain * chip, four samples at a
  // time: powers[k] is pole^(k+1).
  float pole = 1, powers[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  bool wide = false;
  float lastIn = 0, lastOut = 0;
};
