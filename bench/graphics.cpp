// SPDX-License-Identifier: GPL-2.0-or-later
// How fast the graphics library fills, restores and letters the screen: the board's
// centre panel repaint, a dialog's saved background coming back, and a help-page line.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/bgi.h"

namespace {

void StartGraphics() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
}

void BM_BarCentrePanel(benchmark::State& state) {
  StartGraphics();
  setfillstyle(state.range(0) ? CLOSE_DOT_FILL : SOLID_FILL, WHITE);
  for (auto _ : state) bar(93, 140, 548, 396);
  state.SetItemsProcessed(state.iterations() * 456 * 257);
}
BENCHMARK(BM_BarCentrePanel)->Arg(0)->Arg(1);

void BM_PutimageDialog(benchmark::State& state) {
  StartGraphics();
  std::vector<uint8_t> saved(imagesize(49, 89, 411, 191));
  getimage(49, 89, 411, 191, saved.data());
  for (auto _ : state) putimage(49, 89, saved.data(), COPY_PUT);
  state.SetItemsProcessed(state.iterations() * 363 * 103);
}
BENCHMARK(BM_PutimageDialog);

void BM_OuttextxyHelpLine(benchmark::State& state) {
  StartGraphics();
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(BLACK);
  for (auto _ : state) outtextxy(10, 55, "by clicking the box or typing the letter on");
}
BENCHMARK(BM_OuttextxyHelpLine);

void BM_OuttextxyTitle(benchmark::State& state) {
  StartGraphics();
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 7);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  for (auto _ : state) outtextxy(320, 100, "Kudora Awards");
}
BENCHMARK(BM_OuttextxyTitle);

}   // namespace

BENCHMARK_MAIN();
