// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots of the screen (platform-internal): a script's `snap`, the window's F12.
#pragma once
#include <string>

// Writes the screen as an 8-bit palette PNG: pixel values are the colour indices, the
// palette is the one showing now. False (and no file) when it cannot be written.
bool HostWriteSnapshot(const std::string& path);
