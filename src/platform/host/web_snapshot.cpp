// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots in the web edition: a page has no folder to write them into, and the
// browser's own screenshot serves its player; a script's `snap` says it could not.
#include "platform/host/snapshot.h"

bool HostWriteSnapshot(const std::string&, std::string& reason) {
  reason = "the web page keeps no snapshots";
  return false;
}

bool HostWriteSnapshot(const std::string& path) {
  std::string reason;
  return HostWriteSnapshot(path, reason);
}
