// The board: a ring of 22 coloured squares around the centre panel. Every square holds
// the four 31x31 places where the players' tokens stand on it; the colours are those
// the game reads off each square.
#include "art.h"
#include "pictures.h"
#include "platform/bgi.h"

namespace {

// Square colours as the game numbers them: 1-5 piece colours, 6 chance, 0 no question.
constexpr int SquareColours[23] = {0, 6, 3, 2, 1, 5, 4, 2, 3, 1, 5, 4, 0, 2, 1, 5, 3, 4, 1, 5, 3, 2, 4};
// Screen colour of each piece colour, and the deeper shade of its lower edges.
constexpr int PieceScreenColour[6] = {DARKGRAY, LIGHTRED, LIGHTBLUE, YELLOW, LIGHTGREEN,
                                      LIGHTMAGENTA};
constexpr int PieceShade[6] = {BLACK, RED, BLUE, BROWN, GREEN, MAGENTA};

struct Box {
  int left, top, right, bottom;
};

// The squares follow the players' token places: 90 pixels apart along the top and bottom,
// 80 apart down the sides, each reaching four pixels past the blocks its tokens cover.
Box SquareBox(int n) {
  if (n <= 7) return {11 + 90 * (n - 1), 1, 89 + 90 * (n - 1), 79};
  if (n <= 11) return {551, 82 + 80 * (n - 8), 629, 158 + 80 * (n - 8)};
  if (n <= 18) return {11 + 90 * (18 - n), 401, 89 + 90 * (18 - n), 474};
  return {11, 82 + 80 * (22 - n), 89, 158 + 80 * (22 - n)};
}

void Bevel(const Box& b, int light, int dark) {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(BLACK);
  rectangle(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1);
  for (int i = 0; i < 2; i++) {
    setcolor(light);
    line(b.left + i, b.top + i, b.right - i, b.top + i);
    line(b.left + i, b.top + i, b.left + i, b.bottom - i);
    setcolor(dark);
    line(b.left + i, b.bottom - i, b.right - i, b.bottom - i);
    line(b.right - i, b.top + i + 1, b.right - i, b.bottom - i);
  }
}

// The chance square shows all five colours in bands: any of them may come up.
void ChanceSquare(const Box& b) {
  for (int y = b.top; y <= b.bottom; y++) {
    setfillstyle(SOLID_FILL, PieceScreenColour[1 + (y - b.top) / 6 % 5]);
    bar(b.left, y, b.right, y);
  }
  Bevel(b, WHITE, DARKGRAY);
}

void ColourSquare(const Box& b, int colour) {
  setfillstyle(SOLID_FILL, PieceScreenColour[colour]);
  bar(b.left, b.top, b.right, b.bottom);
  Bevel(b, colour == 0 ? LIGHTGRAY : WHITE, PieceShade[colour]);
}

// Small arrows in the gaps of the top and bottom rows show the way round.
void Arrow(int x, int y, int dir) {
  int points[] = {x - 3 * dir, y - 5, x + 4 * dir, y, x - 3 * dir, y + 5};
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, YELLOW);
  fillpoly(3, points);
}

void Marquee() {
  ShadowText(320, 86, "Ovatium", {TRIPLEX_FONT, 5, 1, 1, 1, 1}, YELLOW, RED, 3);
  Record(140, 110, 26, LIGHTRED);
  Record(500, 110, 26, LIGHTBLUE);
  Note(196, 120, LIGHTCYAN);
  Note(430, 120, LIGHTMAGENTA);
  Sparkle(224, 98, 4, YELLOW);
  Sparkle(416, 98, 4, YELLOW);
}

}  // namespace

void DrawBoardPicture() {
  DitherBar(0, 0, 639, 479, BLUE, BLACK, 2);
  StarField(90, 80, 550, 139, 30, 22);
  for (int n = 1; n <= 22; n++) {
    Box b = SquareBox(n);
    if (SquareColours[n] == 6)
      ChanceSquare(b);
    else
      ColourSquare(b, SquareColours[n]);
  }
  for (int k = 0; k < 6; k++) {
    Arrow(95 + 90 * k, 40, 1);
    Arrow(95 + 90 * k, 437, -1);
  }
  Marquee();
  // The centre panel: the game paints it over on every turn.
  setfillstyle(SOLID_FILL, BLACK);
  bar(93, 140, 548, 396);
}
