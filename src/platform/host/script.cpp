// SPDX-License-Identifier: GPL-2.0-or-later
// Parsing of the headless input script.
#include "platform/host/script.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

// Turns the text of an input script into a list of commands. ScriptParse cuts the text into lines,
// passes over blank and comment lines, and hands each remaining one to ParseLine, which splits it
// into words, chooses the command by the first word whatever its case, and checks and stores the
// arguments. Key names go through ScriptKeyFromName, which looks in the two tables below before
// working out F1 to F10. The first line that cannot be read ends the parse with its number and
// reason.
struct NamedKey {
  const char* name;
  uint8_t character;
  uint8_t scan;
};

// Each row gives either a character or a scan code and leaves the other 0. F11 and F12 need rows
// because the calculation in ScriptKeyFromName stops at F10.
const NamedKey NamedKeys[] = {
    {"Enter", 13, 0},        {"Backspace", 8, 0},   {"Esc", 27, 0},        {"Space", 32, 0},
    {"Tab", 9, 0},           {"Up", 0, ScanUp},     {"Down", 0, ScanDown}, {"Left", 0, ScanLeft},
    {"Right", 0, ScanRight}, {"Home", 0, ScanHome}, {"End", 0, ScanEnd},   {"PgUp", 0, ScanPgUp},
    {"PgDn", 0, ScanPgDn},   {"Ins", 0, ScanIns},   {"Del", 0, ScanDel},   {"F11", 0, ScanF11},
    {"F12", 0, ScanF12},
};

struct NamedKeypad {
  const char* name;
  KeypadKey key;
};

const NamedKeypad KeypadNames[] = {
    {"KP0", KeypadKey::K0},        {"KP1", KeypadKey::K1},   {"KP2", KeypadKey::K2},
    {"KP3", KeypadKey::K3},        {"KP4", KeypadKey::K4},   {"KP5", KeypadKey::K5},
    {"KP6", KeypadKey::K6},        {"KP7", KeypadKey::K7},   {"KP8", KeypadKey::K8},
    {"KP9", KeypadKey::K9},        {"KP.", KeypadKey::Dot},  {"KP+", KeypadKey::Plus},
    {"KP-", KeypadKey::Minus},     {"KP*", KeypadKey::Star}, {"KP/", KeypadKey::Slash},
    {"KPEnter", KeypadKey::Enter},
};

// The blanks between words: every space character, as the words themselves are split, so
// that a line of vertical tabs or form feeds is blank too and never a command of no words.
const char* const Blanks = " \t\v\f\r";

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // Blanks at the end of the line leave i equal to start, so no empty word is stored; ParseLine
    // relies on this when it reads the first character of a word.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool Number(const std::string& s, unsigned limit, unsigned& value) {
  // Nine digits make at most 999999999, which fits a 32-bit unsigned, so the sum below cannot
  // wrap. Longer input is refused even when it is only leading zeros.
  if (s.empty() || s.size() > 9) return false;
  unsigned v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > limit) return false;
  // Written only on success: a refused number leaves the caller's value as it was.
  value = v;
  return true;
}

bool Button(const std::string& s, int& button) {
  if (strcasecmp(s.c_str(), "left") == 0) {
    button = 0;
  } else if (strcasecmp(s.c_str(), "right") == 0) {
    button = 1;
  } else {
    return false;
  }
  return true;
}

