// SPDX-License-Identifier: GPL-2.0-or-later
// A full redraw of each screen of the game on the headless host, drawn by the very
// procedures the screens' loops call before they wait for input: the main menu, a
// Kudora page with its picture and strip and a page turn alone, the board screen, and a
// question window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "awards/awards.h"
#include "awards/browsers.h"
#include "base/picture.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/boardgame.h"
#include "game/questions.h"
#include "game/options_file.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/host/snapshot.h"
#include "shell/startup.h"
#include "support/headless.h"

namespace {

// The screens drawn as the game draws them, from the game's folder.
void StartInGameFolder() {
  static bool started = false;
  if (started) return;
  started = true;
  if (chdir(GAME_DIR) != 0) std::abort();
  StartHeadless();
  awards::LoadAwardTables();
}

// With OVATIUM_BENCH_SNAPSHOTS set, each screen leaves a snapshot of what it drew there.
void Snapshot(const char* name) {
  if (const char* folder = std::getenv("OVATIUM_BENCH_SNAPSHOTS"))
    HostWriteSnapshot(std::string(folder) + "/" + name + ".png");
}

void MenuScreen(benchmark::State& state) {
  StartInGameFolder();
  for (auto _ : state) shell::DrawMainMenu();
  Snapshot("MenuScreen");
}
BENCHMARK(MenuScreen)->Unit(benchmark::kMicrosecond);

void KudoraScreen(benchmark::State& state) {
  StartInGameFolder();
  for (auto _ : state) awards::DrawMusicBrowserScreen(2);
  Snapshot("KudoraScreen");
}
BENCHMARK(KudoraScreen)->Unit(benchmark::kMicrosecond);

// Next or Prev: the page is drawn over the picture already on screen.
void KudoraPageTurn(benchmark::State& state) {
  StartInGameFolder();
  int page = 1;
  for (auto _ : state) {
    awards::DrawMusicPage(page);
    page = page % awards::MusicYears + 1;
  }
  Snapshot("KudoraPageTurn");
}
BENCHMARK(KudoraPageTurn)->Unit(benchmark::kMicrosecond);

void StartTwoPlayerBoard() {
  game::ResetPieces();
  game::ApplyDefaultSettings();
  game::GameSettings.playerCount = 2;
  game::LoadCategoryNames();
  game::ResetCategories();
  game::CurrentPlayer = 1;
}

// The board picture with two tokens, then the board screen's centre panel.
void BoardScreenRedraw(benchmark::State& state) {
  StartInGameFolder();
  StartTwoPlayerBoard();
  for (auto _ : state) {
    game::SetScreenViewport();
    base::ShowPicture("kudo1.pic");
    game::PrepareBoard();
    game::SaveTokenBackgrounds();
    game::DrawTokens();
    game::SetPanelViewport(true);
    game::DrawBoardScreen();
  }
  Snapshot("BoardScreenRedraw");
}
BENCHMARK(BoardScreenRedraw)->Unit(benchmark::kMicrosecond);

// A multiple-choice question window over the board: frame, names, the question's two
// lines, the four choices, the five boxes and the prompt.
void QuestionWindow(benchmark::State& state) {
  StartInGameFolder();
  StartTwoPlayerBoard();
  game::LandingColour = 1;
  if (!game::ComposeQuestion(game::PickQuestionKind(game::GameSettings.categories[game::LandingColour]))) {
    state.SkipWithError("no question could be composed");
    return;
  }
  for (auto _ : state) {
    setviewport(game::QuestionLeft, game::QuestionTop, game::QuestionRight, game::QuestionBottom, 0);
    game::DrawQuestionWindow();
    game::DrawQuestionText();
    game::SetPanelViewport(false);
    game::DrawMultipleChoices();
  }
  Snapshot("QuestionWindow");
}
BENCHMARK(QuestionWindow)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
