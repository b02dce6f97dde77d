// SPDX-License-Identifier: GPL-2.0-or-later
// The headless input script: one command a line (the table of commands is in
// docs/architecture.md). Parsed whole before the program starts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/keypad.h"

// Phone: the next action of a party's phone (party mode), waited for in real time.
enum class ScriptOp { Move, Click, Press, Release, Key, NumLock, Type, Wait, Snap, Phone };

struct ScriptKey {
  KeypadKey keypad = KeypadKey::None;
  uint8_t character = 0;   // 0: an extended key, given by scan
  uint8_t scan = 0;
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Move;
  int line = 0;
  int x = 0, y = 0;
  int button = 0;    // 0 left, 1 right
  bool on = false;   // numlock
  ScriptKey key;
  std::string text;   // type: the characters; snap: the file name
  unsigned milliseconds = 0;
};

// Parses the whole script; on the first line it cannot read, false and
// error = "line N: reason".
bool ScriptParse(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);
// move, click, press, release, key, type, numlock and phone hand the program input.
bool ScriptIsInput(ScriptOp op);
// A key name as a script writes it: one character, or Enter, Esc, F1, KP7, ...
bool ScriptKeyFromName(const std::string& name, ScriptKey& key);
