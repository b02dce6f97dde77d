// Stand-in until the board game is written: returns to the menu at once.
#include "game/boardgame.h"
#include "game/settings.h"
GameSettingsRecord GameSettings;
PlayerStateRecord PlayerState[MaxPlayers + 1];
Text<20> CategoryNames[CategoryCount + 1];
uint8_t CurrentPlayer;
uint8_t DieValue;
PieceColour LandingColour;
void PlayBoardGame() {}
BoardCommand BoardScreen() { return BoardCommand::Quit; }
void CheckWinner(bool& won, bool&) { won = false; }
void NewGame() {}
void ApplyDefaultSettings() {}
void ResetPieces() {}
void LoadCategoryNames() {}
void ResetCategories() {}
void AwardPiece(PieceColour) {}
bool HasAllPieces(int) { return false; }
