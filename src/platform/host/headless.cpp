// SPDX-License-Identifier: GPL-2.0-or-later
// The headless backend: time is virtual, and input comes from the script, handed over
// one input at a time.
#include "platform/host/headless.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/host/audio.h"
#include "platform/host/backend.h"
#include "platform/host/script.h"
#include "platform/host/services.h"
#include "platform/host/snapshot.h"
#include "platform/system/system.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/host/party.h"

namespace {

std::vector<ScriptCommand> commands;
size_t next = 0;
bool numLock = false;
std::string snapshotFolder = ".";
uint64_t virtualMs = 0;
uint32_t startOfDay = NoonMilliseconds;
// A slice of virtual time takes well under a millisecond to render without music and a
// few with it, in the sanitizer build too.
constexpr unsigned VirtualSliceMs = 250;

// The script's keys on their way into the keyboard buffer, which takes 15 at a time as
// the PC's did: each goes in as soon as there is room, before the program looks, so a
// long `type` line reaches the program whole.
struct TypedKey {
  uint8_t character, scan;
};
std::deque<TypedKey> typed;

void FillKeyboard() {
  while (!typed.empty() && KeyboardPush(typed.front().character, typed.front().scan)) typed.pop_front();
}

void Type(uint8_t character, uint8_t scan = 0) {
  typed.push_back({character, scan});
  FillKeyboard();
}

void PushKey(const ScriptKey& key) {
  uint8_t character = key.character, scan = key.scan;
  if (key.keypad != KeypadKey::None && !KeypadCodes(key.keypad, numLock, character, scan)) return;
  Type(character, scan);
}

void Snap(const ScriptCommand& c) {
  std::string path = SystemFileIn(snapshotFolder, c.text), reason;
  if (!HostWriteSnapshot(path, reason))
    HostSettingFailed("line " + std::to_string(c.line) + ": cannot write the snapshot " + path + ": " +
                      reason);
}

// Carries out one input line.
void Input(const ScriptCommand& c) {
  switch (c.op) {
    case ScriptOp::Move: MouseMovedTo(c.x, c.y); break;
    case ScriptOp::Click:
      MouseMovedTo(c.x, c.y);
      MouseButtonEvent(c.button, true);
      MouseButtonEvent(c.button, false);
      break;
    case ScriptOp::Press: MouseButtonEvent(c.button, true); break;
    case ScriptOp::Release: MouseButtonEvent(c.button, false); break;
    case ScriptOp::Key: PushKey(c.key); break;
    case ScriptOp::Type:
      for (char ch : c.text) Type(static_cast<uint8_t>(ch));
      break;
    case ScriptOp::NumLock: numLock = c.on; break;
    default: break;
  }
}

// A script is a text of at most this many bytes: some hundred thousand lines, far beyond
// any test, and little memory. A larger file is surely something else.
constexpr size_t MaxScriptBytes = 4u << 20;

// Reads the script file whole; false with the reason when it is not a readable file of a
// sane size (a folder, a device that never ends, a pipe that would keep the game waiting).
bool ReadScript(const std::string& path, std::string& text, std::string& reason) {
  int error = 0;
  FILE* file = SystemOpenForReading(path, error);
  if (!file) {
    reason = error == SystemNotAFile || error == EISDIR
                 ? "the input script " + path + " is not a file"
                 : "cannot read the input script " + path + ": " + std::strerror(error);
    return false;
  }
  // The size it claims may be wrong (files of /proc say 0): one byte past the bound is read.
  text.clear();
  char block[65536];
  bool ok = true;
  while (ok) {
    size_t got = std::fread(block, 1, sizeof block, file);
    if (got == 0) {
      if (std::ferror(file)) {
        reason = "cannot read the input script " + path + ": " + std::strerror(errno);
        ok = false;
      }
      break;
    }
    if (text.size() + got > MaxScriptBytes) {
      reason = "the input script " + path + " is larger than " + std::to_string(MaxScriptBytes >> 20) + " MB";
      ok = false;
    } else {
      text.append(block, got);
    }
  }
  std::fclose(file);
  return ok;
}

bool Start(const HostSettings& settings, std::string& reason) {
  snapshotFolder = settings.snapshots;
  startOfDay = settings.clockStartOfDay;
  std::error_code ignored;   // a folder that cannot be made shows when a snapshot fails
  std::filesystem::create_directories(SystemPath(snapshotFolder), ignored);
  std::string text;
  if (!settings.script.empty() && !ReadScript(settings.script, text, reason)) return false;
  return HeadlessLoadScript(text, reason);
}

// Party mode: a `phone` line waits this long for a phone's action (a person takes a few
// seconds, a test's browser under a sanitizer a little more), and once the script is used
// up the phones play on until none has been there for the second figure.
constexpr unsigned PhoneWaitMs = 60000, NoPhoneEndMs = 10000;

// A `phone` line: true when it is done, false when it must be read again (the names went
// in first, and the program has them to handle).
bool AwaitPhone(const ScriptCommand& c) {
  if (!PartyOn()) {
    std::fprintf(stderr, "line %d: phone needs party mode (OVATIUM_PARTY)\n", c.line);
    Halt(2);
  }
  switch (PartyAwait(PhoneWaitMs)) {
    case PartyHanded::Phone: return true;
    case PartyHanded::Names: return false;
    case PartyHanded::Nothing: break;
  }
  if (HostEndRequested()) return true;
  std::fprintf(stderr, "line %d: no phone acted within %u s\n", c.line, PhoneWaitMs / 1000);
  Halt(3);
}

// The script is used up: in party mode the phones go on playing, in real time. False when
// no phone has been there for a while: the run ends as a script's does.
bool PlayOnWithPhones() {
  auto lastSeen = std::chrono::steady_clock::now();
  for (;;) {
    if (PartyAwait(500) != PartyHanded::Nothing || HostEndRequested()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (PartyPhones() > 0) lastSeen = now;
    else if (now - lastSeen > std::chrono::milliseconds(NoPhoneEndMs)) return false;
  }
}

void AdvanceScript() {
  // The phones' names go in as soon as their screen waits, whatever the script says next.
  if (PartyOn() && PartyPump(false) != PartyHanded::Nothing) return;
  // The mouse does nothing at all when it is switched off; its lines still count as input.
  bool mouseOn = HostMouseEnabled();
  while (next < commands.size()) {
    const ScriptCommand& c = commands[next++];
    switch (c.op) {
      case ScriptOp::Snap: Snap(c); break;
      case ScriptOp::Wait:
        HostAdvanceVirtual(c.milliseconds);
        if (HostEndRequested()) return;   // the caller ends the run
        break;
      case ScriptOp::Phone:
        if (!AwaitPhone(c)) --next;
        return;
      default:
        if (mouseOn || c.op == ScriptOp::Key || c.op == ScriptOp::Type || c.op == ScriptOp::NumLock) Input(c);
        return;
    }
  }
  if (PartyOn() && PlayOnWithPhones()) return;
  std::fprintf(stderr, "input script ended\n");
  Halt(3);
}

uint64_t Milliseconds() { return virtualMs; }

uint64_t TimeOfDay() {
  uint64_t ms = startOfDay + virtualMs;
  // Every read moves the virtual clock on, so a loop waiting for it to change ends.
  HostAdvanceVirtual(1);
  return ms;
}

void Nothing() {}
void NoWarp(int, int) {}

}   // namespace

const HostBackend HeadlessBackend = {
    "headless", "none",       Start,     FillKeyboard, AdvanceScript, HostAdvanceVirtual,
    Nothing,    Milliseconds, TimeOfDay, NoWarp,       Nothing,
};

uint64_t HostVirtualMilliseconds() { return virtualMs; }

void HostAdvanceVirtual(unsigned milliseconds) {
  // A recording renders the time as it passes: a long wait goes a slice at a time, so a
  // signal that asks the run to end is heeded at once, not after a day of sound. Time
  // stops where it was heeded, and the recording with it.
  while (milliseconds > 0) {
    unsigned step = milliseconds < VirtualSliceMs ? milliseconds : VirtualSliceMs;
    virtualMs += step;
    milliseconds -= step;
    AudioAdvanceTo(virtualMs);
    if (HostEndRequested()) return;
  }
}

bool HeadlessLoadScript(const std::string& text, std::string& error) {
  next = 0;
  numLock = false;
  typed.clear();
  return ScriptParse(text, commands, error);
}

void HeadlessSetSnapshotFolder(const std::string& folder) { snapshotFolder = folder; }
