// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time settings, read from the environment once, at the start of a run.
#include "platform/host/settings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/backends.h"

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool AllDigits(const char* s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

bool ParseClock(const char* s, uint32_t& ms) {
  if (std::strlen(s) != 11 || s[2] != ':' || s[5] != ':' || s[8] != '.') return false;
  if (!AllDigits(s, 0, 2) || !AllDigits(s, 3, 5) || !AllDigits(s, 6, 8) || !AllDigits(s, 9, 11)) return false;
  unsigned h, m, sec, cc;
  if (std::sscanf(s, "%2u:%2u:%2u.%2u", &h, &m, &sec, &cc) != 4) return false;
  if (h > 23 || m > 59 || sec > 59 || cc > 99) return false;
  ms = ((h * 60 + m) * 60 + sec) * 1000 + cc * 10;
  return true;
}

// A setting of two values: set to whether it is yes; false for anything but the two.
bool ParseSwitch(const char* v, const char* yes, const char* no, bool& set) {
  if (std::strcmp(v, yes) != 0 && std::strcmp(v, no) != 0) return false;
  set = std::strcmp(v, yes) == 0;
  return true;
}

// "window or headless", as many as the build has.
std::string BackendNames() {
  std::string names;
  for (size_t i = 0; i < HostBackendCount; ++i) {
    if (i > 0) names += i + 1 == HostBackendCount ? " or " : ", ";
    names += HostBackends[i]->name;
  }
  return names;
}

}   // namespace

const HostBackend* HostFindBackend(const std::string& name) {
  for (size_t i = 0; i < HostBackendCount; ++i)
    if (name == HostBackends[i]->name) return HostBackends[i];
  return nullptr;
}

bool HostReadSettings(HostSettings& s, std::string& reason) {
  s = HostSettings();
  const HostBackend* backend = HostBackends[0];
  if (const char* v = Env("OVATIUM_VIDEO")) {
    backend = HostFindBackend(v);
    if (!backend) {
      reason = "OVATIUM_VIDEO must be " + BackendNames();
      return false;
    }
  }
  s.video = backend->name;
  if (const char* v = Env("OVATIUM_SCRIPT")) s.script = v;
  if (const char* v = Env("OVATIUM_SNAPSHOTS")) s.snapshots = v;
  s.audio = backend->audio;
  if (const char* v = Env("OVATIUM_AUDIO")) {
    if (std::strcmp(v, "device") != 0 && std::strcmp(v, "none") != 0 &&
        !(std::strncmp(v, "wav:", 4) == 0 && v[4])) {
      reason = "OVATIUM_AUDIO must be device, none or wav:PATH";
      return false;
    }
    s.audio = v;
  }
  if (const char* v = Env("OVATIUM_MOUSE"); v && !ParseSwitch(v, "on", "off", s.mouse)) {
    reason = "OVATIUM_MOUSE must be on or off";
    return false;
  }
  if (const char* v = Env("OVATIUM_SCALE")) {
    char* end;
    long n = std::strtol(v, &end, 10);
    if (!AllDigits(v, 0, std::strlen(v)) || *end || n < 1 || n > 16) {
      reason = "OVATIUM_SCALE must be a whole number from 1 to 16";
      return false;
    }
    s.scale = static_cast<int>(n);
  }
  if (const char* v = Env("OVATIUM_FULLSCREEN"); v && !ParseSwitch(v, "1", "0", s.fullscreen)) {
    reason = "OVATIUM_FULLSCREEN must be 0 or 1";
    return false;
  }
  if (const char* v = Env("OVATIUM_CLOCK")) {
    if (!ParseClock(v, s.clockStartOfDay)) {
      reason = "OVATIUM_CLOCK must be HH:MM:SS.cc";
      return false;
    }
    s.clockGiven = true;
  }
  return true;
}
