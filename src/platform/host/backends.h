// SPDX-License-Identifier: GPL-2.0-or-later
// The backends this build carries, in the order OVATIUM_VIDEO names them; the first is
// the default.
#pragma once
#include <cstddef>

#include "platform/host/backend.h"

extern const HostBackend* const HostBackends[];
extern const size_t HostBackendCount;
