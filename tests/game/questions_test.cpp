// SPDX-License-Identifier: GPL-2.0-or-later
// The question generator: the 48 templates, the display lines, the invariants of the
// choices, and award tables that cannot give four different answers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/questions.h"
#include "game/random.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "platform/clock.h"

namespace game {

using namespace game_test;

namespace {

class Questions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartGameScreen(); }
  void SetUp() override {
    ClearTables();
    FillUniqueTables();
  }
  void TearDown() override { FillUniqueTables(); }
};

struct TemplateCase {
  int kind;
  const char* first;
  const char* second;
  const char* answer;
};

// Music year 11 is "1968", the year of the odd vocal names; video year 3 is "1986".
const TemplateCase Templates[] = {
    {1, "Who recorded the Record of the Year in 1968?", "", "P11-1"},
    {2, "What was the Record of the Year in 1968?", "", "T11-1"},
    {3, "What year was T11-1", "Record of the Year?", "1968"},
    {4, "Who won Record of the Year in 1968 for", "T11-1?", "P11-1"},
    {5, "What record won P11-1", "Record of the Year in 1968?", "T11-1"},
    {6, "Who recorded the Album of the Year in 1968?", "", "P11-2"},
    {7, "What was the Album of the Year in 1968?", "", "T11-2"},
    {8, "What year was T11-2", "Album of the Year?", "1968"},
    {9, "Who won Album of the Year in 1968 for", "T11-2?", "P11-2"},
    {10, "What album won P11-2", "Album of the Year in 1968?", "T11-2"},
    {11, "Who composed the Song of the Year in 1968?", "(T11-3)", "P11-3"},
    {12, "What was the Song of the Year in 1968?", "", "T11-3"},
    {13, "What year was T11-3", "Song of the Year?", "1968"},
    {14, "Who won Song of the Year in 1968 for composing", "T11-3?", "P11-3"},
    {15, "What song won P11-3", "Song of the Year in 1968?", "T11-3"},
    {16, "Who won Best Contemporary Pop Vocal (male)", "in 1968?", "P11-4"},
    {17, "What song/album did P11-4 sing to win", "Best Contemporary Pop Vocal (male)?", "T11-4"},
    {18, "Who sang T11-4 in 1968 to win", "Best Contemporary Pop Vocal (male)?", "P11-4"},
    {19, "What year did P11-4 sing T11-4", "to win Best Contemporary Pop Vocal (male)?", "1968"},
    {20, "Who won Best Contemporary Pop Vocal (female)", "in 1968?", "P11-5"},
    {21, "What song/album did P11-5 sing to win", "Best Contemporary Pop Vocal (female)?", "T11-5"},
    {22, "Who sang T11-5 in 1968 to win", "Best Contemporary Pop Vocal (female)?", "P11-5"},
    {23, "What year did P11-5 sing T11-5", "to win Best Contemporary Pop Vocal (female)?", "1968"},
    {24, "Who won MTV's Best Video in 1986?", "", "VP3-1"},
    {25, "What was MTV's Best Video in 1986?", "", "VT3-1"},
    {26, "What year was VT3-1", "MTV's Best Video?", "1986"},
    {27, "Who won MTV's Best Video in 1986 for", "VT3-1?", "VP3-1"},
    {28, "What video won VP3-1", "MTV's Best Video in 1986?", "VT3-1"},
    {29, "Who recorded MTV's Best Male Video in 1986?", "", "VP3-2"},
    {30, "What video was MTV's Best Male Video in 1986?", "", "VT3-2"},
    {31, "What year was VT3-2", "MTV's Best Male Video?", "1986"},
    {32, "Who won MTV's Best Male Video in 1986 for", "VT3-2?", "VP3-2"},
    {33, "What video won VP3-2", "MTV's Best Male Video in 1986?", "VT3-2"},
    {34, "Who won MTV's Best Female Video in 1986?", "(VT3-3)", "VP3-3"},
    {35, "What was MTV's Best Female Video in 1986?", "", "VT3-3"},
    {36, "What year was VT3-3", "MTV's Best Female Video?", "1986"},
    {37, "Who won MTV's Best Female Video in 1986 for recording", "VT3-3?", "VP3-3"},
    {38, "What video won VP3-3", "MTV's Best Female Video in 1986?", "VT3-3"},
    {39, "Who won MTV's Best Group Video in 1986?", "(VT3-4)", "VP3-4"},
    {40, "What was MTV's Best Group Video in 1986?", "", "VT3-4"},
    {41, "What year was VT3-4", "MTV's Best Group Video?", "1986"},
    {42, "Who won MTV's Best Group Video in 1986 for recording", "VT3-4?", "VP3-4"},
    {43, "What video won VP3-4", "MTV's Best Group Video in 1986?", "VT3-4"},
    {44, "Who won MTV's Best New Artist in a Video in 1986?", "(VT3-5)", "VP3-5"},
    {45, "What was MTV's Best New Artist in a Video in 1986?", "", "VT3-5"},
    {46, "What year was VT3-5", "MTV's Best New Artist in a Video?", "1986"},
    {47, "Who won MTV's Best New Artist in a Video in 1986 for recording", "VT3-5?", "VP3-5"},
    {48, "What video won VP3-5", "MTV's Best New Artist in a Video in 1986?", "VT3-5"},
};

