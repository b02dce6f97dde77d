// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time settings (OVATIUM_VIDEO, OVATIUM_SCRIPT, ...): environment variables,
// which the web page takes as query parameters of the same names. Their one table is
// read here by --help and by the build's tools for the manual page and the docs.
#pragma once
#include <string>
#include <vector>

// One run-time setting, as --help, the manual page and the docs tell it.
struct HostSettingInfo {
  const char* name;       // OVATIUM_...
  const char* values;     // what it takes: "on | off", "PATH", ...
  const char* fallback;   // its default, in words
  const char* help;       // one line, after the values
  const char* detail;     // more for the manual page, in whole sentences; may be empty
  bool page;              // the web page takes it as a query parameter
};
// Every setting of this build, in the order --help lists them.
const std::vector<HostSettingInfo>& HostSettingsTable();
// The lines of --help that list the settings: this build's (the page's only, in the web
// edition), or those of the rows given.
std::string HostSettingsHelp();
std::string HostSettingsHelp(const std::vector<HostSettingInfo>& rows, bool page);
