// SPDX-License-Identifier: GPL-2.0-or-later
// The input-script reader on any text: it reads every line or names the first it cannot
// read, and what it reads stays within the screen and the keyboard's codes.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/script.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!ScriptParse(text, commands, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  if (!error.empty()) std::abort();
  for (const ScriptCommand& c : commands) {
    if (c.op == ScriptOp::Move || c.op == ScriptOp::Click)
      if (c.x < 0 || c.x >= ScreenWidth || c.y < 0 || c.y >= ScreenHeight) std::abort();
    if (c.op == ScriptOp::Key && c.key.keypad != KeypadKey::None) {
      uint8_t character, scan;
      KeypadCodes(c.key.keypad, false, character, scan);
      KeypadCodes(c.key.keypad, true, character, scan);
    }
  }
  return 0;
}