TEST_F(Questions, EveryKindFollowsItsTemplate) {
  for (const TemplateCase& c : Templates) {
    int year = KindTable(c.kind) == AwardTable::Music ? 11 : 3;
    ComposeQuestionText(c.kind, year);
    EXPECT_EQ(Question.firstPart.str(), c.first) << "kind " << c.kind;
    EXPECT_EQ(Question.secondPart.str(), c.second) << "kind " << c.kind;
    EXPECT_EQ(AnswerValue(c.kind, year), c.answer) << "kind " << c.kind;
  }
}

TEST_F(Questions, VocalNamesFollowTheYear) {
  awards::MusicAwards[10].year = "1967";
  awards::MusicAwards[9].year = "1966";
  ComposeQuestionText(16, 10);
  EXPECT_EQ(Question.firstPart.str(), "Who won Best Vocal Contemporary (male)");
  ComposeQuestionText(20, 9);
  EXPECT_EQ(Question.firstPart.str(), "Who won Best Vocal (female)");
}

TEST_F(Questions, PartsAreCutTo80) {
  awards::MusicAwards[4].entries[4].performer = std::string(40, 'p');
  awards::MusicAwards[4].entries[4].title = std::string(40, 't');
  ComposeQuestionText(19, 4);
  EXPECT_EQ(Question.firstPart.str(),
            "What year did " + std::string(40, 'p') + " sing " + std::string(20, 't'));
}

// The categories' kinds, read off the template rows, follow each other without a gap
// from kind 1 to the last; each category asks about one award of one table, the music
// awards first; and the draw reaches every kind of the category and no other.
TEST_F(Questions, EachCategoryPicksOnlyItsKinds) {
  RandomSeed(7);
  int next = 1;
  for (int category = 1; category <= CategoryCount; ++category) {
    SCOPED_TRACE("category " + std::to_string(category));
    const KindRange kinds = CategoryKinds(category);
    EXPECT_EQ(kinds.first, next);
    ASSERT_GE(kinds.last, kinds.first);
    next = kinds.last + 1;
    std::set<int> expected;
    for (int k = kinds.first; k <= kinds.last; ++k) {
      expected.insert(k);
      EXPECT_EQ(KindCategory(k), category) << "kind " << k;
      EXPECT_EQ(KindEntry(k), KindEntry(kinds.first)) << "kind " << k;
      EXPECT_EQ(KindTable(k), KindTable(kinds.first)) << "kind " << k;
    }
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(PickQuestionKind(category));
    EXPECT_EQ(seen, expected);
  }
  EXPECT_EQ(next, QuestionKinds + 1);
}

struct LinesCase {
  const char* name;
  std::string first, second, top, bottom;
};

TEST_F(Questions, DisplayLinesSplitAtTheLastSpaceWithin64) {
  const std::string a30(30, 'a'), b30(30, 'b');
  const LinesCase cases[] = {
      {"empty second part", "Who recorded the Record of the Year in 1968?", "",
       "Who recorded the Record of the Year in 1968? ", ""},
      {"64 characters", a30 + " " + b30, "cc", a30 + " " + b30 + " cc", ""},
      {"65 characters", a30 + " " + b30, "ccc", a30 + " " + b30 + " ", "ccc"},
      {"cut to 140, then 70", "Q " + std::string(78, 'd'), std::string(80, 'e'), "Q ", std::string(70, 'd')},
      {"long second part", "What year was " + std::string(40, 't'), "to win Best Pop Vocal (female)?",
       "What year was " + std::string(40, 't') + " to win ", "Best Pop Vocal (female)?"},
  };
  for (const LinesCase& c : cases) {
    Question.firstPart = c.first;
    Question.secondPart = c.second;
    QuestionLines lines = QuestionDisplayLines();
    EXPECT_EQ(lines.top.str(), c.top) << c.name;
    EXPECT_EQ(lines.bottom.str(), c.bottom) << c.name;
  }
}

