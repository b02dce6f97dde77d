// SPDX-License-Identifier: GPL-2.0-or-later
// The host: a window, a web page or a headless run with an input script, around the
// emulated PC.
// The run-time settings come from the environment (OVATIUM_VIDEO, OVATIUM_SCRIPT, ...;
// docs/architecture.md lists them all).
#pragma once

// Reads the settings, chooses the backend and starts it: opens the window or prepares
// the script, then the sound output. A setting or script it cannot use ends the run
// here with exit code 2.
void HostStart();
