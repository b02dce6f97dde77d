// SPDX-License-Identifier: GPL-2.0-or-later
// The window frame's conversions this processor has, for the tests to check each: the
// portable one, and each width of vectors up to the processor's own.
#pragma once
#include <string>
#include <vector>

#include "platform/host/window_frame.h"

inline std::vector<FrameVectors> ConversionsHere() {
  std::vector<FrameVectors> all;
  for (FrameVectors v :
       {FrameVectors::None, FrameVectors::Shuffles, FrameVectors::Wide, FrameVectors::Widest})
    if (v <= FrameVectorsHere()) all.push_back(v);
  return all;
}

inline std::string ConversionName(FrameVectors v) {
  switch (v) {
    case FrameVectors::None: return "portable";
    case FrameVectors::Shuffles: return "SSSE3";
    case FrameVectors::Wide: return "AVX2";
    case FrameVectors::Widest: return "AVX-512";
  }
  return "?";
}
