// SPDX-License-Identifier: GPL-2.0-or-later
// How a message names a snapshot's file (snapshot.h), for every build: the web edition's
// too, which writes none.
#include <filesystem>

#include "platform/host/snapshot.h"
#include "platform/system/system.h"

std::string SnapshotPlace(const std::string& path) {
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(SystemPath(path), error);
  if (error) return path;
  const std::u8string text = whole.lexically_normal().u8string();
  return std::string(text.begin(), text.end());
}
