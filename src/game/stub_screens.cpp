// Stand-ins until the set-up screen, the chooser and the help pages are written.
#include "game/chooser.h"
#include "game/help.h"
#include "game/setup.h"
void SetUpScreen() {}
void RandomCategories() {}
void ChooseCategory(PieceColour) {}
void ShowHelpPages() {}
