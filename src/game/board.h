// SPDX-License-Identifier: GPL-2.0-or-later
// The board: the ring of squares in the board picture, the players' tokens on it,
// the die and the centre panel with categories, names and score tokens.
#pragma once
#include <cstdint>

#include "game/boardlayout.h"

namespace game {

struct BoardSquare {
  TokenPlace places[5];   // players 1-4; element 0 is not used
  uint8_t colour;         // 1-5 a piece colour, 6 chosen at random on landing, 0 no question
};

extern BoardSquare BoardSquares[SquareCount + 1];   // squares 1-22

// The centre panel (PanelLeft ... PanelBottom) as the viewport, or the whole screen.
void SetPanelViewport(bool clip);
void SetScreenViewport();

void PrepareBoard();
void SaveTokenBackgrounds();
void EraseTokens();
void DrawToken(int player);
void DrawTokens();   // each playing player's
void MoveToken(int player, int steps);
int RollDie();
void DrawDie(int value);
void DrawScorePanel();
// A new game on the board: every token back on the first square, no pieces, player 1.
void NewGame();

}   // namespace game
