// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up screen of the board game.
#pragma once

namespace game {

void SetUpScreen();
void RandomCategories();

}   // namespace game
