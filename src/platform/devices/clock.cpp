// Delay and the time of day: real in a window, virtual in a headless run.
#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

#include "platform/host.h"
#include "platform/host/host_internal.h"

void Delay(unsigned milliseconds) { HostSleep(milliseconds); }

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100) {
  HostPump();
  uint64_t ms;
  if (HostHeadless()) {
    ms = HostClockStartOfDay() + HostVirtualMilliseconds();
    // Every read moves the virtual clock on, so a loop waiting for it to change ends.
    HostAdvanceVirtual(1);
  } else {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    time_t now = tv.tv_sec;
    struct tm local;
    localtime_r(&now, &local);
    ms = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ull + tv.tv_usec / 1000;
  }
  ms %= 24ull * 60 * 60 * 1000;
  hour = static_cast<uint16_t>(ms / 3600000);
  minute = static_cast<uint16_t>(ms / 60000 % 60);
  second = static_cast<uint16_t>(ms / 1000 % 60);
  sec100 = static_cast<uint16_t>(ms / 10 % 100);
}

uint64_t ClockMilliseconds() {
  HostPump();
  return HostNowMilliseconds();
}
