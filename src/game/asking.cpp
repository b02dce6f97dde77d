// SPDX-License-Identifier: GPL-2.0-or-later
// Asking a question over the board and judging the answer.
#include "game/asking.h"

#include <string>

#include "base/pointer.h"
#include "base/savedarea.h"
#include "game/board.h"
#include "game/questions.h"
#include "game/random.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/game_events.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"

namespace game {

namespace {

// Ask's state while its answer screen runs.
int choice;        // 1-4, or ChoiceQuit
int rightAnswer;   // true/false: 1 when the shown choice is right, 2 when not
// Where the pointer stood at the last input. These are screen coordinates, whatever viewport is
// current, so the click tests compare them with screen positions and not with the positions the
// buttons are drawn at.
int16_t pointerX, pointerY;
uint8_t answerResult;

const char* const Prompt = "Click a box with the left mouse button";

void SetQuestionViewport() { setviewport(QuestionLeft, QuestionTop, QuestionRight, QuestionBottom, 0); }

void SetQuestionTextStyle() {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  setusercharsize(3, 2, 2, 1);
}

// Drawn twice, a pixel apart, to thicken the strokes.
void OutThick(int x, int y, const std::string& text) {
  outtextxy(x, y, text);
  outtextxy(x + 1, y, text);
}

// Leaves green and the 1:1 character size behind, so callers draw it after their larger text.
void DrawPrompt() {
  setcolor(GREEN);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setusercharsize(1, 1, 1, 1);
  outtextxy(100, 232, Prompt);
}

// Judge turns a key code or a click into a choice, and its 0 means the input counts for nothing,
// so the wait goes on. The pointer is shown only while waiting: the keypad arrow keeps the screen
// under it, and hiding it after a button had been redrawn would put old pixels back over that
// button.
void WaitForChoice(int (*judge)(int16_t, int16_t, int16_t)) {
  GameWaitBegins(GameWait::Question, CurrentPlayer);
  base::Mouse.Show();
  int chosen;
  do {
    int16_t code = base::Mouse.WaitInput(base::LeftButton);
    base::Mouse.GetPosition(pointerX, pointerY);
    chosen = judge(code, pointerX, pointerY);
  } while (chosen == 0);
  base::Mouse.Hide();
  GameWaitEnds();
  choice = chosen;
}

// When the award lists cannot make a question of this category the player is told so
// and rolls again, rather than facing a question with blank or repeated answers.
void ExplainNoQuestion() {
  setcolor(BLACK);
  SetQuestionTextStyle();
  OutThick(12, 30, "The award lists hold no question of this category.");
  OutThick(12, 55, "Click OK and roll again.");
  // The message belongs to the question window, but the button is placed in the panel's viewport,
  // so the switch has to come between them.
  SetPanelViewport(false);
  ui::DrawButton(185, 200, "OK", true);
  DrawPrompt();
  GameWaitBegins(GameWait::Verdict, 2, "The award lists hold no question of this category.");
  base::Mouse.Show();
  for (;;) {
    int16_t code = base::Mouse.WaitInput(base::LeftButton);
    base::Mouse.GetPosition(pointerX, pointerY);
    if (code == 'o' || code == 'O' || code == 13) break;
    // -1 is a button press. The OK box drawn at x 185 of the panel is hit at 278 to 338 on the
    // screen.
    if (code == -1 && 278 <= pointerX && pointerX <= 338 && 336 <= pointerY && pointerY <= 369) break;
  }
  base::Mouse.Hide();
  GameWaitEnds();
  ui::PressButton(185, 200, "OK", true);
}

// The question as the window shows it, with the choices shown (true/false: the one).
void TellQuestion(bool trueFalse, int shown) {
  GameQuestion told;
  told.player = CurrentPlayer;
  told.colour = LandingColour;
  // A colour outside 1 to ColourCount gives category 0, which keeps both tables from being read
  // out of range and leaves the category text unset.
  int category =
      LandingColour >= 1 && LandingColour <= ColourCount ? GameSettings.categories[LandingColour] : 0;
  if (category >= 1 && category <= CategoryCount) told.category = CategoryNames[category].str();
  QuestionLines lines = QuestionDisplayLines();
  told.lines[0] = lines.top.str();
  told.lines[1] = lines.bottom.str();
  told.trueFalse = trueFalse;
  // Question.choices counts from 1 and told.choices from 0. In the multiple choice form shown is
  // not used.
  if (trueFalse) told.choices[0] = Question.choices[shown].str();
  else
    for (int i = 0; i < 4; ++i) told.choices[i] = Question.choices[i + 1].str();
  GameQuestionNews(told);
}

}   // namespace

// Returns 1 to 4, ChoiceQuit, or 0 for input to ignore. The click bands touch one another, so a
// click in the gap between two boxes still counts: x 200 with y 350 is past 195 and within 270,
// which gives 2.
int MultipleChoiceInput(int16_t code, int16_t x, int16_t y) {
  if (code >= '1' && code <= '4') return code - '0';
  if (code == 'q' || code == 'Q') return ChoiceQuit;
  if (code != -1 || y < 336 || y > 369) return 0;
  if (x < 136) return 0;
  if (x <= 195) return 1;
  if (x <= 270) return 2;
  if (x <= 350) return 3;
  if (x <= 420) return 4;
  if (x <= 499) return ChoiceQuit;
  return 0;
}

// Returns 1 for True and 2 for False, the same coding as rightAnswer, so the two can be compared
// directly. The three boxes stand where boxes 2 to 4 of the multiple choice row do, hence the
// similar bands.
int TrueFalseInput(int16_t code, int16_t x, int16_t y) {
  if (code == 't' || code == 'T') return 1;
  if (code == 'f' || code == 'F') return 2;
  if (code == 'q' || code == 'Q') return ChoiceQuit;
  if (code != -1 || y < 336 || y > 369) return 0;
  if (x < 197) return 0;
  if (x <= 270) return 1;
  if (x <= 350) return 2;
  if (x <= 419) return ChoiceQuit;
  return 0;
}

void DrawQuestionWindow() {
  int colour =
      LandingColour >= 1 && LandingColour <= ColourCount ? QuestionFrameColour[LandingColour] : WHITE;
  clearviewport();
  setfillstyle(SOLID_FILL, colour);
  bar(1, 1, 599, 255);
  setfillstyle(SOLID_FILL, WHITE);
  // The white area starts at row 30 and stops four pixels short of the other edges, leaving a
  // coloured title band of 29 rows and a thin frame.
  bar(5, 30, 595, 251);

  setcolor(BLACK);
  settextjustify(RIGHT_TEXT, TOP_TEXT);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  setusercharsize(7, 5, 2, 1);
  // An out-of-range player falls back to 1 so that the name lookup stays inside the array.
  int player = CurrentPlayer >= 1 && CurrentPlayer <= MaxPlayers ? CurrentPlayer : 1;
  outtextxy(580, 4, GameSettings.playerNames[player]);
  outtextxy(580, 3, GameSettings.playerNames[player]);

  settextjustify(LEFT_TEXT, TOP_TEXT);
  int category =
      LandingColour >= 1 && LandingColour <= ColourCount ? GameSettings.categories[LandingColour] : 0;
  if (category >= 1 && category <= CategoryCount) {
    outtextxy(20, 4, CategoryNames[category]);
    outtextxy(20, 3, CategoryNames[category]);
  }
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void DrawQuestionText() {
  SetQuestionTextStyle();
  setcolor(BLACK);
  QuestionLines lines = QuestionDisplayLines();
  for (int x = 12; x <= 13; ++x) {
    outtextxy(x, 30, lines.top);
    outtextxy(x, 55, lines.bottom);
  }
  setcolor(BLUE);
}

// Indexed by box, not by choice: box 0 is choice 1 and box 4 is Quit. Drawing and pressing share
// the table, so a pressed box keeps its label.
const char* const MultipleChoiceBoxes[5] = {"1", "2", "3", "4", "Quit"};

// Sets no text style, so the choices come out in whatever style is current on entry.
void DrawMultipleChoices() {
  static const char* const Labels[5] = {"", "1.", "2.", "3.", "4."};
  setcolor(BLUE);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i <= 4; ++i) {
      // Rows 25 pixels apart: 85, 110, 135 and 160.
      int y = 85 + 25 * (i - 1);
      outtextxy(20 + pass, y, Labels[i]);
      outtextxy(45 + pass, y, Question.choices[i]);
    }
  for (int b = 0; b < 5; ++b) ui::DrawButton(35 + 75 * b, 200, MultipleChoiceBoxes[b], true);
  DrawPrompt();
}

void DrawTrueFalseChoice(int shown) {
  setcolor(BLUE);
  OutThick(85, 135, Question.choices[shown]);
  outtextxy(60, 110, "Answer:");
  outtextxy(60, 111, "Answer:");
  ui::DrawButton(110, 200, "True", true);
  ui::DrawButton(185, 200, "False", true);
  ui::DrawButton(260, 200, "Quit", true);
  DrawPrompt();
}

void AskMultipleChoice() {
  DrawMultipleChoices();
  TellQuestion(false, 0);
  WaitForChoice(MultipleChoiceInput);
  // Choice 3 becomes box 2, drawn at 35 + 75 * 2 = 185; Quit becomes box 4, at 335.
  int box = choice == ChoiceQuit ? 4 : choice - 1;
  ui::PressButton(35 + 75 * box, 200, MultipleChoiceBoxes[box], true);
  if (choice == Question.rightChoice) answerResult = AnswerRight;
  else if (choice == ChoiceQuit) answerResult = AnswerQuit;
  else answerResult = AnswerWrong;
}

// Shows a single choice, either the right one or a wrong one, and the player says whether it is
// right. What counts as a correct answer is therefore rightAnswer, not Question.rightChoice.
void AskTrueFalse() {
  int shown;
  if (Random(2) == 1) {
    shown = Question.rightChoice;
    rightAnswer = 1;
  } else {
    // Draws again until the pick differs from the right choice; otherwise a right choice could be
    // shown while False was the expected answer.
    do shown = Random(4) + 1;
    while (shown == Question.rightChoice);
    rightAnswer = 2;
  }
  DrawTrueFalseChoice(shown);
  TellQuestion(true, shown);

  WaitForChoice(TrueFalseInput);
  if (choice == 1) ui::PressButton(110, 200, "True", true);
  else if (choice == 2) ui::PressButton(185, 200, "False", true);
  else ui::PressButton(260, 200, "Quit", true);
  if (choice == rightAnswer) answerResult = AnswerRight;
  else if (choice == ChoiceQuit) answerResult = AnswerQuit;
  else answerResult = AnswerWrong;
}

// Runs one question from start to finish. The result is handed over only at the end, after the
// board strips are back, and the panel viewport is left current for the caller.
void Ask(int category, uint8_t& result) {
  int kind = PickQuestionKind(category);

  // The question window is wider than the panel: keep the board beside it.
  SetScreenViewport();
  // Saved in screen coordinates before the window is drawn over them. Only these two strips are
  // kept; columns 93 to 548 are not.
  base::SavedArea leftStrip, rightStrip;
  base::KeepArea(leftStrip, 0, 140, 92, 396);
  base::KeepArea(rightStrip, 549, 140, 639, 396);

  SetQuestionViewport();
  DrawQuestionWindow();
  // The window is already up when composing fails, so the explanation is written into it and no
  // answer is asked for.
  if (!ComposeQuestion(kind)) {
    ExplainNoQuestion();
    answerResult = NoQuestion;
  } else {
    DrawQuestionText();
    SetPanelViewport(false);
    if (GameSettings.trueFalseQuestions) AskTrueFalse();
    else AskMultipleChoice();

    // Quitting, like having no question, brings up no dialog.
    if (answerResult == AnswerRight) {
      ui::AnswerDialog(true, "Correct", "", GameSettings.speakerEffects);
    } else if (answerResult == AnswerWrong) {
      // A wrong True means the shown choice was not the right one, so the right one is named. A
      // wrong False means the shown choice was right, and there is nothing more to name.
      if (!GameSettings.trueFalseQuestions)
        ui::AnswerDialog(false, "Incorrect the answer is", std::to_string(Question.rightChoice),
                         GameSettings.speakerEffects);
      else if (choice == 1)
        ui::AnswerDialog(false, "Incorrect the answer is", Question.choices[Question.rightChoice],
                         GameSettings.speakerEffects);
      else ui::AnswerDialog(false, "Sorry, that was True", "", GameSettings.speakerEffects);
    }
  }

  // Putting back works in the current viewport's coordinates, so the full screen must be selected
  // again or the strips would land shifted.
  SetScreenViewport();
  base::PutBackArea(leftStrip, 0, 140);
  base::PutBackArea(rightStrip, 549, 140);
  // SavedArea has no destructor; without these calls the strips' memory would be lost with every
  // question.
  base::ReleaseArea(leftStrip);
  base::ReleaseArea(rightStrip);
  SetPanelViewport(false);
  result = answerResult;
}

}   // namespace game
