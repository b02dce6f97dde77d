// SPDX-License-Identifier: GPL-2.0-or-later
// The board: the ring and its token places, tokens moving over the picture, the die
// and the score panel, on the headless screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/random.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "support/screen.h"

namespace game {

using namespace game_test;

namespace {

// A picture with no two neighbouring pixels alike, so any damage shows.
void DrawPattern() {
  setviewport(0, 0, 639, 479, 1);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) putpixel(x, y, (x * 3 + y * 5) % 16);
}

bool BlockIsPattern(int cx, int cy) {
  for (int y = cy - 15; y <= cy + 15; ++y)
    for (int x = cx - 15; x <= cx + 15; ++x)
      if (PixelAt(x, y) != (x * 3 + y * 5) % 16) return false;
  return true;
}

class Board : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartGameScreen(); }
  void SetUp() override {
    GameSettings.speakerEffects = false;
    PrepareBoard();
    DrawPattern();
    SaveTokenBackgrounds();
  }
};

TEST_F(Board, RingColoursAndPlaces) {
  int perColour[7] = {};
  for (int s = 1; s <= SquareCount; ++s) {
    EXPECT_EQ(BoardSquares[s].colour, SquareColours[s]) << s;
    for (int p = 1; p <= MaxPlayers; ++p) {
      EXPECT_EQ(BoardSquares[s].places[p].x, TokenPlaceOn(s, p).x) << s << "/" << p;
      EXPECT_EQ(BoardSquares[s].places[p].y, TokenPlaceOn(s, p).y) << s << "/" << p;
    }
    perColour[BoardSquares[s].colour]++;
  }
  for (int c = 1; c <= ColourCount; ++c) EXPECT_EQ(perColour[c], 4) << "piece colour " << c;
  EXPECT_EQ(BoardSquares[1].colour, ChanceColour) << "the start is chance";
  EXPECT_EQ(BoardSquares[12].colour, NoColour) << "the far corner asks nothing";
  struct PlaceCase {
    int square, player, x, y;
  };
  const PlaceCase places[] = {{1, 1, 30, 20},    {1, 4, 70, 60},    {7, 3, 610, 20},  {8, 1, 570, 100},
                              {11, 4, 610, 380}, {12, 1, 570, 420}, {18, 2, 30, 455}, {13, 3, 520, 420},
                              {19, 1, 30, 340},  {22, 4, 70, 140},  {22, 1, 30, 100}};
  for (const PlaceCase& p : places) {
    EXPECT_EQ(BoardSquares[p.square].places[p.player].x, p.x) << p.square << "/" << p.player;
    EXPECT_EQ(BoardSquares[p.square].places[p.player].y, p.y) << p.square << "/" << p.player;
  }
  EXPECT_EQ(DieValue, 6);
}

