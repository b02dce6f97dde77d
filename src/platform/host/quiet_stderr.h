// SPDX-License-Identifier: GPL-2.0-or-later
// While one of these lives, whatever is written on standard error goes nowhere. The sound
// libraries report there every backend they tried and why it failed, a screenful that is
// at most one line of news to the player; the caller says that line in its own words.
#pragma once
#include <fcntl.h>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved = Dup(2);
    int quiet = OpenNull();
    if (saved >= 0 && quiet >= 0) Dup2(quiet, 2);
    if (saved >= 0) active = saved;
    if (quiet >= 0) Close(quiet);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved < 0) return;
    Dup2(saved, 2);
    Close(saved);
    active = -1;
  }
  // The real standard error back at once, for a line that must be said on the way out (the
  // process ends inside the quiet stretch).
  static void Interrupt() {
    std::fflush(stderr);
    if (active >= 0) Dup2(active, 2);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved = -1;
  static inline int active = -1;   // the saved standard error of the one quiet now

#ifdef _WIN32
  static int Dup(int fd) { return _dup(fd); }
  static int Dup2(int from, int to) { return _dup2(from, to); }
  static int Close(int fd) { return _close(fd); }
  static int OpenNull() { return _open("NUL", _O_WRONLY); }
#else
  static int Dup(int fd) { return dup(fd); }
  static int Dup2(int from, int to) { return dup2(from, to); }
  static int Close(int fd) { return close(fd); }
  static int OpenNull() { return open("/dev/null", O_WRONLY); }
#endif
};
