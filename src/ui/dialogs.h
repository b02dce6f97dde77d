// Small modal dialog boxes drawn over the current screen.
#pragma once
#include <cstdint>
#include <string>

void DrawDialogFrame(int16_t x, int16_t y, int16_t height, int colour);
bool YesNoDialog(int16_t x, int16_t y, const std::string& message);
void OkDialog(int16_t x, int16_t y);
void AnswerDialog(bool right, const std::string& line1, const std::string& line2);
int16_t PlayerCountDialog(int16_t x, int16_t y, const std::string& message);
void TextPromptDialog(int16_t x, int16_t y, const std::string& message, std::string& text);
void PlayerNameDialog(int n);
