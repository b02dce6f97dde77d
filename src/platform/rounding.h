// SPDX-License-Identifier: GPL-2.0-or-later
// Rounding to the nearest whole number, halves away from zero, as std::lround does but
// without the library call: for the loops that round a value for every pixel or sample.
#pragma once

// A double's fraction, v minus its whole part, is exact, so this rounds exactly as
// lround does, for any v within the range of long long.
inline long long RoundHalfAway(double v) {
  const long long whole = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}
