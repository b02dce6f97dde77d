// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time settings: one table, read from the environment once at the start of a run.
// Each row is everything there is to know of one setting: its name, what it takes, its
// default, its line in --help, its paragraph in the manual page, whether the web page
// takes it, and how its value is read. --help, the manual page (tools/settings_doc) and
// the web page's parameters are all made from it; a new setting is a row here and its
// field in HostSettings.
#include "platform/host/settings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/host/backends.h"
#include "platform/host/party.h"
#include "platform/system/system.h"

namespace {

bool AllDigits(const char* s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// The length and digit checks come before sscanf, which by itself would accept blanks or a sign in
// a field.
bool ParseClock(const char* s, uint32_t& ms) {
  if (std::strlen(s) != 11 || s[2] != ':' || s[5] != ':' || s[8] != '.') return false;
  if (!AllDigits(s, 0, 2) || !AllDigits(s, 3, 5) || !AllDigits(s, 6, 8) || !AllDigits(s, 9, 11)) return false;
  unsigned h, m, sec, cc;
  if (std::sscanf(s, "%2u:%2u:%2u.%2u", &h, &m, &sec, &cc) != 4) return false;
  if (h > 23 || m > 59 || sec > 59 || cc > 99) return false;
  // 01:02:03.45 gives 3723 seconds, so 3723000 + 450 = 3723450.
  ms = ((h * 60 + m) * 60 + sec) * 1000 + cc * 10;
  return true;
}

// A setting of two values: set to whether it is yes; false for anything but the two.
bool ParseSwitch(const char* v, const char* yes, const char* no, bool& set) {
  if (std::strcmp(v, yes) != 0 && std::strcmp(v, no) != 0) return false;
  set = std::strcmp(v, yes) == 0;
  return true;
}

// A whole number from low to high, digits only.
bool ParseWhole(const char* v, long low, long high, int& set) {
  char* end;
  long n = std::strtol(v, &end, 10);
  if (!AllDigits(v, 0, std::strlen(v)) || *end || n < low || n > high) return false;
  set = static_cast<int>(n);
  return true;
}

// Party mode: "on" is its usual port, or a port of its own; "off" as if unset.
bool ParsePartyPort(const char* v, uint16_t& port) {
  if (std::strcmp(v, "on") == 0 || std::strcmp(v, "off") == 0) {
    port = std::strcmp(v, "on") == 0 ? PartyDefaultPort : 0;
    return true;
  }
  int n;
  if (v[0] == '0' || !ParseWhole(v, 1, 65535, n)) return false;
  port = static_cast<uint16_t>(n);
  return true;
}

// What a join address can carry: letters, digits, dots, dashes and the colons of IPv6.
bool PartyAddressShape(const char* v) {
  const size_t n = std::strlen(v);
  if (n > 253) return false;
  for (size_t i = 0; i < n; ++i) {
    const char c = v[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return false;
  }
  return true;
}

// "window | headless", as many as the build has, the first one the default.
std::string BackendValues() {
  std::string names;
  for (size_t i = 0; i < HostBackendCount; ++i)
    names += (i ? " | " : "") + std::string(HostBackends[i]->name);
  return names;
}

struct Row {
  HostSettingInfo info;
  // Takes the value into the settings; false when it cannot be used.
  bool (*read)(const char* value, HostSettings& s);
  // What the refusal says after "NAME must be "; empty: the values, as words.
  const char* mustBe;
};

// OVATIUM_VIDEO comes first: the sound output's default follows the backend it names.
const Row Rows[] = {
    {{"OVATIUM_VIDEO", nullptr, nullptr,
      "where the game plays: in a window, or headless on a virtual clock with input from a script",
      "The script is OVATIUM_SCRIPT's (see INPUT SCRIPTS).", false},
     [](const char* v, HostSettings& s) {
       const HostBackend* backend = HostFindBackend(v);
       if (!backend) return false;
       s.video = backend->name;
       s.audio = backend->audio;
       return true;
     },
     ""},
    {{"OVATIUM_SCRIPT", "PATH", "none", "the input script of a headless run", "A text file of at most 4 MB.",
      false},
     [](const char* v, HostSettings& s) {
       s.script = v;
       return true;
     },
     ""},
    {{"OVATIUM_SNAPSHOTS", "FOLDER", "the current folder",
      "where snapshots go: F12 in a window, snap in a script", "", false},
     [](const char* v, HostSettings& s) {
       s.snapshots = v;
       return true;
     },
     ""},
    {{"OVATIUM_AUDIO", "device | none | wav:PATH", "device; none headless",
      "the sound card, nothing, or a WAV file of everything the speaker and the FM chip play", "", true},
     [](const char* v, HostSettings& s) {
       if (std::strcmp(v, "device") != 0 && std::strcmp(v, "none") != 0 &&
           !(std::strncmp(v, "wav:", 4) == 0 && v[4]))
         return false;
       s.audio = v;
       return true;
     },
     ""},
    {{"OVATIUM_MOUSE", "on | off", "on", "off plays as if no mouse driver were installed",
      "The keypad then moves the pointer, a game controller does nothing, and the keyboard-usage "
      "screen is shown at start-up.",
      true},
     [](const char* v, HostSettings& s) { return ParseSwitch(v, "on", "off", s.mouse); },
     ""},
    {{"OVATIUM_SCALE", "N", "the largest that fits, at most 2",
      "the window's scale, a whole number from 1 to 16", "", false},
     [](const char* v, HostSettings& s) { return ParseWhole(v, 1, 16, s.scale); },
     "a whole number from 1 to 16"},
    {{"OVATIUM_FULLSCREEN", "0 | 1", "0", "1 starts in full screen", "", false},
     [](const char* v, HostSettings& s) { return ParseSwitch(v, "1", "0", s.fullscreen); },
     ""},
    {{"OVATIUM_OPTIONS", "FOLDER",
      "the current folder, or $XDG_CONFIG_HOME/ovatium where that cannot be written",
      "where kudora.ini, the board game's options, is kept",
      "The set-up screen saves the options there and every board game starts from them. The "
      "launcher of an installed game sets ${XDG_CONFIG_HOME:-~/.config}/ovatium. A headless run "
      "writes only a kudora.ini that is there, unless this setting names the folder.",
      false},
     [](const char* v, HostSettings& s) {
       s.options = v;
       return true;
     },
     ""},
    {{"OVATIUM_CLOCK", "HH:MM:SS.cc", "12:00:00.00",
      "the virtual time of day at the start of a headless run, which seeds the random numbers",
      "On the web page the time of day then runs as in a headless run, so the page draws the same "
      "questions as a headless run with the same input.",
      true},
     [](const char* v, HostSettings& s) {
       if (!ParseClock(v, s.clockStartOfDay)) return false;
       s.clockGiven = true;
       return true;
     },
     ""},
    {{"OVATIUM_PARTY", "on | off | PORT", "off",
      "party mode: each player's phone joins and plays its own turns (on: port 8640)",
      "The panel beside the picture shows the join address as a QR code and as text, the room "
      "code and the four seats. A phone opens the address, types the code and a name, and from "
      "then on rolls, answers and plays again on its own screen; the mouse and keys of the big "
      "screen keep working. Headless too, where a script's phone line waits for the next action "
      "of a phone. The web edition, which cannot take connections, has no party mode.",
      false},
     [](const char* v, HostSettings& s) { return ParsePartyPort(v, s.partyPort); },
     "on, off or a port number from 1 to 65535"},
    {{"OVATIUM_PARTY_ADDRESS", "ADDRESS", "the machine's first usable address",
      "the address of this machine that the phones are shown in party mode",
      "An IP address or a host name. Where it is one of this machine's addresses the party "
      "listens on it alone. Without it the phones are shown the first of the machine's addresses "
      "that a phone on its network can reach, IPv4 before IPv6; 127.0.0.1 where there is none.",
      false},
     [](const char* v, HostSettings& s) {
       if (!PartyAddressShape(v)) return false;
       s.partyAddress = v;
       return true;
     },
     "an IP address or a host name"},
};
constexpr size_t RowCount = sizeof Rows / sizeof Rows[0];

// "window, headless or web" from "window | headless | web".
std::string InWords(const std::string& values) {
  std::string words;
  size_t from = 0;
  for (;;) {
    size_t bar = values.find(" | ", from);
    std::string one = values.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (from > 0) words += bar == std::string::npos ? " or " : ", ";
    words += one;
    if (bar == std::string::npos) return words;
    from = bar + 3;
  }
}

// The variables' values, kept for the run: the settings point into them.
const char* Env(const char* name) {
  static std::map<std::string, std::string> values;
  std::string& v = values[name] = SystemVariable(name);
  return v.empty() ? nullptr : v.c_str();
}

bool ForThisBuild(const HostSettingInfo& info) {
#ifdef OVATIUM_HOST_WEB
  return info.page;
#else
  (void)info;
  return true;
#endif
}

}   // namespace

const std::vector<HostSettingInfo>& HostSettingsTable() {
  static const std::vector<HostSettingInfo> table = [] {
    static const std::string backends = BackendValues();
    std::vector<HostSettingInfo> rows;
    for (const Row& row : Rows) {
      HostSettingInfo info = row.info;
      if (!info.values) {   // OVATIUM_VIDEO: the build's backends, the first one the default
        info.values = backends.c_str();
        info.fallback = HostBackends[0]->name;
      }
      rows.push_back(info);
    }
    return rows;
  }();
  return table;
}

std::string HostSettingsHelp(const std::vector<HostSettingInfo>& rows, bool page) {
  constexpr size_t Indent = 6, Width = 80;
  std::string text;
  for (const HostSettingInfo& info : rows) {
    if (page && !info.page) continue;
    text += std::string("  ") + info.name + "=" + info.values + "\n";
    std::string words = info.help;
    if (*info.fallback) words += std::string(" (default: ") + info.fallback + ")";
    // The help line, folded at the last blank that keeps it within the width.
    while (!words.empty()) {
      size_t cut = words.size();
      if (Indent + cut > Width) {
        cut = words.rfind(' ', Width - Indent);
        if (cut == std::string::npos || cut == 0) cut = words.find(' ');
        if (cut == std::string::npos) cut = words.size();
      }
      text += std::string(Indent, ' ') + words.substr(0, cut) + "\n";
      words = cut < words.size() ? words.substr(cut + 1) : "";
    }
  }
  return text;
}

std::string HostSettingsHelp() {
#ifdef OVATIUM_HOST_WEB
  return HostSettingsHelp(HostSettingsTable(), true);
#else
  return HostSettingsHelp(HostSettingsTable(), false);
#endif
}

// The match is exact, case included. HostStart uses the result without a null check, which holds
// because settings.video was copied from a backend in this same list.
const HostBackend* HostFindBackend(const std::string& name) {
  for (size_t i = 0; i < HostBackendCount; ++i)
    if (name == HostBackends[i]->name) return HostBackends[i];
  return nullptr;
}

bool HostReadSettings(HostSettings& s, std::string& reason) {
  s = HostSettings();
  s.video = HostBackends[0]->name;
  s.audio = HostBackends[0]->audio;
  const std::vector<HostSettingInfo>& table = HostSettingsTable();
  for (size_t i = 0; i < RowCount; ++i) {
    const HostSettingInfo& info = table[i];
    const char* v = Env(info.name);
    if (!v || !ForThisBuild(info)) continue;
    if (!Rows[i].read(v, s)) {
      reason =
          std::string(info.name) + " must be " + (*Rows[i].mustBe ? Rows[i].mustBe : InWords(info.values));
      return false;
    }
  }
  // The paths the player gave are seen from where the game was started, and so is the
  // snapshot folder by default: the program may have moved to its own folder since. The
  // options file's folder by default is the current one, wherever that is by then.
  if (!s.script.empty()) s.script = SystemFromStartFolder(s.script);
  if (!s.options.empty()) s.options = SystemFromStartFolder(s.options);
  s.snapshots = SystemFromStartFolder(s.snapshots);
  if (s.audio.rfind("wav:", 0) == 0) s.audio = "wav:" + SystemFromStartFolder(s.audio.substr(4));
  return true;
}
