// SPDX-License-Identifier: GPL-2.0-or-later
// Asking and judging a question: the question window over the board, the two answer
// styles and the verdict.
#pragma once
#include <cstdint>

#include "game/boardlayout.h"   // QuestionFrameColour

namespace game {

// Results of Ask.
constexpr uint8_t AnswerWrong = 0, AnswerRight = 1, AnswerQuit = 2,
                  NoQuestion = 3;   // the award lists could not make one; the player rolls again

// The choice values: 1-4 a numbered choice (1 True, 2 False), 9 Quit, 0 not accepted.
constexpr int ChoiceQuit = 9;

void Ask(int category, uint8_t& result);
// The question screen, in the order Ask draws it: the window with the player and the
// category (question viewport), the composed question's two lines in it, then in the
// board panel the choices with their boxes and the prompt. A true/false question shows
// one choice, the one of that number.
void DrawQuestionWindow();
void DrawQuestionText();
void DrawMultipleChoices();
void DrawTrueFalseChoice(int shown);
void AskMultipleChoice();
void AskTrueFalse();

// What a key or a left click (code -1) at screen (x, y) chooses on the two answer screens.
int MultipleChoiceInput(int16_t code, int16_t x, int16_t y);
int TrueFalseInput(int16_t code, int16_t x, int16_t y);

// The question window's viewport, wider than the board panel.
constexpr int QuestionLeft = 20, QuestionTop = 140, QuestionRight = 620, QuestionBottom = 396;

}   // namespace game
