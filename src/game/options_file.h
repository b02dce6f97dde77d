// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's options file, "kudora.ini": the number of players, the question type,
// the speaker effects and the four names, as the set-up screen last saved them. Where it
// is kept is the machine's business (platform/options_file.h). Its text:
//
//   ; Ovatium: the board game's options, saved by the set-up screen.
//   [Ovatium]
//   players=2                  0 to 4; 0: the game asks
//   questions=multiple choice  or: true or false
//   speaker=on                 or: off
//   player1=Anna               up to 12 characters; a backslash or a character that is
//   player2=Ben                no printable ASCII is written \\ or \xHH
//   player3=Player 3
//   player4=Player 4
//
// Blank lines and lines starting with ; or # are skipped; an option left out takes its
// default, an unknown one is passed over. A file that holds anything else is ignored
// whole, never half read.
#pragma once
#include <string>

#include "game/settings.h"

namespace game {

enum class OptionsText {
  Ours,      // the options are in settings
  Empty,     // nothing but blank lines: the options stay as they are
  Foreign,   // no [Ovatium] before the first option: no file of ours
  Damaged,   // ours, but a line the game cannot take: problem says which
};
// Reads the text into the four options of settings (the defaults for those it leaves
// out); settings is left as it was unless the result is Ours.
OptionsText ReadOptionsText(const std::string& text, GameSettingsRecord& settings, std::string& problem);
// The file's text for the four options of settings.
std::string OptionsFileText(const GameSettingsRecord& settings);

// At the start of every board game: the defaults of the four options without the file,
// else what the file says.
void ApplyDefaultSettings();

// The load step at the start of a board game with the file present: the options from
// it, or, for a file that is empty, not ours or damaged, the options as they are (the
// latter two said once a run, on standard error).
void LoadSettingsFile(const std::string& text);
// The file is there but could not be read as one (a folder, too large): said once a run.
void RefusedSettingsFile(const std::string& reason);
// The options into the file, as the set-up screen leaves; a file that cannot be written
// is said once a run.
void SaveSettingsFile();

}   // namespace game
