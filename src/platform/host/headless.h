// SPDX-License-Identifier: GPL-2.0-or-later
// The headless backend's own services (platform-internal; for tests above all): the
// virtual clock and the script.
#pragma once
#include <cstdint>
#include <string>

// The virtual clock, milliseconds since the start of the test program.
uint64_t HostVirtualMilliseconds();
void HostAdvanceVirtual(unsigned milliseconds);

// For tests: a script given as text, as if read from OVATIUM_SCRIPT, and where its
// snapshots go.
bool HeadlessLoadScript(const std::string& text, std::string& error);
void HeadlessSetSnapshotFolder(const std::string& folder);
