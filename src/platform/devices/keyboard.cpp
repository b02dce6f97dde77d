// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer: 15 keys, each a character or, for a key that has none, its
// scan code; ReadKey hands the latter out as 0 and then the scan code.
#include "platform/keyboard.h"

#include <deque>

#include "platform/devices/host_services.h"

namespace {

struct Key {
  uint8_t character, scan;
};

// As many as the PC's buffer held: a held key runs on for no more than these after it
// is let go. A script's keys wait in the headless host and come in as there is room.
std::deque<Key> buffer;
int pendingScan = -1;   // ReadKey gave the 0 of an extended key: its scan code comes next

bool Empty() { return buffer.empty() && pendingScan < 0; }

}   // namespace

bool KeyPressed() {
  HostPump();
  if (Empty()) HostIdle(HostPoll::Key);
  if (Empty()) return false;
  HostInputFound();
  return true;
}

uint8_t ReadKey() {
  HostPump();
  while (Empty()) HostIdle(HostPoll::Key);
  if (pendingScan >= 0) {
    uint8_t scan = static_cast<uint8_t>(pendingScan);
    pendingScan = -1;
    return scan;
  }
  Key k = buffer.front();
  buffer.pop_front();
  if (!k.character) pendingScan = k.scan;
  return k.character;
}

bool KeyboardPush(uint8_t character, uint8_t scanCode, bool repeat) {
  if (buffer.size() >= KeyboardCapacity || (repeat && !buffer.empty())) return false;
  buffer.push_back({character, character ? uint8_t(0) : scanCode});
  return true;
}

void KeyboardClear() {
  buffer.clear();
  pendingScan = -1;
}
