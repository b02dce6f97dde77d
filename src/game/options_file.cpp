// SPDX-License-Identifier: GPL-2.0-or-later
// The options file's text (options_file.h), read and written.
#include "game/options_file.h"

#include <cstdio>

#include "platform/options_file.h"

namespace game {

namespace {

// Turns the board game's options into key=value text and back, and decides what a game starts
// with. ApplyDefaultSettings asks the platform layer for the file and branches: text goes through
// LoadSettingsFile to ReadOptionsText, a refusal is only reported, and absence gives the defaults.
// SaveSettingsFile goes the other way, through OptionsFileText. Parsing fills a copy of the
// settings and commits it at the end, so a bad line cannot leave GameSettings half changed. Reader
// and writer share the header and the question type words below, and Escape and Unescape must stay
// inverses.
constexpr size_t NameLimit = 12;   // what the name dialog takes
constexpr const char* Header = "[Ovatium]";
// The reader compares these two with lowercased values, so they must stay lowercase themselves.
constexpr const char* TrueFalse = "true or false";
constexpr const char* MultipleChoice = "multiple choice";

// Kept for the whole run and never reset. Reading and writing have separate flags, so a reported
// read problem does not silence a later write failure.
bool saidReading = false, saidWriting = false;

// Larger than any file of ours by far; more is no options file.
constexpr size_t OptionsFileLimit = 4096;

std::string Trimmed(const std::string& s) {
  // For "  a b " from is 2 and to is 4, which gives the three characters "a b". A string of blanks
  // has no such positions and is answered before the subtraction.
  size_t from = s.find_first_not_of(" \t"), to = s.find_last_not_of(" \t");
  return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting bit 0x20 folds A-F onto a-f, so one range test serves both cases.
  c = char(c | 0x20);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A name as the file writes it; false with the reason when it is too long or holds a
// backslash that starts no \\ or \xHH.
bool Unescape(const std::string& value, std::string& name, std::string& reason) {
  name.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\') {
      if (i + 1 < value.size() && value[i + 1] == '\\') {
        ++i;
      } else if (i + 3 < value.size() && value[i + 1] == 'x' && HexDigit(value[i + 2]) >= 0 &&
                 HexDigit(value[i + 3]) >= 0) {
        // \x41 gives 4 * 16 + 1 = 65, the letter A. The index moves by 3 here and the loop adds
        // the fourth step.
        c = char(HexDigit(value[i + 2]) * 16 + HexDigit(value[i + 3]));
        i += 3;
      } else {
        reason = "holds a backslash that is not \\\\ or \\xHH";
        return false;
      }
    }
    // Tested after decoding, so \xE9 counts as one character, and a thirteenth character is
    // refused before it is stored.
    if (name.size() == NameLimit) {
      reason = "is longer than " + std::to_string(NameLimit) + " characters";
      return false;
    }
    name.push_back(c);
  }
  return true;
}

std::string Escape(const std::string& name) {
  std::string out;
  // Unsigned, because a plain char may be negative from 128 up and would then print as more than
  // two hex digits.
  for (unsigned char c : name) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c < 127) {
      out.push_back(char(c));
    } else {
      // Backslash, x, two digits and the closing zero fill exactly five bytes.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
      out += hex;
    }
  }
  return out;
}

}   // namespace

