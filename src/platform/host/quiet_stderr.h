// SPDX-License-Identifier: GPL-2.0-or-later
// While one of these lives, whatever is written on standard error goes nowhere. The sound
// libraries report there every backend they tried and why it failed, a screenful that is
// at most one line of news to the player; the caller says that line in its own words.
#pragma once
#include <cstdio>

#include "platform/system/system.h"

class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved = SystemSilenceStandardError();
    active = saved;
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    SystemRestoreStandardError(saved, true);
    active = -1;
  }
  // The real standard error back at once, for a line that must be said on the way out (the
  // process ends inside the quiet stretch).
  static void Interrupt() {
    std::fflush(stderr);
    SystemRestoreStandardError(active, false);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved = -1;
  static inline int active = -1;   // the saved standard error of the one quiet now
};
