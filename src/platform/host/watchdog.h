// SPDX-License-Identifier: GPL-2.0-or-later
// The watchdog of an ending that a signal asked for (platform-internal): whatever holds
// the game's thread, the run ends within a second, its recording finished.
#pragma once

// Starts the watchdog's thread, which waits until it is armed.
void WatchdogStart();
// A signal asked the run to end: safe to call in a signal handler.
void WatchdogArm();
// What wakes the backend's wait at once; the watchdog calls it on a thread of its own.
void WatchdogSetWake(void (*wake)());
// What must be finished when the run is held (the recording): called on the watchdog's
// thread just before it ends the process, while the game's thread may be anywhere.
void WatchdogSetLastStep(void (*step)());
