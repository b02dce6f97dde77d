// SPDX-License-Identifier: GPL-2.0-or-later
// The board ring, the tokens moving over the board picture, the die and the centre panel.
#include "game/board.h"

#include <string>

#include "base/savedarea.h"
#include "game/random.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/clock.h"
#include "sound/effects.h"

namespace game {

// Squares are numbered from 1, so element 0 stays unused. PrepareBoard must fill the array before
// any token is placed.
BoardSquare BoardSquares[SquareCount + 1];

namespace {

// Where the digit sits on a token: the "2" of the Gothic font is a pixel wider.
constexpr int DigitOffsetX[5] = {0, 2, 1, 2, 2};

// x and y are the centre of a player's score circle in panel coordinates, and nameY is the top of
// the name centred on it. With y 110 and radius 25 the circle starts at 85, so the name begins 15
// pixels higher, at 70.
struct ScoreToken {
  int16_t x, y, nameY;
};
constexpr ScoreToken ScoreTokens[5] = {{0, 0, 0}, {320, 40, 0}, {320, 110, 70}, {400, 40, 0}, {400, 110, 70}};
constexpr int ScoreRadius = 25;

// A position outside 1-22 is read as square 1, which keeps the array index valid. The player
// number is not checked here, so callers must pass 1-4.
const TokenPlace& PlaceOf(int player) {
  int square = PlayerState[player].position;
  if (square < 1 || square > SquareCount) square = 1;
  return BoardSquares[square].places[player];
}

// Must run before the token is drawn at its new place, or the token itself would be kept as
// background. Token places are at least 35 pixels apart and a block is 31 wide, so it does not
// take in another player's token.
void SaveUnderToken(int player) {
  const TokenPlace& at = PlaceOf(player);
  base::KeepArea(PlayerState[player].background, at.x - TokenRadius, at.y - TokenRadius, at.x + TokenRadius,
                 at.y + TokenRadius);
}

// Uses the player's present position, so it has to run before that position changes.
void RestoreUnderToken(int player) {
  const TokenPlace& at = PlaceOf(player);
  base::PutBackArea(PlayerState[player].background, at.x - TokenRadius, at.y - TokenRadius);
}

// Every square's token places and colour, from the board's layout.
void FillSquares() {
  for (int s = 1; s <= SquareCount; ++s) {
    for (int p = 1; p <= MaxPlayers; ++p) BoardSquares[s].places[p] = TokenPlaceOn(s, p);
    BoardSquares[s].colour = SquareColours[s];
  }
}

}   // namespace

void SetPanelViewport(bool clip) { setviewport(PanelLeft, PanelTop, PanelRight, PanelBottom, clip ? 1 : 0); }

void SetScreenViewport() { setviewport(0, 0, 639, 479, 1); }

void PrepareBoard() {
  for (int p = 1; p <= MaxPlayers; ++p) {
    PlayerState[p].position = 1;
    // One store a player for the whole run: a later board game reuses it.
    base::ReserveArea(PlayerState[p].background, 0, 0, 2 * TokenRadius, 2 * TokenRadius);
  }
  DieValue = 6;
  FillSquares();
}

// Keeps the blocks of square 1 whatever the positions say, so no token may be standing there yet,
// and the positions must be 1 before these blocks are put back.
void SaveTokenBackgrounds() {
  for (int p = 1; p <= MaxPlayers; ++p) {
    const TokenPlace& at = BoardSquares[1].places[p];
    base::KeepArea(PlayerState[p].background, at.x - TokenRadius, at.y - TokenRadius, at.x + TokenRadius,
                   at.y + TokenRadius);
  }
}

void EraseTokens() {
  // Covers all four players, because the player count may have changed since the tokens were
  // drawn. A player without a token just gets the same background again.
  for (int p = 1; p <= MaxPlayers; ++p) RestoreUnderToken(p);
}

void DrawTokens() {
  for (int p = 1; p <= GameSettings.playerCount; ++p) DrawToken(p);
}

void DrawToken(int player) {
  if (player < 1 || player > MaxPlayers) return;
  const TokenPlace& at = PlaceOf(player);
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, TokenColour[player]);
  fillellipse(at.x, at.y, TokenRadius, TokenRadius);
  settextstyle(GOTHIC_FONT, HORIZ_DIR, 3);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(YELLOW);
  outtextxy(at.x + DigitOffsetX[player], at.y - 5, std::to_string(player));
}

void MoveToken(int player, int steps) {
  if (player < 1 || player > MaxPlayers) return;
  SetScreenViewport();
  // Each step puts back the old block, advances, keeps the new block and draws, in that order. A
  // roll of 4 from square 20 visits 21, 22, 1 and 2.
  for (int i = 0; i < steps; ++i) {
    RestoreUnderToken(player);
    uint8_t& position = PlayerState[player].position;
    position = position >= SquareCount ? 1 : position + 1;
    SaveUnderToken(player);
    DrawToken(player);
    if (GameSettings.speakerEffects) sound::StepChime();
    Delay(100);
  }
  SetPanelViewport(false);
}

