// SPDX-License-Identifier: GPL-2.0-or-later
// The watchdog of an ending asked for by a signal. The request is carried out by the
// game's own thread, through the exit steps; but that thread may be held where no
// request is looked at: in the window system, waiting on a display that does not answer
// (an X server stopped), in the window's wait, a present or the window's shutdown. The
// watchdog wakes the window's wait at once and, should the run still not have ended
// after EndGraceMs, closes the recording as it stands and ends the process itself, with
// the code the signal's ending has (0, or 2 after a setting failed). The signal handler
// only posts a semaphore, which is safe there.
#include "platform/host/watchdog.h"

#include <atomic>

#ifndef __EMSCRIPTEN__
#include <semaphore.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/dos.h"
#endif

namespace {

std::atomic<void (*)()> wake{nullptr};
std::atomic<void (*)()> lastStep{nullptr};

#ifndef __EMSCRIPTEN__
// The exit steps of a run that is not held take some milliseconds; a second is promised.
constexpr int EndGraceMs = 600;
sem_t armed;
bool started = false;

void Watch() {
  while (sem_wait(&armed) != 0) {
  }
  // The wake goes through the window system, which might hold it too.
  if (void (*w)() = wake.load()) std::thread(w).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(EndGraceMs));
  if (void (*step)() = lastStep.load()) step();
  std::fflush(stderr);
  std::_Exit(ExitCodeFor(0));
}
#endif

}   // namespace

#ifndef __EMSCRIPTEN__
void WatchdogStart() {
  if (started) return;
  started = true;
  sem_init(&armed, 0, 0);
  std::thread(Watch).detach();
}

void WatchdogArm() {
  if (started) sem_post(&armed);
}
#else
// The page has no signals: nothing to watch.
void WatchdogStart() {}
void WatchdogArm() {}
#endif

void WatchdogSetWake(void (*w)()) { wake.store(w); }

void WatchdogSetLastStep(void (*step)()) { lastStep.store(step); }
