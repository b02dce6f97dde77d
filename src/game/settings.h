// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's vocabulary and shared state: categories, piece colours,
// the game's options and the four players.
#pragma once
#include <cstdint>
#include "base/savedarea.h"
#include "base/text.h"
#include "game/boardlayout.h"

namespace game {

using PieceColour = uint8_t;   // 1 Red, 2 Blue, 3 Yellow, 4 Green, 5 Violet
constexpr int CategoryCount = 10;
// ColourCount, MaxPlayers and the piece colours' screen colours are the board's
// (game/boardlayout.h).

struct GameSettingsRecord {
  bool trueFalseQuestions = false;
  bool speakerEffects = false;
  uint8_t playerCount = 0;
  base::Text<255> playerNames[MaxPlayers + 1];   // players 1-4
  uint8_t categories[ColourCount + 1] = {};      // indexed by PieceColour 1-5
};

struct PlayerStateRecord {
  uint8_t position = 0;                // square 1-22
  bool pieces[ColourCount + 1] = {};   // indexed by PieceColour 1-5
  base::SavedArea background;          // the 31x31 block under the token
};

extern GameSettingsRecord GameSettings;
extern PlayerStateRecord PlayerState[MaxPlayers + 1];     // players 1-4
extern base::Text<20> CategoryNames[CategoryCount + 1];   // categories 1-10
extern uint8_t CurrentPlayer;
extern uint8_t DieValue;
extern PieceColour LandingColour;

// The defaults of the question type, the speaker effects, the number of players and the
// names, into a record.
void SetDefaultOptions(GameSettingsRecord& settings);
void ResetPieces();
void LoadCategoryNames();
void ResetCategories();
void AwardPiece(PieceColour colour);
bool HasAllPieces(int player);

}   // namespace game
