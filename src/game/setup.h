// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up screen of the board game.
#pragma once

void SetUpScreen();
void RandomCategories();
