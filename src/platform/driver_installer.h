// SPDX-License-Identifier: GPL-2.0-or-later
// The FM-music driver's installer, sbfmdrv.com (tools/sbfmdrv), a program of its own
// that the game runs as a child: it finds out whether the sound output the run's
// settings ask for is there, says so in one line and ends with 0 (make the driver
// resident) or 1 (not). The desktop build's alone: the web page has a stand-in of its own.
#pragma once

int RunDriverInstaller();