// Which year a unique fixture value belongs to.
int YearOfValue(int kind, const std::string& value) {
  for (int y = 1; y <= KindYearCount(kind); ++y)
    if (AnswerValue(kind, y) == value) return y;
  return 0;
}

TEST_F(Questions, ChoicesAreFourAnswersOfFourDifferentYears) {
  std::map<int, int> rightPlaces;
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    for (int round = 0; round < 12; ++round) {
      ASSERT_TRUE(ComposeQuestion(kind));
      ASSERT_EQ(Question.kind, kind);
      int q = Question.year;
      ASSERT_GE(Question.rightChoice, 1);
      ASSERT_LE(Question.rightChoice, 4);
      rightPlaces[Question.rightChoice]++;
      EXPECT_EQ(Question.choices[Question.rightChoice].str(), AnswerValue(kind, q));
      std::set<int> years;
      for (int i = 1; i <= 4; ++i) {
        int y = YearOfValue(kind, Question.choices[i]);
        ASSERT_NE(y, 0) << "kind " << kind << " choice " << i << " " << Question.choices[i].str();
        if (i != Question.rightChoice) {
          EXPECT_NE(y, q) << "kind " << kind;
        }
        years.insert(y);
      }
      EXPECT_EQ(years.size(), 4u) << "kind " << kind;
    }
  }
  for (int c = 1; c <= 4; ++c) EXPECT_GT(rightPlaces[c], 70) << "right choice " << c;
}

TEST_F(Questions, ShownChoicesNeverRepeatAText) {
  // The same winner in many years: most draws hold a repeat and are made again.
  for (int y = 1; y <= awards::VideoYears; ++y)
    if (y % 2) awards::VideoAwards[y].entries[3].performer = "Madonna";
  for (int y = 1; y <= awards::MusicYears; ++y)
    if (y % 3) awards::MusicAwards[y].entries[2].performer = "Frank Sinatra";
  for (int kind : {34, 6}) {
    for (int round = 0; round < 40; ++round) {
      ASSERT_TRUE(ComposeQuestion(kind));
      EXPECT_TRUE(ChoicesDifferent());
      EXPECT_EQ(Question.choices[Question.rightChoice].str(), AnswerValue(Question.kind, Question.year));
    }
  }
}

// One attempt as the design makes it: wrong answers from four years other than the
// question's, so a video question spans five different years out of eleven.
TEST_F(Questions, OneAttemptDrawsFromOtherYears) {
  for (int round = 0; round < 300; ++round) {
    int q = round % awards::VideoYears + 1;
    DrawChoices(25, q);
    std::set<int> years;
    for (int i = 1; i <= 4; ++i) {
      int y = YearOfValue(25, Question.choices[i]);
      if (i == Question.rightChoice) EXPECT_EQ(y, q);
      else EXPECT_NE(y, q);
      years.insert(y);
    }
    EXPECT_EQ(years.size(), 4u);
  }
}

// Award tables that cannot give four different answers: the generator never hangs; it
// takes another kind of the category or another year, and says so when nothing works.
TEST_F(Questions, EmptyTablesGiveNoQuestion) {
  ClearTables();
  uint64_t start = ClockMilliseconds();
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    EXPECT_FALSE(ComposeQuestion(kind)) << kind;
    EXPECT_EQ(Question.kind, 0);
    EXPECT_GE(Question.rightChoice, 1);
  }
  EXPECT_LT(ClockMilliseconds() - start, 1000u);
}

