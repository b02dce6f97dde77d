// SPDX-License-Identifier: GPL-2.0-or-later
// The host's services to the devices: each goes to the backend chosen at the start, and
// the rule for when a poll waits is kept here, the same for every backend.
#include "platform/host/services.h"

#include <csignal>
#include <cstdio>

#include "platform/dos.h"
#include "platform/host/watchdog.h"
#include "platform/system/system.h"

namespace {

const HostBackend* backend = &HeadlessBackend;   // until HostStart: tests run on the virtual clock
bool mouseEnabled = true;
unsigned pollsSinceWait = 0;
volatile sig_atomic_t endRequested = 0;

// A run whose setting failed: where it would have ended well (0) or by its script (3).
int FailedRunExitCode(int exitCode) { return exitCode == 0 || exitCode == 3 ? 2 : exitCode; }

void RequestEnd() {
  if (!endRequested) WatchdogArm();
  endRequested = 1;
}

// A signal's request is carried out where the program can end cleanly: at a host call.
void EndIfRequested() {
  if (endRequested) Halt(0);
}

}   // namespace

void HostCatchEndingSignals() {
  // SDL leaves a handler that is not the default one alone, so the window's SIGINT and
  // SIGTERM come here too. The watchdog wakes a window that is only waiting.
  WatchdogStart();
  SystemCatchEndingRequests(RequestEnd);
}

bool HostEndRequested() { return endRequested != 0; }

void HostSettingFailed(const std::string& line) {
  SetExitCodeRule(FailedRunExitCode);
  std::fprintf(stderr, "%s\n", line.c_str());
}

void HostUse(const HostBackend& chosen, const HostSettings& settings) {
  backend = &chosen;
  mouseEnabled = settings.mouse;
  pollsSinceWait = 0;
}

void HostPump() {
  EndIfRequested();
  backend->pump();
}

void HostIdle() {
  EndIfRequested();
  pollsSinceWait = 0;
  backend->idle();
  EndIfRequested();
}

void HostIdle(HostPoll kind) {
  unsigned bit = 1u << static_cast<unsigned>(kind);
  if (!(pollsSinceWait & bit)) {
    // The first time round only: the program may be about to ask for something else.
    pollsSinceWait |= bit;
    return;
  }
  HostIdle();
}

void HostInputFound() { pollsSinceWait = 0; }

void HostSleep(unsigned milliseconds) {
  EndIfRequested();
  backend->sleep(milliseconds);
  EndIfRequested();
}

void HostPresent() { backend->present(); }

void HostShutdown() { backend->shutdown(); }

uint64_t HostNowMilliseconds() { return backend->milliseconds(); }

uint64_t HostTimeOfDay() { return backend->timeOfDay(); }

uint64_t HostWallTimeOfDay() { return SystemWallTimeOfDay(); }

void HostWarpPointer(int x, int y) {
  if (mouseEnabled) backend->warpPointer(x, y);
}

bool HostMouseEnabled() { return mouseEnabled; }
