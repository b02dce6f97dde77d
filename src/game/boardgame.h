// The board game as the main menu calls it, and its turn loop.
#pragma once

enum class BoardCommand { Roll, SetUp, Instructions, New, Quit };

void PlayBoardGame();
BoardCommand BoardScreen();
void CheckWinner(bool& won, bool& quit);
void NewGame();
