// The host's services to the devices: each goes to the backend chosen at the start, and
// the rule for when a poll waits is kept here, the same for every backend.
#include "platform/host/services.h"

namespace {

const HostBackend* backend = &HeadlessBackend;   // until HostStart: tests run on the virtual clock
bool mouseEnabled = true;
unsigned pollsSinceWait = 0;

}  // namespace

void HostUse(const HostBackend& chosen, const HostSettings& settings) {
  backend = &chosen;
  mouseEnabled = settings.mouse;
  pollsSinceWait = 0;
}

void HostPump() { backend->pump(); }

void HostIdle() {
  pollsSinceWait = 0;
  backend->idle();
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

void HostSleep(unsigned milliseconds) { backend->sleep(milliseconds); }

void HostPresent() { backend->present(); }

void HostShutdown() { backend->shutdown(); }

uint64_t HostNowMilliseconds() { return backend->milliseconds(); }

uint64_t HostTimeOfDay() { return backend->timeOfDay(); }

void HostWarpPointer(int x, int y) {
  if (mouseEnabled) backend->warpPointer(x, y);
}

bool HostMouseEnabled() { return mouseEnabled; }
