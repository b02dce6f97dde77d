// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the category a piece colour stands for.
#pragma once
#include "game/settings.h"

namespace game {

void ChooseCategory(PieceColour colour);

}   // namespace game
