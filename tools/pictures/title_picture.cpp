// SPDX-License-Identifier: GPL-2.0-or-later
// The title and farewell picture: the name in neon over a dark stage, between the
// curtains. The middle of the lower half stays black: the welcome box opens there at
// start-up, and the farewell prompt is written there.
#include <cmath>

#include "art.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

constexpr int StageEdge = 345;

void NightWall() {
  // A faint blue glow behind the sign, fading into black above and below.
  for (int y = 0; y < StageEdge; y++) {
    int level = int(7 * std::sin(3.14159 * y / StageEdge));
    DitherBar(0, y, 639, y, BLUE, BLACK, level);
  }
  StarField(40, 42, 600, 300, 170, 1994);
}

void StageLights() {
  SpotLamp(112, 58, true);
  SpotLamp(528, 58, false);
  Beam(118, 64, 236, 330, StageEdge, LIGHTCYAN, 4);
  Beam(522, 64, 310, 404, StageEdge, YELLOW, 4);
}

void StageFront() {
  setcolor(YELLOW);
  line(0, StageEdge, 639, StageEdge);
  setcolor(BROWN);
  line(0, StageEdge + 1, 639, StageEdge + 1);
  LightPool(283, StageEdge - 6, 60, 6, LIGHTCYAN, 6);
  LightPool(357, StageEdge - 6, 60, 6, YELLOW, 6);
}

}   // namespace

void DrawTitlePicture() {
  NightWall();
  StageLights();
  StageFront();
  Curtain(0, 104, 0, 470, 290);
  Curtain(639, 535, 0, 470, 290);
  Valance(0, 639, 0, 40);

  NeonFrame(132, 72, 508, 202, CYAN, LIGHTCYAN, WHITE);
  NeonText(320, 92, "Ovatium", {TRIPLEX_SCR_FONT, USER_CHAR_SIZE, 7, 2, 7, 2}, MAGENTA, LIGHTMAGENTA, WHITE);
  ShadowText(320, 216, "The Music Award Trivia Game", {TRIPLEX_FONT, 2, 1, 1, 1, 1}, YELLOW, RED, 2);
  Trophy(320, StageEdge - 2, 96);
  Record(196, 312, 30, LIGHTRED);
  Record(444, 312, 30, LIGHTBLUE);
}