int RollDie() {
  int frames = Random(7) + Random(7);
  // At least one frame has to run; with none, the previous throw would be returned as the new one.
  if (frames == 0) frames = 1;
  int value = DieValue;
  for (int i = 0; i < frames; ++i) {
    value = Random(6) + 1;
    DrawDie(0);
    Delay(50);
    DrawDie(value);
    if (GameSettings.speakerEffects) sound::DieTick();
    Delay(50);
  }
  DieValue = static_cast<uint8_t>(value);
  return value;
}

void DrawDie(int value) {
  // Pips a face shows, as bits: 1 top left, 2 top right, 4 middle left, 8 centre,
  // 16 middle right, 32 bottom left, 64 bottom right.
  static constexpr uint8_t Faces[7] = {
      0, 8, 1 | 64, 2 | 32 | 8, 1 | 2 | 32 | 64, 1 | 2 | 32 | 64 | 8, 1 | 2 | 32 | 64 | 4 | 16};
  static constexpr int PipX[7] = {352, 368, 352, 360, 368, 352, 368};
  static constexpr int PipY[7] = {162, 162, 170, 170, 170, 178, 178};
  setfillstyle(SOLID_FILL, WHITE);
  bar(344, 154, 376, 186);
  setfillstyle(SOLID_FILL, BROWN);
  setcolor(BROWN);
  // A value outside 0-6 gives a blank face, as 0 does. For 3 the bits 2, 8 and 32 select entries
  // 1, 3 and 5 of the pip tables, a diagonal from top right to bottom left.
  uint8_t face = value >= 0 && value <= 6 ? Faces[value] : 0;
  for (int i = 0; i < 7; ++i)
    if (face & (1 << i)) fillellipse(PipX[i], PipY[i], 3, 3);
}

void DrawScorePanel() {
  settextjustify(LEFT_TEXT, TOP_TEXT);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  setcolor(YELLOW);
  clearviewport();
  rectangle(1, 1, 454, 255);
  setfillstyle(SOLID_FILL, BLACK);
  bar(1, 1, 454, 255);

  for (int c = 1; c <= ColourCount; ++c) {
    int top = 20 + 35 * (c - 1);
    setfillstyle(SOLID_FILL, PieceColourIndex[c]);
    bar(35, top, 85, top + 25);
  }
  setusercharsize(3, 2, 2, 1);
  setcolor(YELLOW);
  for (int c = 1; c <= ColourCount; ++c) {
    int category = GameSettings.categories[c];
    if (category >= 1 && category <= CategoryCount)
      outtextxy(100, 20 + 35 * (c - 1), CategoryNames[category]);
  }

  int players = GameSettings.playerCount;
  setcolor(WHITE);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setusercharsize(1, 1, 1, 1);
  for (int p = 1; p <= MaxPlayers; ++p)
    if (p == 1 || p <= players)
      outtextxy(ScoreTokens[p].x, ScoreTokens[p].nameY, GameSettings.playerNames[p]);
  if (CurrentPlayer >= 1 && CurrentPlayer <= MaxPlayers) {
    setcolor(YELLOW);
    outtextxy(ScoreTokens[CurrentPlayer].x, ScoreTokens[CurrentPlayer].nameY,
              GameSettings.playerNames[CurrentPlayer]);
  }

  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  for (int p = 1; p <= MaxPlayers; ++p) {
    if (p != 1 && p > players) continue;
    const ScoreToken& t = ScoreTokens[p];
    setcolor(TokenColour[p]);
    circle(t.x, t.y, ScoreRadius);
    setfillstyle(CLOSE_DOT_FILL, TokenColour[p]);
    // Five slices of 72 degrees cover the circle with a dotted pattern. Pieces already won are
    // then painted solid over their slice, colour 3 from 144 to 216 degrees.
    for (int c = 1; c <= ColourCount; ++c) pieslice(t.x, t.y, (c - 1) * 72, c * 72, ScoreRadius);
    for (int c = 1; c <= ColourCount; ++c) {
      setfillstyle(SOLID_FILL, PieceColourIndex[c]);
      if (PlayerState[p].pieces[c]) pieslice(t.x, t.y, (c - 1) * 72, c * 72, ScoreRadius);
    }
  }
  DrawDie(DieValue);
}

// The tokens are erased at their old positions first, then the bare square 1 is saved, and the
// positions are reset after that. Resetting them earlier would put the old blocks back on the
// wrong square.
void NewGame() {
  SetScreenViewport();
  EraseTokens();
  SaveTokenBackgrounds();
  ResetPieces();
  for (int p = 1; p <= MaxPlayers; ++p) PlayerState[p].position = 1;
  CurrentPlayer = 1;
  DrawTokens();
  SetPanelViewport(false);
  if (GameSettings.speakerEffects) sound::Fanfare();
}

}   // namespace game
