// SPDX-License-Identifier: GPL-2.0-or-later
// A full redraw of each screen of the game, drawn with the game's own procedures on
// the headless host: the main menu (picture and buttons), a Kudora page over its
// picture and a page turn alone, the board screen, and a question window. The screens'
// loops draw and then wait for input; what they draw is repeated here call for call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "awards/awards.h"
#include "awards/browsers.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/questions.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/host/snapshot.h"
#include "support/headless.h"
#include "base/picture.h"
#include "shell/startup.h"
#include "ui/buttons.h"

namespace {

// The screens drawn as the game draws them, from the game's folder.
void StartInGameFolder() {
  static bool started = false;
  if (started) return;
  started = true;
  if (chdir(GAME_DIR) != 0) std::abort();
  StartHeadless();
  LoadAwardTables();
}

// With OVATIUM_BENCH_SNAPSHOTS set, each screen leaves a snapshot of what it drew there.
void Snapshot(const char* name) {
  if (const char* folder = std::getenv("OVATIUM_BENCH_SNAPSHOTS"))
    HostWriteSnapshot(std::string(folder) + "/" + name + ".png");
}

void MenuScreen(benchmark::State& state) {
  StartInGameFolder();
  static const char* const Captions[4] = {"Board Game", "Kudora", "MTV", "Quit"};
  for (auto _ : state) {
    setviewport(0, 0, 639, 479, 1);
    ShowPicture("kudo4.pic");
    setfillstyle(SOLID_FILL, BLACK);
    bar(632, 0, 639, 479);
    for (int i = 0; i < 4; ++i) DrawMenuButton(int16_t(50 + 140 * i), 452, 120, 25, Captions[i]);
  }
  Snapshot("MenuScreen");
}
BENCHMARK(MenuScreen)->Unit(benchmark::kMicrosecond);

void KudoraScreen(benchmark::State& state) {
  StartInGameFolder();
  static const char* const Labels[6] = {"<- Prev", "Person", "Year", "Song", "Next ->", "Quit"};
  for (auto _ : state) {
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    ShowPicture("kudo5.pic");
    setcolor(LIGHTMAGENTA);
    rectangle(0, 0, getmaxx(), getmaxy());
    rectangle(2, 2, getmaxx() - 2, getmaxy() - 2);
    setcolor(LIGHTGRAY);
    rectangle(1, 1, getmaxx() - 1, getmaxy() - 1);
    DrawMusicPage(2);
    for (int i = 0; i < 6; ++i) DrawButton(int16_t(60 + 90 * i), 445, Labels[i], false);
  }
  Snapshot("KudoraScreen");
}
BENCHMARK(KudoraScreen)->Unit(benchmark::kMicrosecond);

// Next or Prev: the page is drawn over the picture already on screen.
void KudoraPageTurn(benchmark::State& state) {
  StartInGameFolder();
  int page = 1;
  for (auto _ : state) {
    DrawMusicPage(page);
    page = page % MusicYears + 1;
  }
  Snapshot("KudoraPageTurn");
}
BENCHMARK(KudoraPageTurn)->Unit(benchmark::kMicrosecond);

void StartTwoPlayerBoard() {
  ResetPieces();
  ApplyDefaultSettings();
  GameSettings.playerCount = 2;
  LoadCategoryNames();
  ResetCategories();
  CurrentPlayer = 1;
}

// The board picture with two tokens, then the board screen's centre panel.
void BoardScreenRedraw(benchmark::State& state) {
  StartInGameFolder();
  StartTwoPlayerBoard();
  static const char* const Labels[5] = {"Roll", "SetUp", "Instr", "New", "Quit"};
  for (auto _ : state) {
    SetScreenViewport();
    ShowPicture("kudo1.pic");
    PrepareBoard();
    SaveTokenBackgrounds();
    for (int p = 1; p <= 2; ++p) DrawToken(p);
    SetPanelViewport(true);
    DrawScorePanel();
    for (int b = 0; b < 5; ++b) DrawButton(int16_t(35 + 75 * b), 195, Labels[b], true);
    setcolor(WHITE);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setusercharsize(1, 1, 1, 1);
    outtextxy(100, 232, "Click a box with the left mouse button");
  }
  Snapshot("BoardScreenRedraw");
}
BENCHMARK(BoardScreenRedraw)->Unit(benchmark::kMicrosecond);

// A multiple-choice question window over the board: frame, names, the question's two
// lines, the four choices, the five boxes and the prompt.
void QuestionWindow(benchmark::State& state) {
  StartInGameFolder();
  StartTwoPlayerBoard();
  LandingColour = 1;
  if (!ComposeQuestion(PickQuestionKind(GameSettings.categories[LandingColour]))) {
    state.SkipWithError("no question could be composed");
    return;
  }
  QuestionLines lines = QuestionDisplayLines();
  static const char* const Numbers[5] = {"", "1.", "2.", "3.", "4."};
  static const char* const Boxes[5] = {"1", "2", "3", "4", "Quit"};
  for (auto _ : state) {
    setviewport(QuestionLeft, QuestionTop, QuestionRight, QuestionBottom, 0);
    DrawQuestionWindow();
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setusercharsize(3, 2, 2, 1);
    setcolor(BLACK);
    for (int x = 12; x <= 13; ++x) {
      outtextxy(x, 30, lines.top);
      outtextxy(x, 55, lines.bottom);
    }
    SetPanelViewport(false);
    setcolor(BLUE);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 1; i <= 4; ++i) {
        outtextxy(20 + pass, 85 + 25 * (i - 1), Numbers[i]);
        outtextxy(45 + pass, 85 + 25 * (i - 1), Question.choices[i]);
      }
    for (int b = 0; b < 5; ++b) DrawButton(int16_t(35 + 75 * b), 200, Boxes[b], true);
    setcolor(GREEN);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setusercharsize(1, 1, 1, 1);
    outtextxy(100, 232, "Click a box with the left mouse button");
  }
  Snapshot("QuestionWindow");
}
BENCHMARK(QuestionWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
