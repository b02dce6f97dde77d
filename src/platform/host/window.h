// SPDX-License-Identifier: GPL-2.0-or-later
// The window backend: SDL video and input (platform-internal).
#pragma once
#include <cstdint>

#include "platform/host/backend.h"

extern const HostBackend WindowBackend;

// For the benchmarks: the window's clock, and when it last showed a frame.
uint64_t WindowMilliseconds();
uint64_t WindowLastPresentMilliseconds();
