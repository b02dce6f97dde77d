// The board game's help pages.
#pragma once

void ShowHelpPages();
