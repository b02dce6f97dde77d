// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's options file, "kudora.ini", kept between runs where the machine keeps
// it: in the folder OVATIUM_OPTIONS names; else in the current folder; where that cannot
// be written, in the user's configuration folder ($XDG_CONFIG_HOME/ovatium, by default
// ~/.config/ovatium). The web page keeps it in the browser's storage. What the file holds
// is the game's business (game/options_file.h); here it is only read and written whole.
#pragma once
#include <cstddef>
#include <string>

enum class OptionsRead {
  Absent,    // no file: the board game starts from its defaults
  Read,      // text holds the whole file
  Refused,   // something is there but it is no file of at most the limit (reason says why)
};
OptionsRead ReadOptionsFile(size_t limit, std::string& text, std::string& reason);

enum class OptionsWrite {
  Written,
  Skipped,   // a headless run makes no file where none was: a check leaves nothing behind
  Failed,    // reason says why
};
// Puts text in the file's place whole: the old file stays as it was until the new one is
// complete. A headless run writes only a file that is there, or into OVATIUM_OPTIONS.
OptionsWrite WriteOptionsFile(const std::string& text, std::string& reason);

// Where the file is kept, for a message: its path, or "the browser's storage".
std::string OptionsFilePlace();

// One line about the file on standard error; the game plays on.
void OptionsFileNote(const std::string& line);
