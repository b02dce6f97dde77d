// SPDX-License-Identifier: GPL-2.0-or-later
// The time services: a millisecond delay and the time of day.
// In a window they are real; headless the time is virtual (devices/host_services.h).
#pragma once
#include <cstdint>

void Delay(unsigned milliseconds);
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100);
// Milliseconds since the start of the run, on the same clock (virtual headless).
uint64_t ClockMilliseconds();
