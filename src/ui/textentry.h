// Typing a line of text in graphics mode.
#pragma once
#include <cstdint>
#include <string>

void WriteAt(int x, int y, const std::string& text, int background);
void WriteText(const std::string& text, int background);
void WriteChar(char character, int background);
void EditLine(std::string& text, int x, int y, int background, uint16_t limit);
