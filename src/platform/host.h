// SPDX-License-Identifier: GPL-2.0-or-later
// The host: a window, a web page or a headless run with an input script, around the
// emulated PC. The run-time settings that choose and shape it are in settings.h.
#pragma once

// Reads the settings, chooses the backend and starts it: opens the window or prepares
// the script, then the sound output. A setting or script it cannot use ends the run
// here with exit code 2.
void HostStart();
