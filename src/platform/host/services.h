// SPDX-License-Identifier: GPL-2.0-or-later
// The host's services, whichever backend runs (platform-internal): those the devices ask
// for (devices/host_services.h), and those the host's own files share.
#pragma once
#include <cstdint>
#include <string>

#include "platform/devices/host_services.h"
#include "platform/host/backend.h"

// From now on the host runs on this backend with these settings (HostStart).
void HostUse(const HostBackend& backend, const HostSettings& settings);

// From now on the signals that ask a program to end (a closed terminal's SIGHUP, Ctrl+C's
// SIGINT, Ctrl+\\'s SIGQUIT, SIGTERM) end the game as closing its window does: the next
// host call finds the request and halts with exit code 0, through the exit steps.
// Whatever holds the game's thread meanwhile, the run ends within a second of the
// signal, its recording finished (watchdog.h sees to it).
void HostCatchEndingSignals();
bool HostEndRequested();   // one came: a backend's wait returns at once

// A run-time setting that fails while the game runs (a recording or a snapshot that
// cannot be written): its line is said, the game plays on, and the run ends with exit
// code 2 where it would have ended with 0 or 3, so a check cannot pass without it.
void HostSettingFailed(const std::string& line);

void HostPresent();    // shows the screen if it changed since the last time
void HostShutdown();   // closes the window
// The system's local time of day in milliseconds after midnight, for the backends that
// keep a real clock.
uint64_t HostWallTimeOfDay();
bool HostMouseEnabled();   // OVATIUM_MOUSE is not "off"
