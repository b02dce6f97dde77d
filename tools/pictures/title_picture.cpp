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
    int level = int(7 * std::sin(3.14159 * y / StageEdge)) & ~1;
    DitherBar(0, y, 639, y, BLUE, BLACK, level);
  }
  StarField(96, 42, 543, 300, 150, 1994);
}

void StageLights() {
  SpotLamp(132, 58, true);
  SpotLamp(508, 58, false);
  Beam(138, 64, 236, 330, StageEdge, LIGHTCYAN, 4);
  Beam(502, 64, 310, 404, StageEdge, YELLOW, 4);
}

void StageFront() {
  setcolor(YELLOW);
  line(96, StageEdge, 543, StageEdge);
  setcolor(BROWN);
  line(96, StageEdge + 1, 543, StageEdge + 1);
  LightPool(283, StageEdge - 6, 60, 6, LIGHTCYAN, 6);
  LightPool(357, StageEdge - 6, 60, 6, YELLOW, 6);
}

}  // namespace

void DrawTitlePicture() {
  NightWall();
  StageLights();
  StageFront();
  Curtain(0, 95, 0, 470, true);
  Curtain(544, 639, 0, 470, false);
  Valance(0, 639, 0, 40);

  NeonFrame(150, 88, 490, 238, CYAN, LIGHTCYAN, WHITE);
  NeonText(320, 92, "Ovatium", {TRIPLEX_SCR_FONT, USER_CHAR_SIZE, 3, 1, 3, 1}, MAGENTA,
           LIGHTMAGENTA, WHITE);
  ShadowText(320, 262, "The Music Award Trivia Game", {TRIPLEX_FONT, 2, 1, 1, 1, 1}, YELLOW,
             RED, 2);
  Trophy(320, StageEdge - 2, 58);
  Record(200, 318, 24, LIGHTRED);
  Record(440, 318, 24, LIGHTBLUE);
}
