// SPDX-License-Identifier: GPL-2.0-or-later
// The question generator: a kind's template turns one year's award into a question,
// and three other years of the same table give the wrong answers.
#include "game/questions.h"

#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "awards/awards.h"
#include "game/random.h"
#include "game/settings.h"
#include "platform/clock.h"

namespace game {

QuestionRecord Question;

namespace {

// In the templates %Y stands for the year, %T and %P for the title and performer of
// the kind's entry, %V for the vocal award's name in that year.
struct KindTemplate {
  AwardTable table;
  int entry;
  const char* first;
  const char* second;
  AnswerColumn answer;
};

using enum AnswerColumn;
using enum AwardTable;

// The kinds, numbered from 1 in this order. The rows of a category stand together, and
// the categories follow each other in their order (checked below).
constexpr KindTemplate Templates[] = {
    {Music, 0, "", "", Year},
    // Kudora music awards
    {Music, 1, "Who recorded the Record of the Year in %Y?", "", Performer},
    {Music, 1, "What was the Record of the Year in %Y?", "", Title},
    {Music, 1, "What year was %T", "Record of the Year?", Year},
    {Music, 1, "Who won Record of the Year in %Y for", "%T?", Performer},
    {Music, 1, "What record won %P", "Record of the Year in %Y?", Title},
    {Music, 2, "Who recorded the Album of the Year in %Y?", "", Performer},
    {Music, 2, "What was the Album of the Year in %Y?", "", Title},
    {Music, 2, "What year was %T", "Album of the Year?", Year},
    {Music, 2, "Who won Album of the Year in %Y for", "%T?", Performer},
    {Music, 2, "What album won %P", "Album of the Year in %Y?", Title},
    {Music, 3, "Who composed the Song of the Year in %Y?", "(%T)", Performer},
    {Music, 3, "What was the Song of the Year in %Y?", "", Title},
    {Music, 3, "What year was %T", "Song of the Year?", Year},
    {Music, 3, "Who won Song of the Year in %Y for composing", "%T?", Performer},
    {Music, 3, "What song won %P", "Song of the Year in %Y?", Title},
    {Music, 4, "Who won %V", "in %Y?", Performer},
    {Music, 4, "What song/album did %P sing to win", "%V?", Title},
    {Music, 4, "Who sang %T in %Y to win", "%V?", Performer},
    {Music, 4, "What year did %P sing %T", "to win %V?", Year},
    {Music, 5, "Who won %V", "in %Y?", Performer},
    {Music, 5, "What song/album did %P sing to win", "%V?", Title},
    {Music, 5, "Who sang %T in %Y to win", "%V?", Performer},
    {Music, 5, "What year did %P sing %T", "to win %V?", Year},
    // MTV video awards
    {Video, 1, "Who won MTV's Best Video in %Y?", "", Performer},
    {Video, 1, "What was MTV's Best Video in %Y?", "", Title},
    {Video, 1, "What year was %T", "MTV's Best Video?", Year},
    {Video, 1, "Who won MTV's Best Video in %Y for", "%T?", Performer},
    {Video, 1, "What video won %P", "MTV's Best Video in %Y?", Title},
    {Video, 2, "Who recorded MTV's Best Male Video in %Y?", "", Performer},
    {Video, 2, "What video was MTV's Best Male Video in %Y?", "", Title},
    {Video, 2, "What year was %T", "MTV's Best Male Video?", Year},
    {Video, 2, "Who won MTV's Best Male Video in %Y for", "%T?", Performer},
    {Video, 2, "What video won %P", "MTV's Best Male Video in %Y?", Title},
    {Video, 3, "Who won MTV's Best Female Video in %Y?", "(%T)", Performer},
    {Video, 3, "What was MTV's Best Female Video in %Y?", "", Title},
    {Video, 3, "What year was %T", "MTV's Best Female Video?", Year},
    {Video, 3, "Who won MTV's Best Female Video in %Y for recording", "%T?", Performer},
    {Video, 3, "What video won %P", "MTV's Best Female Video in %Y?", Title},
    {Video, 4, "Who won MTV's Best Group Video in %Y?", "(%T)", Performer},
    {Video, 4, "What was MTV's Best Group Video in %Y?", "", Title},
    {Video, 4, "What year was %T", "MTV's Best Group Video?", Year},
    {Video, 4, "Who won MTV's Best Group Video in %Y for recording", "%T?", Performer},
    {Video, 4, "What video won %P", "MTV's Best Group Video in %Y?", Title},
    {Video, 5, "Who won MTV's Best New Artist in a Video in %Y?", "(%T)", Performer},
    {Video, 5, "What was MTV's Best New Artist in a Video in %Y?", "", Title},
    {Video, 5, "What year was %T", "MTV's Best New Artist in a Video?", Year},
    {Video, 5, "Who won MTV's Best New Artist in a Video in %Y for recording", "%T?", Performer},
    {Video, 5, "What video won %P", "MTV's Best New Artist in a Video in %Y?", Title},
};

static_assert(std::size(Templates) == QuestionKinds + 1, "one template row for every kind");

// The ten categories are the five awards of each table: the music awards 1-5, the video
// awards 6-10, in the order of their entries.
constexpr int AwardsPerYear = 5;

constexpr int CategoryOfRow(const KindTemplate& t) {
  return (t.table == Video ? AwardsPerYear : 0) + t.entry;
}

// The first kind of each category, and for CategoryCount + 1 one past the last kind.
constexpr std::array<int, CategoryCount + 2> CategoryFirstKind = [] {
  std::array<int, CategoryCount + 2> first{};
  for (int c = 1; c <= CategoryCount + 1; ++c) {
    int kind = 1;
    while (kind <= QuestionKinds && CategoryOfRow(Templates[kind]) < c) ++kind;
    first[c] = kind;
  }
  return first;
}();

constexpr bool CategoriesStandInOrder() {
  for (int kind = 1; kind <= QuestionKinds; ++kind) {
    const KindTemplate& t = Templates[kind];
    if (t.entry < 1 || t.entry > AwardsPerYear) return false;
    if (kind > 1 && CategoryOfRow(t) < CategoryOfRow(Templates[kind - 1])) return false;
  }
  for (int c = 1; c <= CategoryCount; ++c)
    if (CategoryFirstKind[c + 1] == CategoryFirstKind[c]) return false;   // a category without kinds
  return CategoryFirstKind[CategoryCount + 1] == QuestionKinds + 1;
}
static_assert(CategoriesStandInOrder(),
              "every row asks about award entry 1-5, and the rows of each category 1-10 stand together, "
              "in the order of the categories");

// A question's choices are drawn anew (two alike, or a wrong one right too) at most this
// many times, each from a time of day of its own, before the wrong answers are picked
// one by one from the other years.
constexpr int ChoiceAttempts = 20;

int ValidKind(int kind) { return kind >= 1 && kind <= QuestionKinds ? kind : 1; }

const awards::AwardYear& YearOf(int kind, int year) {
  return KindTable(kind) == Music ? awards::MusicAwards[year] : awards::VideoAwards[year];
}

// The answer as it stands in the table, for comparing without a copy.
const std::string& AnswerOf(int kind, int year) {
  static const std::string none;
  const awards::AwardYear& y = YearOf(kind, year);
  const KindTemplate& t = Templates[ValidKind(kind)];
  switch (t.answer) {
    case Year: return y.year.str();
    case Title: return y.entries[t.entry].title.str();
    case Performer: return y.entries[t.entry].performer.str();
  }
  return none;
}

std::string Expand(const char* pattern, int kind, int year) {
  const awards::AwardYear& y = YearOf(kind, year);
  const KindTemplate& t = Templates[ValidKind(kind)];
  const awards::AwardEntry& entry = y.entries[t.entry];
  std::string out;
  for (const char* c = pattern; *c; ++c) {
    if (c[0] != '%' || c[1] == 0) {
      // The text up to the next field mark goes in whole.
      const char* mark = std::strchr(c + 1, '%');
      const size_t run = mark ? size_t(mark - c) : std::strlen(c);
      out.append(c, run);
      c += run - 1;
      continue;
    }
    ++c;
    switch (*c) {
      case 'Y': out += y.year.str(); break;
      case 'T': out += entry.title.str(); break;
      case 'P': out += entry.performer.str(); break;
      case 'V':
        out +=
            awards::VocalCategoryName(y.year, t.entry == 4 ? awards::Gender::Male : awards::Gender::Female);
        break;
      default:
        out += '%';
        out += *c;
        break;
    }
  }
  return out;
}

bool UsesField(const KindTemplate& t, char field) {
  const char mark[3] = {'%', field, 0};
  return std::string(t.first).find(mark) != std::string::npos ||
         std::string(t.second).find(mark) != std::string::npos;
}

// The two lines a player reads for this kind and year.
QuestionLines ShownQuestion(int kind, int year) {
  const KindTemplate& t = Templates[ValidKind(kind)];
  return DisplayLinesOf(base::Text<80>(Expand(t.first, kind, year)),
                        base::Text<80>(Expand(t.second, kind, year)));
}

// The seed of the last attempt: a further attempt waits until the time of day gives
// another one, or it would draw the very same choices again.
uint32_t lastSeed;

void AwaitNewSeed() {
  for (int tries = 0; tries < 1000; ++tries) {
    Randomize();
    if (RandomState() != lastSeed) return;
    Delay(1);
  }
}

// The wrong answers taken one by one from the other years in a random order, each one
// truly wrong and different from those taken before.
bool PickDistinctChoices(int kind, int year) {
  int n = KindYearCount(kind);
  std::vector<int> others;
  for (int y = 1; y <= n; ++y)
    if (y != year) others.push_back(y);
  for (size_t i = others.size(); i > 1; --i) std::swap(others[i - 1], others[Random(static_cast<int>(i))]);
  base::Text<40> right = AnswerValue(kind, year);
  std::vector<base::Text<40>> wrong;
  for (int y : others) {
    if (wrong.size() == 3) break;
    base::Text<40> value = AnswerValue(kind, y);
    if (value.empty() || value == right || AlsoRight(kind, year, value)) continue;
    bool seen = false;
    for (const auto& w : wrong) seen = seen || w == value;
    if (!seen) wrong.push_back(value);
  }
  if (wrong.size() < 3) return false;
  Question.rightChoice = static_cast<uint8_t>(Random(4) + 1);
  size_t next = 0;
  for (int i = 1; i <= 4; ++i) Question.choices[i] = i == Question.rightChoice ? right : wrong[next++];
  return true;
}

}   // namespace

KindRange CategoryKinds(int category) {
  if (category < 1 || category > CategoryCount) category = 1;
  return {CategoryFirstKind[category], CategoryFirstKind[category + 1] - 1};
}

int KindCategory(int kind) { return CategoryOfRow(Templates[ValidKind(kind)]); }
AwardTable KindTable(int kind) { return Templates[ValidKind(kind)].table; }
int KindYearCount(int kind) { return KindTable(kind) == Music ? awards::MusicYears : awards::VideoYears; }
int KindEntry(int kind) { return Templates[ValidKind(kind)].entry; }
AnswerColumn KindAnswerColumn(int kind) { return Templates[ValidKind(kind)].answer; }

std::string AnswerValue(int kind, int year) { return AnswerOf(kind, year); }

int PickQuestionKind(int category) {
  const KindRange kinds = CategoryKinds(category);
  return kinds.first + Random(kinds.last - kinds.first + 1);
}

void ComposeQuestionText(int kind, int year) {
  Question.firstPart = Expand(Templates[ValidKind(kind)].first, kind, year);
  Question.secondPart = Expand(Templates[ValidKind(kind)].second, kind, year);
}

void DrawChoices(int kind, int year) {
  Randomize();
  lastSeed = RandomState();
  int n = KindYearCount(kind);
  Question.rightChoice = static_cast<uint8_t>(Random(4) + 1);
  int drawn[5] = {};
  for (int i = 1; i <= 4; ++i) {
    bool again;
    do {
      drawn[i] = Random(n) + 1;
      again = drawn[i] == year;
      for (int j = 1; j < i; ++j) again = again || drawn[i] == drawn[j];
    } while (again);
    Question.choices[i] = AnswerValue(kind, drawn[i]);
  }
  Question.choices[Question.rightChoice] = AnswerValue(kind, year);
}

bool ChoicesDifferent() {
  for (int i = 1; i <= 4; ++i) {
    if (Question.choices[i].empty()) return false;
    for (int j = i + 1; j <= 4; ++j)
      if (Question.choices[i] == Question.choices[j]) return false;
  }
  return true;
}

// Two years can ask the very same question: a performer who won the same vocal award
// twice is asked "What song/album did P sing to win ...?" with no year to tell them
// apart. The answers of all such years are right, so none of them may stand as a
// wrong choice, nor be shown as a false statement.
bool AlsoRight(int kind, int year, const std::string& value) {
  int n = KindYearCount(kind);
  if (year < 1 || year > n) return false;
  // The question's own lines are made only once a year with that answer turns up.
  std::optional<QuestionLines> shown;
  for (int y = 1; y <= n; ++y) {
    if (AnswerOf(kind, y) != value) continue;
    if (!shown) shown = ShownQuestion(kind, year);
    const QuestionLines other = ShownQuestion(kind, y);
    if (other.top == shown->top && other.bottom == shown->bottom) return true;
  }
  return false;
}

bool WrongChoicesAreWrong(int kind, int year) {
  for (int i = 1; i <= 4; ++i)
    if (i != Question.rightChoice && AlsoRight(kind, year, Question.choices[i])) return false;
  return true;
}

bool CanMakeChoices(int kind, int year) {
  int n = KindYearCount(kind);
  if (year < 1 || year > n) return false;
  // A year missing a text its question names or asks for makes no sensible question.
  const awards::AwardYear& y = YearOf(kind, year);
  const KindTemplate& t = Templates[ValidKind(kind)];
  if (y.year.empty()) return false;
  if (UsesField(t, 'T') && y.entries[t.entry].title.empty()) return false;
  if (UsesField(t, 'P') && y.entries[t.entry].performer.empty()) return false;
  const std::string& right = AnswerOf(kind, year);
  if (right.empty()) return false;
  std::vector<std::string> wrong;
  for (int y = 1; y <= n && wrong.size() < 3; ++y) {
    if (y == year) continue;
    const std::string& value = AnswerOf(kind, y);
    if (value.empty() || value == right || AlsoRight(kind, year, value)) continue;
    bool seen = false;
    for (const auto& w : wrong) seen = seen || w == value;
    if (!seen) wrong.push_back(value);
  }
  return wrong.size() == 3;
}

bool ComposeQuestionAbout(int kind, int year) {
  if (!CanMakeChoices(kind, year)) return false;
  Question.kind = kind;
  Question.year = year;
  ComposeQuestionText(kind, year);
  for (int attempt = 0; attempt < ChoiceAttempts; ++attempt) {
    if (attempt > 0) AwaitNewSeed();
    DrawChoices(kind, year);
    if (ChoicesDifferent() && WrongChoicesAreWrong(kind, year)) return true;
  }
  return PickDistinctChoices(kind, year);
}

// The drawn year first with the drawn kind, then with the category's other kinds, then
// the other years in turn: short or repetitive award lists still give a question
// wherever one can be made, and the search always ends.
bool ComposeQuestion(int kind) {
  kind = ValidKind(kind);
  int n = KindYearCount(kind);
  const KindRange range = CategoryKinds(KindCategory(kind));
  int first = range.first, kinds = range.last - range.first + 1;
  int q = Random(n) + 1;
  for (int dy = 0; dy < n; ++dy) {
    int year = (q - 1 + dy) % n + 1;
    for (int dk = 0; dk < kinds; ++dk) {
      int k = first + (kind - first + dk) % kinds;
      if (ComposeQuestionAbout(k, year)) return true;
    }
  }
  Question = QuestionRecord();
  return false;
}

QuestionLines QuestionDisplayLines() { return DisplayLinesOf(Question.firstPart, Question.secondPart); }

QuestionLines DisplayLinesOf(const base::Text<80>& firstPart, const base::Text<80>& secondPart) {
  std::string joined = base::CutText(firstPart.str() + " " + secondPart.str(), 140);
  QuestionLines lines;
  if (joined.size() <= 64) {
    lines.top = joined;
    return lines;
  }
  size_t space = joined.rfind(' ', 63);
  size_t cut = space == std::string::npos ? 64 : space + 1;
  lines.top = joined.substr(0, cut);
  lines.bottom = joined.substr(cut);
  return lines;
}

}   // namespace game
