// SPDX-License-Identifier: GPL-2.0-or-later
// The music-video award browser: a film strip across the top, two television sets, and
// searchlights that sweep up between the black bands of the five awards.
#include "art.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

void PageBars() {
  setfillstyle(SOLID_FILL, BLACK);
  bar(190, 5, 450, 45);
  for (int i = 0; i < 5; i++) {
    bar(5, 202 + 50 * i, 635, 227 + 50 * i);
    if (i <= 2) bar(200, 157 + 50 * i, 440, 192 + 50 * i);
    else bar(60, 157 + 50 * i, 580, 202 + 50 * i);
  }
  bar(0, 440, 639, 479);   // the button strip
  // The last eight columns are never drawn by a picture and stay black; a black margin
  // at the left keeps the page even.
  bar(0, 0, 7, 479);
}

void FilmStrip(int top, int bottom) {
  setfillstyle(SOLID_FILL, BLACK);
  bar(0, top, 639, bottom);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  // The strip ends where the picture does, eight pixels short of the screen's edge.
  for (int x = 10; x + 7 < 632; x += 16) {
    bar(x, top + 3, x + 7, top + 7);
    bar(x, bottom - 7, x + 7, bottom - 3);
  }
  // The frames: a little stage each, lit in turn from left and right.
  static const int skies[] = {BLUE, MAGENTA, CYAN, RED};
  int frame = 0;
  for (int x = 12; x + 53 < 632; x += 62, frame++) {
    DitherBar(x, top + 11, x + 53, bottom - 11, skies[frame % 4], BLACK, 8);
    Sparkle(x + 14 + (frame * 11) % 28, top + 18, 2, YELLOW);
    Note(x + 34, bottom - 16, WHITE);
  }
}

// A film camera with its two reels, lens to the right, centred on (cx, cy).
void Camera(int cx, int cy) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  fillellipse(cx - 22, cy - 8, 11, 11);
  fillellipse(cx + 2, cy - 10, 9, 9);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(cx - 22, cy - 8, 3, 3);
  fillellipse(cx + 2, cy - 10, 3, 3);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(cx - 34, cy, cx + 14, cy + 18);
  rectangle(cx - 34, cy, cx + 14, cy + 18);
  int lens[] = {cx + 14, cy + 5, cx + 30, cy - 1, cx + 30, cy + 19, cx + 14, cy + 13};
  fillpoly(4, lens);
  setcolor(LIGHTRED);
  setfillstyle(SOLID_FILL, LIGHTRED);
  fillellipse(cx - 26, cy + 6, 2, 2);   // the recording lamp
}

// A clapperboard, its striped clapper raised.
void Clapperboard(int cx, int cy) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, BLACK);
  bar(cx - 26, cy - 2, cx + 26, cy + 20);
  rectangle(cx - 26, cy - 2, cx + 26, cy + 20);
  line(cx - 22, cy + 7, cx + 22, cy + 7);
  line(cx - 22, cy + 13, cx + 22, cy + 13);
  line(cx, cy + 7, cx, cy + 19);
  // The clapper, hinged at the left, raised at the right.
  auto lower = [&](int x) { return cy - 4 - (x - (cx - 26)) * 12 / 52; };
  for (int i = 0; i < 6; i++) {
    int x0 = cx - 26 + i * 9, x1 = x0 + 9 > cx + 26 ? cx + 26 : x0 + 9;
    int stripe[] = {x0, lower(x0), x1, lower(x1), x1, lower(x1) - 7, x0, lower(x0) - 7};
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, i % 2 ? BLACK : WHITE);
    fillpoly(4, stripe);
  }
}

void Television(int left, int top, int right, int bottom, bool colourBars) {
  setcolor(LIGHTGRAY);
  setfillstyle(SOLID_FILL, DARKGRAY);
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  int sl = left + 8, st = top + 8, sr = right - 30, sb = bottom - 8;
  if (colourBars) {
    static const int bars[] = {WHITE, YELLOW, LIGHTCYAN, LIGHTGREEN, LIGHTMAGENTA, LIGHTRED, LIGHTBLUE};
    int width = (sr - sl + 1) / 7;
    for (int i = 0; i < 7; i++) {
      setfillstyle(SOLID_FILL, bars[i]);
      bar(sl + i * width, st, i == 6 ? sr : sl + (i + 1) * width - 1, sb - 14);
    }
    DitherBar(sl, sb - 13, sr, sb, BLUE, BLACK, 8);
  } else {
    DitherBar(sl, st, sr, sb, BLUE, BLACK, 4);
    StarField(sl + 2, st + 2, sr - 2, sb - 2, 12, 1984);
    Trophy((sl + sr) / 2, sb - 2, sb - st - 6);
  }
  setcolor(BLACK);
  rectangle(sl - 1, st - 1, sr + 1, sb + 1);
  // Knobs and the speaker grille.
  setcolor(LIGHTGRAY);
  setfillstyle(SOLID_FILL, BLACK);
  fillellipse(right - 15, top + 20, 6, 6);
  fillellipse(right - 15, top + 40, 6, 6);
  for (int y = top + 55; y < bottom - 8; y += 4) line(right - 22, y, right - 8, y);
}

}   // namespace

void DrawVideoBrowserPicture() {
  for (int y = 0; y < 430; y++) DitherBar(0, y, 639, y, BLUE, BLACK, y < 215 ? 4 : 2);
  StarField(0, 0, 631, 430, 260, 1984);
  // Searchlights in the wings sweep up past the award bands.
  Beam(40, 432, 10, 170, 105, YELLOW, 4);
  Beam(600, 432, 470, 630, 105, LIGHTCYAN, 4);
  FilmStrip(52, 100);
  Television(18, 108, 186, 198, true);
  Television(454, 108, 622, 198, false);
  ShadowText(320, 106, "Music Video Awards", {TRIPLEX_FONT, 3, 1, 1, 1, 1}, YELLOW, RED, 2);
  Camera(96, 26);
  Clapperboard(544, 26);
  setcolor(YELLOW);
  line(0, 430, 631, 430);
  Footlights(0, 631, 436);
  PageBars();
}
