// SPDX-License-Identifier: GPL-2.0-or-later
// Small modal dialog boxes drawn over the current screen.
#pragma once
#include <cstdint>
#include <string>

namespace ui {

void DrawDialogFrame(int16_t x, int16_t y, int16_t height, int colour);
bool YesNoDialog(int16_t x, int16_t y, const std::string& message);
void OkDialog(int16_t x, int16_t y);
// The verdict, with its tune when speakerEffects is on.
void AnswerDialog(bool right, const std::string& line1, const std::string& line2, bool speakerEffects);
int16_t PlayerCountDialog(int16_t x, int16_t y, const std::string& message);
void TextPromptDialog(int16_t x, int16_t y, const std::string& message, std::string& text);
// Player n's name (1 to 4), typed afresh: true with the name; for any other n the box
// comes and goes, no key is read and the name is left as it was.
bool PlayerNameDialog(int n, std::string& name);

}   // namespace ui