OptionsText ReadOptionsText(const std::string& text, GameSettingsRecord& settings, std::string& problem) {
  // The copy carries over whatever else the record holds; the defaults then cover each option the
  // file leaves out.
  GameSettingsRecord read = settings;
  SetDefaultOptions(read);

  bool headed = false, anything = false;
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a newline still counts; at then lands past the end and stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(number) + ": ";
    for (unsigned char c : line) {
      // Comment lines are checked too. The bytes refused here, and the tab, are ones Escape writes
      // as \xHH, so saved names pass.
      if ((c < 32 && c != '\t') || c >= 127) {
        problem = where + "a character that is no text";
        return headed ? OptionsText::Damaged : OptionsText::Foreign;
      }
    }
    const std::string bare = Trimmed(line);
    if (bare.empty() || bare[0] == ';' || bare[0] == '#') continue;
    // Set only after the skip, so a file of nothing but comments still counts as Empty.
    anything = true;
    if (!headed) {
      if (Lower(bare) != Lower(Header)) {
        problem = std::string("not Ovatium's options (no ") + Header + " first)";
        return OptionsText::Foreign;
      }
      headed = true;
      continue;
    }
    // The first = splits the line, so a name may contain more of them. A second section header has
    // none and makes the file Damaged.
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      problem = where + "no option=value";
      return OptionsText::Damaged;
    }
    const std::string key = Lower(Trimmed(line.substr(0, equals)));
    // Names are taken from this untrimmed text, so their case and their leading and trailing
    // spaces survive.
    const std::string raw = line.substr(equals + 1);
    const std::string value = Lower(Trimmed(raw));
    if (key == "players") {
      // The length test comes first, so an empty value never reaches value[0]; "02" and "5" both
      // fail.
      if (value.size() != 1 || value[0] < '0' || value[0] > '4') {
        problem = where + "players must be 0 to 4";
        return OptionsText::Damaged;
      }
      read.playerCount = uint8_t(value[0] - '0');
    } else if (key == "questions") {
      if (value != TrueFalse && value != MultipleChoice) {
        problem = where + "questions must be \"" + MultipleChoice + "\" or \"" + TrueFalse + "\"";
        return OptionsText::Damaged;
      }
      read.trueFalseQuestions = value == TrueFalse;
    } else if (key == "speaker") {
      if (value != "on" && value != "off") {
        problem = where + "speaker must be on or off";
        return OptionsText::Damaged;
      }
      read.speakerEffects = value == "on";
    } else if (key.size() == 7 && key.compare(0, 6, "player") == 0 && key[6] >= '1' && key[6] <= '4') {
      std::string name, reason;
      if (!Unescape(raw, name, reason)) {
        problem = where + key + "'s name " + reason;
        return OptionsText::Damaged;
      }
      // The key's last digit is the index: player3 sets element 3. If an option appears twice, the
      // later line wins.
      read.playerNames[key[6] - '0'] = name;
    }
    // Any other option is passed over: a later version's, read by this one.
  }
  // A file with just the header gets past both tests and is Ours, which sets all four options to
  // their defaults.
  if (!anything) return OptionsText::Empty;
  if (!headed) {
    problem = std::string("not Ovatium's options (no ") + Header + ")";
    return OptionsText::Foreign;
  }
  settings = read;
  return OptionsText::Ours;
}

std::string OptionsFileText(const GameSettingsRecord& settings) {
  std::string text = "; Ovatium: the board game's options, saved by the set-up screen.\n";
  text += std::string(Header) + "\n";
  text += "players=" + std::to_string(settings.playerCount) + "\n";
  text += std::string("questions=") + (settings.trueFalseQuestions ? TrueFalse : MultipleChoice) + "\n";
  text += std::string("speaker=") + (settings.speakerEffects ? "on" : "off") + "\n";
  for (int p = 1; p <= MaxPlayers; ++p)
    text += "player" + std::to_string(p) + "=" + Escape(settings.playerNames[p].str()) + "\n";
  return text;
}

// Without the options file, every board game starts from the defaults. With it, they are
// skipped and the options come from the file; a file that holds none of ours (empty, not
// ours, damaged, no file at all) leaves them as the previous board game of the run did.
void ApplyDefaultSettings() {
  std::string text, reason;
  switch (ReadOptionsFile(OptionsFileLimit, text, reason)) {
    case OptionsRead::Read: LoadSettingsFile(text); return;
    case OptionsRead::Refused: RefusedSettingsFile(reason); return;
    case OptionsRead::Absent: break;
  }
  // Reached only when the file is absent, as the other two cases return above.
  SetDefaultOptions(GameSettings);
}

// Shares its flag with LoadSettingsFile, so whichever read problem comes first is the only one
// reported in a run.
void RefusedSettingsFile(const std::string& reason) {
  if (!saidReading) OptionsFileNote(OptionsFilePlace() + " " + reason + "; its options are not used");
  saidReading = true;
}

void LoadSettingsFile(const std::string& text) {
  std::string problem;
  // GameSettings can be passed directly because ReadOptionsText assigns it only when the result is
  // Ours.
  switch (ReadOptionsText(text, GameSettings, problem)) {
    case OptionsText::Ours:
    case OptionsText::Empty: return;
    case OptionsText::Foreign:
    case OptionsText::Damaged:
      if (!saidReading) OptionsFileNote(OptionsFilePlace() + ": " + problem + "; its options are not used");
      saidReading = true;
      return;
  }
}

void SaveSettingsFile() {
  std::string reason;
  // Every result other than Failed ends here without a note.
  if (WriteOptionsFile(OptionsFileText(GameSettings), reason) != OptionsWrite::Failed) return;
  if (!saidWriting) OptionsFileNote("cannot write the options file " + OptionsFilePlace() + ": " + reason);
  saidWriting = true;
}

}   // namespace game