// All titles and performers alike: only a year kind can be asked, and only where the
// text still tells the years apart. "What year was Same Record of the Year?" has every
// year for its answer; "What year did Same sing Same to win Best Vocal (male)?" has
// the years of one award name, and the years of the other names are wrong.
TEST_F(Questions, AllEqualTextsLeaveOnlyYearsTheTextTellsApart) {
  for (int y = 1; y <= awards::MusicYears; ++y)
    for (int e = 1; e <= 5; ++e) awards::MusicAwards[y].entries[e] = {"Same", "Same"};
  for (int y = 1; y <= awards::VideoYears; ++y)
    for (int e = 1; e <= 5; ++e) awards::VideoAwards[y].entries[e] = {"Same", "Same"};
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    int category = KindCategory(kind);
    if (category != 4 && category != 5) {
      EXPECT_FALSE(ComposeQuestion(kind)) << kind;
      continue;
    }
    ASSERT_TRUE(ComposeQuestion(kind)) << kind;
    EXPECT_EQ(KindCategory(Question.kind), category);
    EXPECT_EQ(KindAnswerColumn(Question.kind), AnswerColumn::Year);
    EXPECT_TRUE(ChoicesDifferent());
    EXPECT_TRUE(WrongChoicesAreWrong(Question.kind, Question.year));
  }
  // Years all alike too: nothing can be asked.
  for (int y = 1; y <= awards::MusicYears; ++y) awards::MusicAwards[y].year = "1990";
  EXPECT_FALSE(ComposeQuestion(1));
  EXPECT_FALSE(ComposeQuestion(16));
}

TEST_F(Questions, ThreeDistinctValuesAreNotEnough) {
  const char* three[3] = {"Abba", "Bowie", "Cher"};
  for (int y = 1; y <= awards::MusicYears; ++y) awards::MusicAwards[y].entries[1].performer = three[y % 3];
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(ComposeQuestion(1));
    EXPECT_NE(KindAnswerColumn(Question.kind), AnswerColumn::Performer);
    EXPECT_EQ(KindCategory(Question.kind), 1);
    EXPECT_TRUE(ChoicesDifferent());
  }
  EXPECT_FALSE(CanMakeChoices(1, 5));
}

TEST_F(Questions, FourDistinctValuesAreFoundEvenWhenRare) {
  // One value in 34 years, three others once each: a random draw almost never shows
  // four different texts, yet a question with all four always comes, promptly.
  for (int y = 1; y <= awards::MusicYears; ++y) awards::MusicAwards[y].entries[1].performer = "Abba";
  awards::MusicAwards[7].entries[1].performer = "Bowie";
  awards::MusicAwards[19].entries[1].performer = "Cher";
  awards::MusicAwards[30].entries[1].performer = "Dylan";
  for (int round = 0; round < 20; ++round) {
    uint64_t start = ClockMilliseconds();
    ASSERT_TRUE(ComposeQuestion(1));
    EXPECT_LT(ClockMilliseconds() - start, 1000u);
    EXPECT_EQ(Question.kind, 1);
    EXPECT_TRUE(ChoicesDifferent());
    std::set<std::string> shown;
    for (int i = 1; i <= 4; ++i) shown.insert(Question.choices[i]);
    EXPECT_EQ(shown, (std::set<std::string>{"Abba", "Bowie", "Cher", "Dylan"}));
  }
}

TEST_F(Questions, ShortListsAskOnlyAboutTheYearsThere) {
  ClearTables();
  FillUniqueTables();
  for (int y = 6; y <= awards::MusicYears; ++y) awards::MusicAwards[y] = awards::AwardYear();
  std::vector<int> musicKinds;
  for (int kind = 1; kind <= QuestionKinds; ++kind)
    if (KindTable(kind) == AwardTable::Music) musicKinds.push_back(kind);
  for (int round = 0; round < 30; ++round) {
    ASSERT_TRUE(ComposeQuestion(musicKinds[round % musicKinds.size()]));
    EXPECT_LE(Question.year, 5);
    EXPECT_TRUE(ChoicesDifferent());
  }
  for (int y = 4; y <= awards::MusicYears; ++y)
    awards::MusicAwards[y] = awards::AwardYear();   // three years left
  EXPECT_FALSE(ComposeQuestion(1));
}

// ---- One right answer -------------------------------------------------------------

// The right answers to the question a kind asks about a year, as the player reads it:
// the answers of every year whose question shows the very same two lines.
std::vector<std::set<std::string>> RightAnswers(int kind) {
  int n = KindYearCount(kind);
  std::vector<std::string> shown(n + 1);
  for (int y = 1; y <= n; ++y) {
    ComposeQuestionText(kind, y);
    QuestionLines lines = QuestionDisplayLines();
    shown[y] = lines.top.str() + "\n" + lines.bottom.str();
  }
  std::vector<std::set<std::string>> right(n + 1);
  for (int q = 1; q <= n; ++q)
    for (int y = 1; y <= n; ++y)
      if (shown[y] == shown[q]) right[q].insert(AnswerValue(kind, y));
  return right;
}

