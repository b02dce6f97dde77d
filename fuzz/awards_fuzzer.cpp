// SPDX-License-Identifier: GPL-2.0-or-later
// The award loader on any file, then every kind's text and a question of a kind drawn
// from the input, from what it read. The loader must stay inside its buffers, and
// composing must end: with a question whose four choices differ, or with the report that
// none can be made.
#include <cstdlib>

#include "awards/awards.h"
#include "fuzz_support.h"
#include "game/questions.h"
#include "game/random.h"
#include "platform/dos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartHeadlessHost();
  return 0;
}

namespace {

void CheckQuestion(bool made) {
  if (!made) {
    if (game::Question.kind != 0 || !game::Question.firstPart.empty()) std::abort();
    return;
  }
  if (game::Question.rightChoice < 1 || game::Question.rightChoice > 4) std::abort();
  if (!game::ChoicesDifferent()) std::abort();
  if (game::AnswerValue(game::Question.kind, game::Question.year) !=
      game::Question.choices[game::Question.rightChoice].str())
    std::abort();
  game::QuestionLines lines = game::QuestionDisplayLines();
  if (lines.top.empty()) std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_support::HoldInput("/tmp/ovatium-fuzz/fuzz.dat", data, size);
  // The same bytes as either list: each table reads as many lines as it has years.
  awards::LoadAwardTable(file, awards::MusicAwards, awards::MusicYears);
  awards::LoadAwardTable(file, awards::VideoAwards, awards::VideoYears);
  IOResult();
  game::RandomSeed(uint32_t(size));
  for (int category = 1; category <= 10; category++) {
    int kind = game::PickQuestionKind(category);
    if (game::KindCategory(kind) != category) std::abort();
  }
  // Every kind's text for a year drawn from the input, and a question of one kind drawn
  // from it: the search behind a question (every year and kind of its category until
  // one can be made) is the costly part, and across the inputs every kind comes up.
  const unsigned draw = unsigned(size) * 31 + (size ? data[0] : 0);
  for (int kind = 1; kind <= game::QuestionKinds; kind++)
    game::ComposeQuestionText(kind, 1 + int(draw % unsigned(game::KindYearCount(kind))));
  CheckQuestion(game::ComposeQuestion(1 + int(draw % game::QuestionKinds)));
  return 0;
}
