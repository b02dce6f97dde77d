// SPDX-License-Identifier: GPL-2.0-or-later
// While one of these lives, whatever is written on standard error goes nowhere. The sound
// libraries report there every backend they tried and why it failed, a screenful that is
// at most one line of news to the player; the caller says that line in its own words.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved = dup(2);
    int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, 2);
    if (quiet >= 0) close(quiet);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved < 0) return;
    dup2(saved, 2);
    close(saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved = -1;
};
