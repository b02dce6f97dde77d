// SPDX-License-Identifier: GPL-2.0-or-later
// The web backend: the screen on the page's canvas, input from its events (platform-
// internal; built by emscripten only).
#pragma once

#include "platform/host/backend.h"

extern const HostBackend WebBackend;
