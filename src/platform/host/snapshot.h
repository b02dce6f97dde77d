// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots of the screen (platform-internal): a script's `snap`, the window's F12.
#pragma once
#include <string>

// Writes the screen as an 8-bit palette PNG: pixel values are the colour indices, the
// palette is the one showing now. False (and no file) when it cannot be written, with
// the reason in the system's words (or the PNG library's, which it never prints itself).
bool HostWriteSnapshot(const std::string& path, std::string& reason);
bool HostWriteSnapshot(const std::string& path);
// The path as a player finds the file: from the root, without "." steps.
std::string SnapshotPlace(const std::string& path);