// The layout the picture is painted from: every token's block lies inside its square,
// the tokens of one square never touch, the squares' outlines never meet, and the ring
// stays on the screen and off the centre panel.
TEST(BoardLayout, SquaresHoldTheirTokensAndNeverMeet) {
  auto overlap = [](const SquareArea& a, const SquareArea& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  auto block = [](const TokenPlace& at) {
    return SquareArea{at.x - TokenRadius, at.y - TokenRadius, at.x + TokenRadius, at.y + TokenRadius};
  };
  const SquareArea screen = {0, 0, ScreenWidth - 1, ScreenHeight - 1};
  const SquareArea panel = {PanelLeft, PanelTop, PanelRight, PanelBottom};
  for (int s = 1; s <= SquareCount; ++s) {
    SCOPED_TRACE("square " + std::to_string(s));
    const SquareArea area = SquareAreaOf(s);
    const SquareArea outline = {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
    EXPECT_TRUE(outline.left >= screen.left && outline.right <= screen.right && outline.top >= screen.top &&
                outline.bottom <= screen.bottom);
    EXPECT_FALSE(overlap(outline, panel));
    for (int p = 1; p <= MaxPlayers; ++p) {
      const SquareArea b = block(TokenPlaceOn(s, p));
      EXPECT_TRUE(b.left > area.left && b.right < area.right && b.top > area.top && b.bottom < area.bottom)
          << "player " << p;
      for (int q = p + 1; q <= MaxPlayers; ++q)
        EXPECT_FALSE(overlap(b, block(TokenPlaceOn(s, q)))) << "players " << p << " and " << q;
    }
    for (int t = s + 1; t <= SquareCount; ++t) {
      const SquareArea other = SquareAreaOf(t);
      EXPECT_FALSE(overlap(outline, {other.left - 1, other.top - 1, other.right + 1, other.bottom + 1}))
          << "square " << t;
    }
  }
}

TEST_F(Board, TokensGoRoundTheRingAndLeaveThePictureIntact) {
  DrawToken(1);
  MoveToken(1, 20);
  EXPECT_EQ(PlayerState[1].position, 21);
  uint64_t start = ClockMilliseconds();
  MoveToken(1, 3);
  EXPECT_GE(ClockMilliseconds() - start, 300u);   // 100 ms a step
  EXPECT_EQ(PlayerState[1].position, 2);
  for (int s : {21, 22, 1}) {
    const TokenPlace& at = BoardSquares[s].places[1];
    EXPECT_TRUE(BlockIsPattern(at.x, at.y)) << "square " << s;
  }
  const TokenPlace& at = BoardSquares[2].places[1];
  EXPECT_EQ(PixelAt(at.x - 15, at.y), YELLOW);   // the outline
  EXPECT_EQ(PixelAt(at.x - 8, at.y + 8), RED);   // the fill of player 1
  // The other players' places on the squares it passed were never touched.
  EXPECT_TRUE(BlockIsPattern(BoardSquares[1].places[2].x, BoardSquares[1].places[2].y));
  SetScreenViewport();   // a move leaves the panel's viewport set
  EraseTokens();
  EXPECT_TRUE(BlockIsPattern(at.x, at.y));
}

// The screen as it should be with every token where it stands: the picture and the four
// tokens drawn on it afresh.
test_support::Pixels Expected() {
  const test_support::Pixels shown = test_support::CopyScreen();
  DrawPattern();
  for (int p = 1; p <= MaxPlayers; ++p) DrawToken(p);
  const test_support::Pixels expected = test_support::CopyScreen();
  std::copy(shown.begin(), shown.end(), ScreenPixels());
  return expected;
}

// Where the screen differs from what it should show, or empty.
std::string Damage(const test_support::Pixels& expected) {
  const test_support::Box damage = test_support::Differences(expected, test_support::CopyScreen());
  return damage.empty() ? "" : test_support::Describe(damage);
}

TEST_F(Board, EveryTokenStaysWholeWhenAnotherMoves) {
  // All four tokens walk to a square, one after the other, and leave it again one by one:
  // after every move each token must be whole and the picture intact around them.
  std::string damage;
  for (int square = 1; square <= SquareCount; ++square) {
    PrepareBoard();
    DrawPattern();
    SaveTokenBackgrounds();
    for (int p = 1; p <= MaxPlayers; ++p) {
      DrawToken(p);
      if (square > 1) MoveToken(p, square - 1);
      SetScreenViewport();
    }
    std::string found = Damage(Expected());
    if (!found.empty()) damage += "all four on square " + std::to_string(square) + ": " + found + "\n";
    for (int p = 1; p <= MaxPlayers; ++p) {
      MoveToken(p, 1);
      SetScreenViewport();
      found = Damage(Expected());
      if (!found.empty())
        damage += "square " + std::to_string(square) + ", token " + std::to_string(p) +
                  " moved on: " + found + "\n";
    }
  }
  EXPECT_EQ(damage, "");
}

// Pip centres in panel coordinates, in reading order, and which each face shows.
TEST_F(Board, DieFaces) {
  const int px[9] = {352, 360, 368, 352, 360, 368, 352, 360, 368};
  const int py[9] = {162, 162, 162, 170, 170, 170, 178, 178, 178};
  const char* faces[7] = {"000000000", "000010000", "100000001", "001010100",
                          "101000101", "101010101", "101101101"};
  SetPanelViewport(false);
  for (int v = 0; v <= 6; ++v) {
    DrawDie(v);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(PixelAt(PanelLeft + px[i], PanelTop + py[i]), faces[v][i] == '1' ? BROWN : WHITE)
          << "face " << v << " pip " << i;
    EXPECT_EQ(PixelAt(PanelLeft + 344, PanelTop + 154), WHITE);
    EXPECT_EQ(PixelAt(PanelLeft + 376, PanelTop + 186), WHITE);
  }
}

TEST_F(Board, ARollShowsAtLeastOneFrame) {
  SetPanelViewport(false);
  // A seed whose first two draws of seven are both 0: no frames by the sum, one shown.
  uint32_t seed = 0;
  for (;; ++seed) {
    RandomSeed(seed);
    if (Random(7) + Random(7) == 0) break;
  }
  RandomSeed(seed);
  Random(7);
  Random(7);
  int expected = Random(6) + 1;
  RandomSeed(seed);
  uint64_t start = ClockMilliseconds();
  int value = RollDie();
  uint64_t spent = ClockMilliseconds() - start;
  EXPECT_EQ(value, expected);
  EXPECT_EQ(DieValue, value);
  EXPECT_GE(spent, 100u);
  EXPECT_LT(spent, 200u);
  for (uint32_t s = 1; s < 40; ++s) {
    RandomSeed(s * 7919);
    int v = RollDie();
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
    EXPECT_EQ(DieValue, v);
  }
}

int ScorePixel(int player, double degrees, int radius) {
  const int cx[5] = {0, 320, 320, 400, 400}, cy[5] = {0, 40, 110, 40, 110};
  double a = degrees * std::numbers::pi / 180;
  return PixelAt(PanelLeft + cx[player] + int(std::lround(radius * std::cos(a))),
                 PanelTop + cy[player] - int(std::lround(radius * std::sin(a))));
}

TEST_F(Board, ScoreTokensShowThePiecesWon) {
  LoadCategoryNames();
  ResetCategories();
  ResetPieces();
  GameSettings.playerCount = 2;
  for (int p = 1; p <= 4; ++p) GameSettings.playerNames[p] = "Player " + std::to_string(p);
  CurrentPlayer = 1;
  PlayerState[2].pieces[1] = true;   // Red
  PlayerState[2].pieces[5] = true;   // Violet
  SetPanelViewport(true);
  DrawScorePanel();
  EXPECT_EQ(ScorePixel(2, 36, 15), LIGHTRED);
  EXPECT_EQ(ScorePixel(2, 324, 15), LIGHTMAGENTA);
  for (double middle : {108.0, 180.0, 252.0}) {
    std::vector<int> seen(16);
    for (int r = 6; r <= 20; ++r)
      for (double d = -10; d <= 10; d += 2) seen[ScorePixel(2, middle + d, r)]++;
    EXPECT_GT(seen[BLUE], 0) << middle;
    EXPECT_GT(seen[BLACK], 0) << middle;
    for (int c : {9, 10, 12, 13, 14}) EXPECT_EQ(seen[c], 0) << middle;
  }
  EXPECT_EQ(ScorePixel(1, 36, 15) == RED || ScorePixel(1, 36, 15) == BLACK, true);
  // Only two players: nothing where the third and fourth would stand.
  for (int p : {3, 4})
    for (int d = 0; d < 360; d += 30) EXPECT_EQ(ScorePixel(p, d, 25), BLACK) << p;
  // The colour boxes and the die.
  EXPECT_EQ(PixelAt(PanelLeft + 60, PanelTop + 30), LIGHTRED);
  EXPECT_EQ(PixelAt(PanelLeft + 60, PanelTop + 170), LIGHTMAGENTA);
  EXPECT_EQ(PixelAt(PanelLeft + 344, PanelTop + 154), WHITE);
  EXPECT_EQ(PixelAt(PanelLeft + 1, PanelTop + 1), BLACK);
  ResetPieces();
}

}   // namespace

}   // namespace game
