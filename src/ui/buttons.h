// SPDX-License-Identifier: GPL-2.0-or-later
// Bevelled push buttons in three sizes: 60x25, the 30x25 letter box, the 40x18 small button.
#pragma once
#include <cstdint>
#include <string>

namespace ui {

void DrawButton(int16_t x, int16_t y, const std::string& label, bool underline);
void PressButton(int16_t x, int16_t y, const std::string& label, bool underline);
void DrawLetterBox(int16_t x, int16_t y, const std::string& label, bool underline);
void PressLetterBox(int16_t x, int16_t y, const std::string& label, bool underline);
void DrawSmallButton(int16_t x, int16_t y, const std::string& label, bool underline);
void PressSmallButton(int16_t x, int16_t y, const std::string& label, bool underline);

}   // namespace ui
