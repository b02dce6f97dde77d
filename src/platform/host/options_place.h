// SPDX-License-Identifier: GPL-2.0-or-later
// Where this run keeps the options file (platform-internal; platform/options_file.h
// reads and writes it): the folder OVATIUM_OPTIONS names, or empty for the current
// folder and, where that cannot be written, the user's configuration folder. mayCreate
// is false for a headless run without OVATIUM_OPTIONS, which writes only a file that is
// already there.
#pragma once
#include <string>

void HostPlaceOptionsFile(const std::string& folder, bool mayCreate);
