// The host: settings, the choice of backend, and the rule for when a poll waits.
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio.h"
#include "platform/dos.h"
#include "platform/host_internal.h"
#include "platform/mouse.h"

namespace {

// Turns environment variables into one set of settings, then sends time, waiting, drawing and
// pointer calls either to the window or to a scripted run on virtual time. HostStart fills the
// shared settings and raises the started flag once a backend is up. Pumping, waiting and
// presenting in a window depend on that flag, so they do nothing before the start or after
// HostShutdown. The headless paths for idling, sleeping and time need no start.
HostSettings settings;
bool started = false;
bool headless = true;      // until HostStart: tests run on the virtual clock
uint64_t virtualMs = 0;
unsigned pollsSinceWait = 0;

// A variable set to empty text counts as unset, so callers can rely on at least one character.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool ParseClock(const char* s, uint32_t& ms) {
  unsigned h, m, sec, cc;
  char tail;
  // The tail catches text left after the last number: a fifth conversion makes the count 5 and the
  // value is refused.
  if (std::strlen(s) != 11 || std::sscanf(s, "%2u:%2u:%2u.%2u%c", &h, &m, &sec, &cc, &tail) != 4) return false;
  // The length and the scan alone would let "1: 02:03.04" through, since %2u takes a single digit
  // and skips blanks; fixed separator places refuse it.
  if (s[2] != ':' || s[5] != ':' || s[8] != '.') return false;
  if (h > 23 || m > 59 || sec > 59 || cc > 99) return false;
  // 12:34:56.78 gives 45296 seconds, so 45296000 + 780 = 45296780 ms.
  ms = ((h * 60 + m) * 60 + sec) * 1000 + cc * 10;
  return true;
}

}  // namespace

// Starts from the defaults and stops at the first bad value, leaving s partly filled and the
// reason set; s is complete only on true.
bool HostReadSettings(HostSettings& s, std::string& reason) {
  s = HostSettings();
  if (const char* v = Env("OVATIUM_VIDEO")) {
    if (std::strcmp(v, "headless") == 0) {
      s.headless = true;
    } else if (std::strcmp(v, "window") != 0) {
      reason = "OVATIUM_VIDEO must be window or headless";
      return false;
    }
  }
  if (const char* v = Env("OVATIUM_SCRIPT")) s.script = v;
  if (const char* v = Env("OVATIUM_SNAPSHOTS")) s.snapshots = v;
  // The default sound depends on the video choice, so that must be settled first; OVATIUM_AUDIO
  // may still override it.
  s.audio = s.headless ? "none" : "device";
  if (const char* v = Env("OVATIUM_AUDIO")) {
    if (std::strcmp(v, "device") != 0 && std::strcmp(v, "none") != 0 &&
        !(std::strncmp(v, "wav:", 4) == 0 && v[4])) {
      reason = "OVATIUM_AUDIO must be device, none or wav:PATH";
      return false;
    }
    s.audio = v;
  }
  if (const char* v = Env("OVATIUM_MOUSE")) {
    if (std::strcmp(v, "off") == 0) {
      s.mouse = false;
    } else if (std::strcmp(v, "on") != 0) {
      reason = "OVATIUM_MOUSE must be on or off";
      return false;
    }
  }
  if (const char* v = Env("OVATIUM_SCALE")) {
    char* end;
    long n = std::strtol(v, &end, 10);
    // A number too large for long comes back as the type's limit, so the range test refuses it
    // too.
    if (*end || n < 1 || n > 16) {
      reason = "OVATIUM_SCALE must be a whole number from 1 to 16";
      return false;
    }
    s.scale = static_cast<int>(n);
  }
  if (const char* v = Env("OVATIUM_FULLSCREEN")) {
    if (std::strcmp(v, "1") == 0) {
      s.fullscreen = true;
    } else if (std::strcmp(v, "0") != 0) {
      reason = "OVATIUM_FULLSCREEN must be 0 or 1";
      return false;
    }
  }
  if (const char* v = Env("OVATIUM_CLOCK")) {
    if (!ParseClock(v, s.clockStartOfDay)) {
      reason = "OVATIUM_CLOCK must be HH:MM:SS.cc";
      return false;
    }
  }
  return true;
}

const HostSettings& HostCurrentSettings() { return settings; }

uint32_t HostClockStartOfDay() { return settings.clockStartOfDay; }

void HostStart() {
  std::string reason;
  if (!HostReadSettings(settings, reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(2);
  }
  headless = settings.headless;
  pollsSinceWait = 0;
  MouseDriverInstalled(settings.mouse);
  if (headless) {
    if (!HeadlessStart(settings)) std::exit(2);
  } else if (!WindowStart(settings, reason)) {
    // Like a bad setting, this run cannot start; 1 is the game's own code.
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(2);
  }
  // Set before the sound opens, so that HostShutdown closes the window if the recording fails.
  started = true;
  if (!AudioOpen(settings.audio)) {
    if (settings.audio == "device") {
      // No sound card is no reason to stop: the game plays on in silence.
      std::fprintf(stderr, "no sound device could be opened: playing without sound\n");
    } else {
      // A recording that cannot be written is a run that cannot be checked.
      std::fprintf(stderr, "cannot write the sound recording %s\n", settings.audio.c_str() + 4);
      HostShutdown();
      std::exit(2);
    }
  }
}

bool HostHeadless() { return headless; }

void HostPump() {
  if (!started || headless) return;
  WindowPump();
  AudioAdvanceTo(WindowMilliseconds());   // a recording in a window follows the real clock
}

void HostIdle() {
  pollsSinceWait = 0;
  if (headless) {
    HeadlessAdvanceScript();
  } else if (started) {
    WindowWait();
  }
}

// Each kind of poll has its own bit. Kinds 0 and 1 polled in turn make the mask 1, then 3, and
// both return at once; kind 0 again waits and clears the mask, so each kind gets a free pass
// again.
void HostIdle(HostPoll kind) {
  unsigned bit = 1u << static_cast<unsigned>(kind);
  if (!(pollsSinceWait & bit)) {
    // The first time round only: the program may be about to ask for something else.
    pollsSinceWait |= bit;
    return;
  }
  HostIdle();
}

// Found input breaks the run of empty polls, so the next poll of each kind returns without
// waiting.
void HostInputFound() { pollsSinceWait = 0; }

void HostSleep(unsigned milliseconds) {
  if (headless) {
    HostAdvanceVirtual(milliseconds);
  } else if (started) {
    WindowSleep(milliseconds);
  }
}

void HostPresent() {
  if (started && !headless) WindowPresent(false);
}

void HostShutdown() {
  if (started && !headless) WindowShutdown();
  // Makes a second call harmless: the window is shut down once per start.
  started = false;
}

uint64_t HostVirtualMilliseconds() { return virtualMs; }

void HostAdvanceVirtual(unsigned milliseconds) {
  virtualMs += milliseconds;
  // The sound gets the new total, not the step, so the clock must move first.
  AudioAdvanceTo(virtualMs);
}

uint64_t HostNowMilliseconds() { return headless ? virtualMs : WindowMilliseconds(); }

void HostWarpPointer(int x, int y) {
  if (started && !headless && settings.mouse) WindowWarp(x, y);
}

bool HostMouseEnabled() { return settings.mouse; }
