// SPDX-License-Identifier: GPL-2.0-or-later
// Questions made on the spot from the award tables: 48 kinds, ten categories.
#pragma once
#include <cstdint>
#include <string>

#include "base/text.h"

namespace game {

constexpr int QuestionKinds = 48;

struct QuestionRecord {
  base::Text<80> firstPart;
  base::Text<80> secondPart;
  base::Text<40> choices[5];   // numbered 1 to 4; element 0 is not used
  uint8_t rightChoice = 1;
  // What was actually asked: the kind and the year number (0 when nothing could be made).
  int kind = 0;
  int year = 0;
};

extern QuestionRecord Question;

struct QuestionLines {
  base::Text<70> top;
  base::Text<70> bottom;
};

int PickQuestionKind(int category);
// Fills Question. False when the award lists cannot give this category a question with
// four different choices (then Question holds empty texts and kind 0).
bool ComposeQuestion(int kind);
QuestionLines QuestionDisplayLines();
// The same two lines for any two parts.
QuestionLines DisplayLinesOf(const base::Text<80>& firstPart, const base::Text<80>& secondPart);

// The pieces ComposeQuestion is made of, open to the tests. A kind's row of the template
// table in questions.cpp fixes all of them: the award table and entry it asks about, its
// two texts and its answer column. The kinds of one category stand together there, so a
// category's kinds and the music/video boundary are read off the rows.
enum class AnswerColumn { Year, Title, Performer };
enum class AwardTable { Music, Video };
struct KindRange {
  int first, last;
};
KindRange CategoryKinds(int category);   // the kinds of category 1-10, in the table's order
int KindCategory(int kind);              // 1-10
AwardTable KindTable(int kind);
int KindYearCount(int kind);   // the years of the kind's table: MusicYears or VideoYears
int KindEntry(int kind);       // the award entry 1-5 the kind asks about
AnswerColumn KindAnswerColumn(int kind);
std::string AnswerValue(int kind, int year);
void ComposeQuestionText(int kind, int year);   // firstPart and secondPart
void DrawChoices(int kind, int year);           // one attempt at the four choices
bool ChoicesDifferent();                        // four different texts, none empty
// Whether value is a right answer to the question this kind asks about year, as the
// player reads it: the answer of any year whose question reads the same.
bool AlsoRight(int kind, int year, const std::string& value);
// Whether every choice but the right one is wrong for the question about year.
bool WrongChoicesAreWrong(int kind, int year);
// Whether the other years can give three different wrong answers for this year.
bool CanMakeChoices(int kind, int year);
// ComposeQuestion for one kind and year, without falling back to others.
bool ComposeQuestionAbout(int kind, int year);

}   // namespace game
