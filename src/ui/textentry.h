// SPDX-License-Identifier: GPL-2.0-or-later
// Typing a line of text in graphics mode.
#pragma once
#include <climits>
#include <cstdint>
#include <string>

namespace ui {

void WriteAt(int x, int y, const std::string& text, int background);
void WriteText(const std::string& text, int background);
void WriteChar(char character, int background);
// Edits from (x, y) until Enter. The line stays within the field from left to right:
// a line that would pass right moves left to end there, and one wider than the whole
// field shows its end. Without a field the line simply grows to the right.
void EditLine(std::string& text, int x, int y, int background, uint16_t limit, int left = INT_MIN,
              int right = INT_MAX);

}   // namespace ui
