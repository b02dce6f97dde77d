// The board game as the main menu calls it, and its turn loop.
#pragma once
#include <cstdint>

enum class BoardCommand { Roll, SetUp, Instructions, New, Quit };

void PlayBoardGame();
BoardCommand BoardScreen();
void CheckWinner(bool& won, bool& quit);
void NewGame();

// The board game's letters of the command line, applied over the defaults.
void ApplyCommandLineLetters();
// What a key or a left click (code -1) at screen (x, y) asks of the board screen;
// accepted is false when the board screen ignores it.
BoardCommand BoardCommandFor(int16_t code, int16_t x, int16_t y, bool& accepted);
