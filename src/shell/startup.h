// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up, the main menu and the farewell: the program's spine.
#pragma once
#include <cstdint>
#include <string>

namespace shell {

void StartGraphics();
void ShowKeyboardUsage();
void WaitClickOrKey();
void DrawMenuButton(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption);
void PressMenuButton(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption);
// The menu screen: its picture, the black strip the picture leaves, the four buttons.
// False when the picture cannot be shown.
bool DrawMainMenu();
void MainMenu();
// The whole program after the host is up: start-up, menu, farewell. Ends through Halt.
[[noreturn]] void RunProgram();

}   // namespace shell
