// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the run-time settings (their table is in settings.cpp; host.h offers it).
#pragma once
#include <string>

#include "platform/settings.h"
#include "platform/host/backend.h"

// Reads the OVATIUM_* variables; false with a reason for a value it cannot use.
// settings.video is the name of a backend of this build; the sound output it takes by
// default is that backend's.
bool HostReadSettings(HostSettings& settings, std::string& reason);
// The backend of that name, or nullptr.
const HostBackend* HostFindBackend(const std::string& name);
