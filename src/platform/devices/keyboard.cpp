// The BIOS keyboard buffer: characters, and 0 followed by a scan code for keys
// that have no character.
#include "platform/keyboard.h"

#include <deque>

#include "platform/host/services.h"

namespace {

// Bytes as ReadKey hands them out. Larger than the BIOS's 15 keys so that a
// script's `type` line always fits.
std::deque<uint8_t> buffer;
constexpr size_t Capacity = 512;

}  // namespace

bool KeyPressed() {
  HostPump();
  if (buffer.empty()) HostIdle(HostPoll::Key);
  if (buffer.empty()) return false;
  HostInputFound();
  return true;
}

uint8_t ReadKey() {
  HostPump();
  while (buffer.empty()) HostIdle(HostPoll::Key);
  uint8_t c = buffer.front();
  buffer.pop_front();
  return c;
}

void KeyboardPush(uint8_t character, uint8_t scanCode) {
  size_t need = character ? 1 : 2;
  if (buffer.size() + need > Capacity) return;   // a full buffer drops the key, as the BIOS does
  if (character) {
    buffer.push_back(character);
  } else {
    buffer.push_back(0);
    buffer.push_back(scanCode);
  }
}

void KeyboardClear() { buffer.clear(); }
