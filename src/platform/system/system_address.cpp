// SPDX-License-Identifier: GPL-2.0-or-later
// What one of the machine's network addresses is, judged by its bytes alike on every
// system: each system's list of them (system_posix.cpp, system_windows.cpp) comes here.
#include "platform/system/system.h"

#include <algorithm>

SystemAddress SystemAddressOf(bool six, const unsigned char* bytes, const char* text) {
  SystemAddress address;
  address.text = text;
  address.six = six;
  if (six) {
    static const unsigned char Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    address.loopback = std::equal(bytes, bytes + 16, Loopback);
    address.linkLocal = bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80;   // fe80::/10
  } else {
    address.loopback = bytes[0] == 127;
    address.linkLocal = bytes[0] == 169 && bytes[1] == 254;
  }
  return address;
}
