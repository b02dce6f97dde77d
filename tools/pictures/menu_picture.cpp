// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu: the stage of the award night, curtains open, the golden gramophone in
// the spotlights, the show's name in lights. The band at the bottom stays black: the
// menu's buttons are drawn there.
#include <cmath>

#include "art.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

constexpr int FloorTop = 330, FloorBottom = 447;

void BackWall() {
  for (int y = 0; y < FloorTop; y++) {
    int level = 9 * y / FloorTop;
    DitherBar(0, y, 639, y, BLUE, BLACK, level);
  }
  StarField(86, 56, 553, 320, 170, 4);
}

// The name in lights: a red board ringed with bulbs.
void MarqueeSign(int left, int top, int right, int bottom) {
  setfillstyle(SOLID_FILL, RED);
  bar(left, top, right, bottom);
  setfillstyle(SOLID_FILL, BLACK);
  bar(left + 12, top + 12, right - 12, bottom - 12);
  setcolor(YELLOW);
  rectangle(left, top, right, bottom);
  rectangle(left + 12, top + 12, right - 12, bottom - 12);
  int lit = 0;
  auto bulb = [&](int x, int y) {
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, lit++ % 3 == 0 ? WHITE : YELLOW);
    fillellipse(x, y, 3, 3);
  };
  for (int x = left + 8; x <= right - 6; x += 14) {
    bulb(x, top + 6);
    bulb(x, bottom - 6);
  }
  for (int y = top + 20; y <= bottom - 18; y += 14) {
    bulb(left + 6, y);
    bulb(right - 6, y);
  }
  ShadowText((left + right) / 2, top + 14, "Ovatium", {TRIPLEX_FONT, 6, 1, 1, 1, 1}, YELLOW, LIGHTRED, 2);
}

}   // namespace

void DrawMenuPicture() {
  BackWall();
  StageFloor(0, 639, FloorTop, FloorBottom);
  SpotLamp(118, 66, true);
  SpotLamp(522, 66, false);
  Beam(124, 72, 250, 330, 388, YELLOW, 4);
  Beam(516, 72, 310, 390, 388, LIGHTCYAN, 4);
  LightPool(320, 390, 120, 14, YELLOW, 4);
  MarqueeSign(190, 62, 450, 156);
  Record(168, 372, 48, LIGHTRED);
  Record(472, 372, 48, LIGHTBLUE);
  Trophy(320, 396, 200);
  Note(150, 236, LIGHTMAGENTA);
  Note(190, 196, LIGHTCYAN);
  Note(470, 206, YELLOW);
  Note(500, 262, LIGHTGREEN);
  Footlights(86, 553, 442);
  Curtain(0, 92, 0, 440, 280);
  Curtain(639, 547, 0, 440, 280);
  Valance(0, 639, 0, 52);
  // The buttons' band.
  setfillstyle(SOLID_FILL, BLACK);
  bar(0, 448, 639, 479);
}
