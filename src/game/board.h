// SPDX-License-Identifier: GPL-2.0-or-later
// The board: the ring of squares in the board picture, the players' tokens on it,
// the die and the centre panel with categories, names and score tokens.
#pragma once
#include <cstdint>

namespace game {

constexpr int SquareCount = 22;

struct TokenPlace {
  int16_t x, y;
};

struct BoardSquare {
  TokenPlace places[5];   // players 1-4; element 0 is not used
  uint8_t colour;         // 1-5 a piece colour, 6 chosen at random on landing, 0 no question
};

extern BoardSquare BoardSquares[SquareCount + 1];   // squares 1-22

// The centre panel, where the turn loop and the question screens draw.
constexpr int PanelLeft = 93, PanelTop = 140, PanelRight = 548, PanelBottom = 396;
void SetPanelViewport(bool clip);
void SetScreenViewport();

// Token fill colour of each player (element 0 unused).
constexpr int TokenColour[5] = {0, 4, 1, 2, 5};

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
