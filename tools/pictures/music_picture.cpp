// SPDX-License-Identifier: GPL-2.0-or-later
// The Kudora award browser: the year's title sits in a marquee of bulbs, and the stage
// shows between the black bands of the five awards. The browser draws its own frame
// round the screen's edge.
#include "art.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

// Where the page draws its black bars: the art under them would never be seen.
void PageBars() {
  setfillstyle(SOLID_FILL, BLACK);
  bar(190, 5, 450, 53);
  for (int i = 0; i < 5; i++) {
    bar(5, 142 + 60 * i, 635, 167 + 60 * i);
    if (i <= 2) bar(200, 97 + 60 * i, 440, 132 + 60 * i);
    else bar(60, 97 + 60 * i, 580, 142 + 60 * i);
  }
  bar(0, 440, 639, 479);   // the button strip
  // The last eight columns are never drawn by a picture and stay black; a black margin
  // at the left keeps the page even.
  bar(0, 0, 7, 479);
  setcolor(BLACK);
  for (int i = 0; i < 3; i++) rectangle(i, i, 639 - i, 479 - i);   // the frame
}

void TitleMarquee() {
  setfillstyle(SOLID_FILL, RED);
  bar(180, 0, 460, 62);
  setcolor(YELLOW);
  rectangle(180, 0, 460, 62);
  rectangle(186, 2, 454, 57);
  int lit = 0;
  auto bulb = [&](int x, int y) {
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, lit++ % 3 == 0 ? WHITE : YELLOW);
    fillellipse(x, y, 2, 2);
  };
  for (int x = 194; x <= 446; x += 12) bulb(x, 59);
  for (int y = 8; y <= 50; y += 12) {
    bulb(183, y);
    bulb(457, y);
  }
}

}   // namespace

void DrawMusicBrowserPicture() {
  for (int y = 0; y < 408; y++) DitherBar(0, y, 639, y, BLUE, BLACK, y < 204 ? 2 : 4);
  StarField(3, 3, 636, 400, 260, 1958);
  SpotLamp(150, 74, false);
  SpotLamp(490, 74, true);
  Beam(144, 80, 10, 140, 408, YELLOW, 4);
  Beam(496, 80, 500, 630, 408, LIGHTCYAN, 4);
  Record(102, 230, 78, LIGHTRED);
  Record(538, 230, 78, LIGHTBLUE);
  Note(30, 300, LIGHTMAGENTA);
  Note(600, 300, LIGHTGREEN);
  Note(24, 362, YELLOW);
  Note(604, 362, LIGHTCYAN);
  StageFloor(3, 636, 408, 439);
  Footlights(3, 636, 435);
  TitleMarquee();
  ShadowText(96, 6, "Kudora", {TRIPLEX_SCR_FONT, 5, 1, 1, 1, 1}, YELLOW, RED, 2);
  ShadowText(546, 6, "Awards", {TRIPLEX_SCR_FONT, 5, 1, 1, 1, 1}, YELLOW, RED, 2);
  PageBars();
}
