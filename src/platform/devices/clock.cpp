// SPDX-License-Identifier: GPL-2.0-or-later
// Delay and the time of day, on the host's clock: real in a window, virtual in a
// headless run.
#include "platform/clock.h"

#include "platform/devices/host_services.h"

void Delay(unsigned milliseconds) { HostSleep(milliseconds); }

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100) {
  HostPump();
  uint64_t ms = HostTimeOfDay() % (24ull * 60 * 60 * 1000);
  hour = static_cast<uint16_t>(ms / 3600000);
  minute = static_cast<uint16_t>(ms / 60000 % 60);
  second = static_cast<uint16_t>(ms / 1000 % 60);
  sec100 = static_cast<uint16_t>(ms / 10 % 100);
}

uint64_t ClockMilliseconds() {
  HostPump();
  return HostNowMilliseconds();
}