// Every kind, every year of the shipped lists: the generator judges exactly the answers
// of look-alike questions right, always finds three wrong ones, and never shows a right
// one as wrong (nor, since true/false shows one of the choices, a true statement to be
// called false). A performer who won the same vocal award twice is asked about with no
// year in the text, so those questions have several right answers.
TEST_F(Questions, ShippedListsNeverOfferASecondRightAnswer) {
  LoadShippedLists();
  std::map<int, int> sharedQuestions;
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    const int n = KindYearCount(kind);
    const std::vector<std::set<std::string>> right = RightAnswers(kind);
    for (int q = 1; q <= n; ++q) {
      if (right[q].size() > 1) sharedQuestions[kind]++;
      for (int y = 1; y <= n; ++y) {
        const std::string value = AnswerValue(kind, y);
        ASSERT_EQ(AlsoRight(kind, q, value), right[q].count(value) == 1)
            << "kind " << kind << " year " << q << " value " << value;
      }
      ASSERT_TRUE(CanMakeChoices(kind, q)) << "kind " << kind << " year " << q;
      for (int round = 0; round < 8; ++round) {
        Delay(37);   // another time of day, so other draws
        ASSERT_TRUE(ComposeQuestionAbout(kind, q)) << "kind " << kind << " year " << q;
        ASSERT_TRUE(ChoicesDifferent());
        ASSERT_EQ(Question.choices[Question.rightChoice].str(), AnswerValue(kind, q));
        for (int i = 1; i <= 4; ++i) {
          if (i == Question.rightChoice) continue;
          ASSERT_EQ(right[q].count(Question.choices[i]), 0u)
              << "kind " << kind << ": " << Question.firstPart.str() << " " << Question.secondPart.str()
              << " offers " << Question.choices[i].str();
        }
      }
    }
  }
  // Only the two "What song/album did P sing to win ...?" kinds ask without a year.
  EXPECT_EQ(sharedQuestions, (std::map<int, int>{{17, 16}, {21, 14}}));
  // Sinatra's three male vocal awards of 1959, 1965 and 1966 all carry the old name;
  // Streisand's 1977 award has the new one, which her 1964 "People" did not win.
  EXPECT_TRUE(AlsoRight(17, 2, "Strangers in the Night"));
  EXPECT_TRUE(AlsoRight(21, 20, "The Broadway Album"));
  EXPECT_FALSE(AlsoRight(21, 20, "People"));
}

// A title that won in most years: random draws almost always hold one of its years, so
// the wrong answers come from the few years left; with fewer than three left, the
// category asks another kind instead. Either way, promptly.
TEST_F(Questions, ARepeatedWinnerLeavesOnlyTrulyWrongChoices) {
  for (int y = 1; y <= 8; ++y) awards::VideoAwards[y].entries[3].title = "Same Song";
  for (int q = 1; q <= 8; ++q) {
    uint64_t start = ClockMilliseconds();
    ASSERT_TRUE(ComposeQuestionAbout(36, q));
    EXPECT_LT(ClockMilliseconds() - start, 1000u);
    std::set<std::string> wrong;
    for (int i = 1; i <= 4; ++i) {
      if (i != Question.rightChoice) wrong.insert(Question.choices[i]);
    }
    EXPECT_EQ(wrong, (std::set<std::string>{"1992", "1993", "1994"})) << q;
  }
  awards::VideoAwards[9].entries[3].title = "Same Song";
  EXPECT_FALSE(CanMakeChoices(36, 1));
  for (int round = 0; round < 20; ++round) {
    uint64_t start = ClockMilliseconds();
    ASSERT_TRUE(ComposeQuestion(36));
    EXPECT_LT(ClockMilliseconds() - start, 1000u);
    EXPECT_EQ(KindCategory(Question.kind), 8);
    EXPECT_TRUE(WrongChoicesAreWrong(Question.kind, Question.year));
    if (Question.kind == 36) {
      EXPECT_GT(Question.year, 9);
    }
  }
}

}   // namespace

}   // namespace game
