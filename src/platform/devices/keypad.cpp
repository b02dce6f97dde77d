// SPDX-License-Identifier: GPL-2.0-or-later
// The numeric keypad's codes: with Num Lock on its digits and full stop, with it off the
// cursor block; the operator keys send their characters either way.
#include "platform/devices/keypad.h"

#include "platform/keyboard.h"

bool KeypadCodes(KeypadKey key, bool numLock, uint8_t& character, uint8_t& scan) {
  // Num Lock off: the keypad is the cursor block (7 Home, 8 Up, 9 PgUp, ... 0 Ins, . Del).
  static const uint8_t CursorScan[10] = {ScanIns, ScanEnd,   ScanDown, ScanPgDn, ScanLeft,
                                         0,       ScanRight, ScanHome, ScanUp,   ScanPgUp};
  character = 0;
  scan = 0;
  switch (key) {
    case KeypadKey::Plus: character = '+'; return true;
    case KeypadKey::Minus: character = '-'; return true;
    case KeypadKey::Star: character = '*'; return true;
    case KeypadKey::Slash: character = '/'; return true;
    case KeypadKey::Enter: character = 13; return true;
    case KeypadKey::Dot:
      if (numLock) character = '.';
      else scan = ScanDel;
      return true;
    case KeypadKey::None: return false;
    default: break;
  }
  int digit = static_cast<int>(key);
  if (numLock) {
    character = static_cast<uint8_t>('0' + digit);
    return true;
  }
  scan = CursorScan[digit];
  return scan != 0;
}
