// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's shared state and the small operations on it.
#include "game/settings.h"

#include <string>

namespace game {

// Holds the board game's state in globals that other code reads and writes directly, and fills in
// its starting values. Loops and checks count from 1, leaving slot 0 unused. AwardPiece sets the
// flags of whichever player CurrentPlayer names, and HasAllPieces reads them back.
GameSettingsRecord GameSettings;
PlayerStateRecord PlayerState[MaxPlayers + 1];
base::Text<20> CategoryNames[CategoryCount + 1];
uint8_t CurrentPlayer;
uint8_t DieValue;
PieceColour LandingColour;

// Leaves the categories alone: ResetCategories sets those, and only in the global GameSettings,
// not in a record passed in.
void SetDefaultOptions(GameSettingsRecord& settings) {
  settings.trueFalseQuestions = false;
  settings.speakerEffects = true;
  settings.playerCount = 0;
  for (int p = 1; p <= MaxPlayers; ++p) settings.playerNames[p] = "Player " + std::to_string(p);
}

// Position and saved background stay as they are.
void ResetPieces() {
  for (int p = 1; p <= MaxPlayers; ++p)
    for (int c = 1; c <= ColourCount; ++c) PlayerState[p].pieces[c] = false;
}

void LoadCategoryNames() {
  static const char* const names[CategoryCount + 1] = {"",
                                                       "Record of the Year",
                                                       "Album of the Year",
                                                       "Song of the Year",
                                                       "Male Vocal",
                                                       "Female Vocal",
                                                       "Video of the Year",
                                                       "Male Video",
                                                       "Female Video",
                                                       "Group Video",
                                                       "New Video"};
  for (int c = 1; c <= CategoryCount; ++c) CategoryNames[c] = names[c];
}

void ResetCategories() {
  // Colour 3 gets category 3, so the five start out different and categories 6 to 10 are
  // unassigned.
  for (int c = 1; c <= ColourCount; ++c) GameSettings.categories[c] = static_cast<uint8_t>(c);
}

void AwardPiece(PieceColour colour) {
  if (colour < 1 || colour > ColourCount) return;
  // CurrentPlayer starts at 0, so an award before it is set is dropped.
  if (CurrentPlayer < 1 || CurrentPlayer > MaxPlayers) return;
  PlayerState[CurrentPlayer].pieces[colour] = true;
}

bool HasAllPieces(int player) {
  if (player < 1 || player > MaxPlayers) return false;
  for (int c = 1; c <= ColourCount; ++c)
    if (!PlayerState[player].pieces[c]) return false;
  return true;
}

}   // namespace game
