// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's help pages.
#pragma once

namespace game {

void ShowHelpPages();

}   // namespace game
