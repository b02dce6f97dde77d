// The set-up screen of the board game.
#pragma once

void SetUpScreen();
void RandomCategories();
