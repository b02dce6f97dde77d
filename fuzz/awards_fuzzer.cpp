// SPDX-License-Identifier: GPL-2.0-or-later
// The award loader on any file, then a question of every kind from what it read. The
// loader must stay inside its buffers, and composing must end: with a question whose
// four choices differ, or with the report that none can be made.
#include <cstdlib>

#include "awards/awards.h"
#include "fuzz_support.h"
#include "game/questions.h"
#include "game/random.h"
#include "platform/dos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::MakeScratchFolder();
  fuzz_support::StartHeadlessHost();
  return 0;
}

namespace {

void CheckQuestion(bool made) {
  if (!made) {
    if (Question.kind != 0 || !Question.firstPart.empty()) std::abort();
    return;
  }
  if (Question.rightChoice < 1 || Question.rightChoice > 4) std::abort();
  if (!ChoicesDifferent()) std::abort();
  if (AnswerValue(Question.kind, Question.year) != Question.choices[Question.rightChoice].str()) std::abort();
  QuestionLines lines = QuestionDisplayLines();
  if (lines.top.empty()) std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_support::WriteInput("fuzz.dat", data, size);
  // The same bytes as either list: each table reads as many lines as it has years.
  LoadAwardTable(file, MusicAwards, MusicYears);
  LoadAwardTable(file, VideoAwards, VideoYears);
  IOResult();
  RandomSeed(uint32_t(size));
  for (int category = 1; category <= 10; category++) {
    int kind = PickQuestionKind(category);
    if (KindCategory(kind) != category) std::abort();
  }
  for (int kind = 1; kind <= QuestionKinds; kind++) CheckQuestion(ComposeQuestion(kind));
  return 0;
}
