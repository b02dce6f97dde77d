// SPDX-License-Identifier: GPL-2.0-or-later
// The board as both the game and the board picture see it: the ring of squares, where
// each square lies and where the tokens stand on it, the colour of every square, and the
// screen colours of the piece colours, the tokens and the question window. The picture
// is drawn at build time from this header (tools/pictures), so what a player sees under
// a token is what the game asks about.
#pragma once
#include <cstdint>

#include "platform/bgi.h"

namespace game {

constexpr int SquareCount = 22;
constexpr int ColourCount = 5;   // the piece colours 1 Red, 2 Blue, 3 Yellow, 4 Green, 5 Violet
constexpr int MaxPlayers = 4;

// A square's colour: a piece colour 1-5, or one of these two.
constexpr uint8_t NoColour = 0;       // the square asks nothing; the player rolls again
constexpr uint8_t ChanceColour = 6;   // a piece colour chosen at random on landing

// Square colours around the ring from the top-left corner, clockwise (element 0 unused).
// Square 1, where every token starts, is chance; each piece colour has four squares.
constexpr uint8_t SquareColours[SquareCount + 1] = {0, 6, 3, 2, 1, 5, 4, 2, 3, 1, 5, 4,
                                                    0, 2, 1, 5, 3, 4, 1, 5, 3, 2, 4};

// Screen colour of each piece colour (element 0 unused): the squares, the boxes of the
// score panel and the set-up screen, the slices of the score tokens.
constexpr int PieceColourIndex[ColourCount + 1] = {BLACK,  LIGHTRED,   LIGHTBLUE,
                                                   YELLOW, LIGHTGREEN, LIGHTMAGENTA};
// The frame of the question window for each piece colour (element 0 unused): green and
// violet take the darker green and magenta here, not the colours of their squares.
constexpr int QuestionFrameColour[ColourCount + 1] = {BLACK, LIGHTRED, LIGHTBLUE, YELLOW, GREEN, MAGENTA};
// Token fill colour of each player (element 0 unused).
constexpr int TokenColour[MaxPlayers + 1] = {BLACK, RED, BLUE, GREEN, MAGENTA};

// A token is a circle of this radius; the block saved under it is 31x31.
constexpr int TokenRadius = 15;

struct TokenPlace {
  int16_t x, y;
};

// Where player p (1-4) stands on square s (1-22): squares 1-7 run along the top from the
// left, 8-11 down the right side, 12-18 along the bottom from the right and 19-22 up the
// left side, 90 pixels apart along the top and bottom and 80 down the sides. On a square
// players 1 and 2 stand in the left column, 3 and 4 in the right one, 40 pixels further;
// players 1 and 3 above, 2 and 4 below, 40 pixels lower (35 on the bottom row, which
// has less room). Two columns 40 apart never share a pixel column, so a token leaving
// never cuts its neighbour's outline.
constexpr TokenPlace TokenPlaceOn(int square, int player) {
  int x = 30, y = 100 + 80 * (22 - square), below = 40;   // the left side
  if (square <= 7) x = 30 + 90 * (square - 1), y = 20;
  else if (square <= 11) x = 570, y = 100 + 80 * (square - 8);
  else if (square <= 18) x = 30 + 90 * (18 - square), y = 420, below = 35;
  if (player >= 3) x += 40;
  if (player % 2 == 0) y += below;
  return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

struct SquareArea {
  int left, top, right, bottom;
};

// A square as the picture paints it: four pixels past the blocks its tokens cover, and
// on the sides, where the squares stand closer, three above and below, which leaves
// their outlines a pixel apart.
constexpr SquareArea SquareAreaOf(int square) {
  const TokenPlace first = TokenPlaceOn(square, 1), last = TokenPlaceOn(square, 4);
  const int margin = TokenRadius + 4;
  const int side = (square >= 8 && square <= 11) || square >= 19 ? 1 : 0;
  return {first.x - margin, first.y - margin + side, last.x + margin, last.y + margin - side};
}

// The centre panel inside the ring, where the turn loop and the question screens draw.
constexpr int PanelLeft = 93, PanelTop = 140, PanelRight = 548, PanelBottom = 396;

}   // namespace game