// Reads one line into cmd; false with a reason when it cannot.
bool ParseLine(const std::string& raw, ScriptCommand& cmd, std::string& reason) {
  std::vector<std::string> w = Words(raw);
  // There is a first word because ScriptParse passes over blank lines. The reference outlives the
  // resize below, which only shortens the list and keeps at least this word.
  const std::string& verb = w[0];
  auto is = [&](const char* name) { return strcasecmp(verb.c_str(), name) == 0; };

  if (is("type")) {
    // The rest of the line, verbatim, after the one blank that follows the word.
    size_t at = raw.find_first_not_of(Blanks);
    // Steps over the four letters of the word, then over one blank. With "type  hi" at goes from 0
    // to 4 to 5, and the text is " hi", its second blank kept. This is done before comments are
    // cut, so a '#' is typed too.
    at += 4;
    if (at < raw.size()) ++at;
    cmd.op = ScriptOp::Type;
    cmd.text = at < raw.size() ? raw.substr(at) : "";
    if (cmd.text.empty()) {
      reason = "type needs the text to type";
      return false;
    }
    return true;
  }

  // Anything from a word beginning with '#' on is a comment (but `key #` is the key).
  size_t firstArg = is("key") ? 2 : 1;
  // "click 10 20 # aim" has five words; the cut at index 3 leaves three, so two arguments.
  for (size_t i = firstArg; i < w.size(); ++i) {
    if (w[i][0] == '#') {
      w.resize(i);
      break;
    }
  }
  size_t args = w.size() - 1;

  if (is("move") || is("click")) {
    cmd.op = is("move") ? ScriptOp::Move : ScriptOp::Click;
    size_t most = cmd.op == ScriptOp::Click ? 3 : 2;
    if (args < 2 || args > most) {
      reason = cmd.op == ScriptOp::Click ? "click needs X Y [left|right]" : "move needs X Y";
      return false;
    }
    unsigned x, y;
    if (!Number(w[1], ScreenWidth - 1, x) || !Number(w[2], ScreenHeight - 1, y)) {
      reason = "the position must be X 0-639 and Y 0-479";
      return false;
    }
    cmd.x = static_cast<int>(x);
    cmd.y = static_cast<int>(y);
    // Only click can get here with three arguments. Without a third, cmd.button keeps its default
    // 0, the left one.
    if (args == 3 && !Button(w[3], cmd.button)) {
      reason = "the button must be left or right, not '" + w[3] + "'";
      return false;
    }
    return true;
  }
  if (is("press") || is("release")) {
    cmd.op = is("press") ? ScriptOp::Press : ScriptOp::Release;
    if (args > 1 || (args == 1 && !Button(w[1], cmd.button))) {
      reason = std::string(is("press") ? "press" : "release") + " takes left or right";
      return false;
    }
    return true;
  }
  if (is("key")) {
    cmd.op = ScriptOp::Key;
    if (args != 1) {
      reason = "key needs one key: a character or a key name";
      return false;
    }
    if (!ScriptKeyFromName(w[1], cmd.key)) {
      reason = "unknown key '" + w[1] + "'";
      return false;
    }
    return true;
  }
  if (is("numlock")) {
    cmd.op = ScriptOp::NumLock;
    if (args != 1 || (strcasecmp(w[1].c_str(), "on") != 0 && strcasecmp(w[1].c_str(), "off") != 0)) {
      reason = "numlock takes on or off";
      return false;
    }
    cmd.on = strcasecmp(w[1].c_str(), "on") == 0;
    return true;
  }
  if (is("wait")) {
    cmd.op = ScriptOp::Wait;
    // 86400000 is 24 * 60 * 60 * 1000, and its eight digits are within what Number accepts.
    if (args != 1 || !Number(w[1], 86400000u, cmd.milliseconds)) {
      reason = "wait needs a number of milliseconds (at most a day)";
      return false;
    }
    return true;
  }
  if (is("phone")) {
    cmd.op = ScriptOp::Phone;
    if (args != 0) {
      reason = "phone takes nothing";
      return false;
    }
    return true;
  }
  if (is("snap")) {
    cmd.op = ScriptOp::Snap;
    if (args != 1) {
      reason = "snap needs one file name";
      return false;
    }
    // Pictures go into the snapshot folder and nowhere else. A control character (a NUL
    // above all, which would end the name early) makes a name no one could type or see.
    bool control = std::any_of(w[1].begin(), w[1].end(),
                               [](char ch) { return static_cast<unsigned char>(ch) < 32 || ch == 127; });
    if (control || w[1].find('/') != std::string::npos || w[1].find('\\') != std::string::npos ||
        w[1].find("..") != std::string::npos) {
      reason = "snap takes a plain file name, without '/', '\\', '..' or control characters";
      return false;
    }
    cmd.text = w[1];
    return true;
  }
  reason = "unknown command '" + verb + "'";
  return false;
}

}   // namespace

bool ScriptKeyFromName(const std::string& name, ScriptKey& key) {
  key = ScriptKey();
  // Comes before the tables, so "5" is the character and the keypad's key has to be written KP5.
  if (name.size() == 1) {
    key.character = static_cast<uint8_t>(name[0]);
    return true;
  }
  for (const auto& k : NamedKeys) {
    if (strcasecmp(name.c_str(), k.name) == 0) {
      key.character = k.character;
      key.scan = k.scan;
      return true;
    }
  }
  for (const auto& k : KeypadNames) {
    if (strcasecmp(name.c_str(), k.name) == 0) {
      key.keypad = k.key;
      return true;
    }
  }
  // F1 to F10 have consecutive scan codes.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    unsigned n;
    // "F10" gives n = 10 and so ScanF1 + 9; "F05" is refused for its leading zero, and "F11" was
    // found in the table already.
    if (Number(name.substr(1), 10, n) && n >= 1 && name[1] != '0') {
      key.scan = static_cast<uint8_t>(ScanF1 + n - 1);
      return true;
    }
  }
  return false;
}

// Decided by exclusion: a new op counts as input unless it is named here.
bool ScriptIsInput(ScriptOp op) { return op != ScriptOp::Wait && op != ScriptOp::Snap; }

// On failure commands still holds the lines read before the bad one; on success error is left
// untouched.
bool ScriptParse(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are passed over, so the number matches the line in
    // the script.
    ++lineNumber;
    // Drops the carriage return of a CR LF line ending, which type would otherwise take as part of
    // its text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(Blanks);
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptCommand cmd;
    cmd.line = lineNumber;
    std::string reason;
    if (!ParseLine(line, cmd, reason)) {
      error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    commands.push_back(cmd);
  }
  return true;
}
