// SPDX-License-Identifier: GPL-2.0-or-later
// The board game as the main menu calls it, and its turn loop.
#pragma once
#include <cstdint>

namespace game {

enum class BoardCommand { Roll, SetUp, Instructions, New, Quit };

void PlayBoardGame();
BoardCommand BoardScreen();
// What the board screen shows in the centre panel: the scores, the five command buttons
// and the prompt.
void DrawBoardScreen();
void CheckWinner(bool& won, bool& quit);

// The board game's letters of the command line, applied over the defaults.
void ApplyCommandLineLetters();
// The colour a token landing on the square asks about: 6 becomes a random piece colour.
uint8_t LandingColourOf(int square);
// A turn after its question (result as Ask gives it, for the colour in LandingColour):
// the piece, the next player or the quit flag, then the check for a winner.
void ActOnAnswer(uint8_t result, bool& quit);
// What a key or a left click (code -1) at screen (x, y) asks of the board screen;
// accepted is false when the board screen ignores it.
BoardCommand BoardCommandFor(int16_t code, int16_t x, int16_t y, bool& accepted);

}   // namespace game
