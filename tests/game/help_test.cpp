// SPDX-License-Identifier: GPL-2.0-or-later
// The help pages: paging with wrap-around, the digit keys, keys before the pointer's
// place, the three pointer areas and their bounds, and the waits between pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/help.h"
#include "setup_fixture.h"
#include "ui/buttons.h"

namespace game {

namespace {

using namespace setup_test;

struct Case {
  const char* input;
  int page;     // the page on screen when the pages are left
  int passes;   // buttons pressed, Done included
};

class HelpPages : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The page label as the button kit draws it on its own, for each page.
    for (int page = 1; page <= 4; ++page) {
      ui::DrawSmallButton(380, 228, std::to_string(page) + " of 4", true);
      labels[page] = Region(ScreenPixels(), 93 + 380, 140 + 228, 93 + 420, 140 + 246);
    }
    clearviewport();
  }

  int PageShown() const {
    const Pixels now = Region(ScreenPixels(), 93 + 380, 140 + 228, 93 + 420, 140 + 246);
    for (int page = 1; page <= 4; ++page)
      if (now == labels[page]) return page;
    return 0;
  }

  // The title line of page 1 is the pages' only red.
  static bool TitleShown() {
    for (int y = 140 + 20; y <= 140 + 55; ++y)
      for (int x = 93; x <= 548; ++x)
        if (PixelAt(x, y) == RED) return true;
    return false;
  }

  void Check(const Case& c) {
    SCOPED_TRACE(c.input);
    Script(c.input, "key d");
    const uint64_t start = Now();
    ShowHelpPages();
    const uint64_t elapsed = Now() - start;
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(PageShown(), c.page);
    EXPECT_EQ(TitleShown(), c.page == 1);
    // 100 ms after the first page; then for each choice the pressed button's 150 ms
    // and another 100 ms.
    EXPECT_GE(elapsed, 100u + 250u * c.passes);
    EXPECT_LT(elapsed, 100u + 250u * c.passes + 50u);
  }

  Pixels labels[5];
};

TEST_F(HelpPages, PagingWrapsAroundAndDigitsJump) {
  const Case cases[] = {
      {"key d", 1, 1},
      {"key D", 1, 1},
      {"key n\nkey d", 2, 2},
      {"key N\nkey n\nkey d", 3, 3},
      {"key 4\nkey n\nkey d", 1, 3},   // 4 -> 1
      {"key p\nkey d", 4, 2},          // 1 -> 4
      {"key P\nkey p\nkey d", 3, 3},
      {"key n\nkey n\nkey n\nkey n\nkey d", 1, 5},
      {"key 3\nkey d", 3, 2},
      {"key 2\nkey 2\nkey d", 2, 3},   // the same page drawn again
      {"key 4\nkey 1\nkey d", 1, 3},
      {"key 3\nkey p\nkey p\nkey p\nkey d", 4, 5},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(HelpPages, KeysDecideBeforeThePointer) {
  const Case cases[] = {
      // "p" with the pointer resting on Next goes back.
      {"move 500 150\nkey p\nmove 0 0\nkey d", 4, 2},
      {"move 320 150\nkey n\nmove 0 0\nkey d", 2, 2},
      {"move 120 150\nkey 3\nmove 0 0\nkey d", 3, 2},
      {"move 500 150\nkey d", 1, 1},
      // Any other key acts where the pointer rests: a key on Done leaves.
      {"move 320 150\nkey x", 1, 1},
      {"move 320 150\nkey Space", 1, 1},
      {"move 500 150\nkey x\nmove 0 0\nkey d", 2, 2},
      {"move 120 150\nkey 5\nmove 0 0\nkey d", 4, 2},
      // Elsewhere other keys do nothing.
      {"key x\nkey 5\nkey 0\nkey q\nkey Space\nkey d", 1, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(HelpPages, PointerAreasAndTheirBounds) {
  const Case cases[] = {
      {"click 120 150\nmove 0 0\nkey d", 4, 2},
      {"click 100 145\nmove 0 0\nkey d", 4, 2},
      {"click 145 160\nmove 0 0\nkey d", 4, 2},
      {"click 144 150\nmove 0 0\nkey d", 4, 2},   // beside Prev, still its area
      {"click 500 150\nmove 0 0\nkey d", 2, 2},
      {"click 480 145\nmove 0 0\nkey d", 2, 2},
      {"click 520 160\nmove 0 0\nkey d", 2, 2},
      {"click 320 150", 1, 1},
      {"click 300 145", 1, 1},
      {"click 340 160", 1, 1},
      // The label, the buttons' bottom rows, the leftmost columns of Done and Next.
      {"click 400 375\nkey d", 1, 1},
      {"click 120 161\nkey d", 1, 1},
      {"click 320 163\nkey d", 1, 1},
      {"click 500 162\nkey d", 1, 1},
      {"click 293 150\nkey d", 1, 1},
      {"click 299 150\nkey d", 1, 1},
      {"click 473 150\nkey d", 1, 1},
      {"click 479 150\nkey d", 1, 1},
      {"click 99 150\nkey d", 1, 1},
      {"click 146 150\nkey d", 1, 1},
      {"click 341 150\nkey d", 1, 1},
      {"click 521 150\nkey d", 1, 1},
      {"click 120 144\nkey d", 1, 1},
      {"click 300 250\nkey d", 1, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(HelpPages, EveryPageHasItsOwnText) {
  Pixels texts[5];
  for (int page = 1; page <= 4; ++page) {
    Script("key " + std::to_string(page) + "\nkey d", "key d");
    ShowHelpPages();
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(PageShown(), page);
    texts[page] = Region(ScreenPixels(), 94, 140 + 24, 547, 140 + 226);
    // Black on white inside a one-pixel black edge.
    EXPECT_EQ(PixelAt(93, 140), BLACK);
    EXPECT_EQ(PixelAt(548, 396), BLACK);
    EXPECT_EQ(PixelAt(94, 141), WHITE);
    EXPECT_EQ(PixelAt(547, 395), WHITE);
    int black = 0;
    for (uint8_t p : texts[page]) black += p == BLACK;
    EXPECT_GT(black, 500) << "page " << page;
  }
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) EXPECT_NE(texts[a], texts[b]) << a << " and " << b;
}

// The red pixels of a screen area in connected pieces (eight neighbours), with the box
// each piece fills.
struct Piece {
  int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
  bool Inside(const Piece& outer) const {
    return left > outer.left && right < outer.right && top > outer.top && bottom < outer.bottom;
  }
};

std::vector<Piece> RedPieces(int x0, int y0, int x1, int y1) {
  std::vector<int> seen((x1 - x0 + 1) * (y1 - y0 + 1), 0);
  auto index = [&](int x, int y) { return (y - y0) * (x1 - x0 + 1) + (x - x0); };
  std::vector<Piece> pieces;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (PixelAt(x, y) != RED || seen[index(x, y)]) continue;
      Piece piece;
      std::vector<std::pair<int, int>> open = {{x, y}};
      seen[index(x, y)] = 1;
      while (!open.empty()) {
        auto [px, py] = open.back();
        open.pop_back();
        piece.left = std::min(piece.left, px), piece.right = std::max(piece.right, px);
        piece.top = std::min(piece.top, py), piece.bottom = std::max(piece.bottom, py);
        for (int ny = py - 1; ny <= py + 1; ++ny)
          for (int nx = px - 1; nx <= px + 1; ++nx)
            if (nx >= x0 && nx <= x1 && ny >= y0 && ny <= y1 && !seen[index(nx, ny)] &&
                PixelAt(nx, ny) == RED) {
              seen[index(nx, ny)] = 1;
              open.push_back({nx, ny});
            }
      }
      pieces.push_back(piece);
    }
  return pieces;
}

TEST_F(HelpPages, TheCopyrightSignIsARingAroundItsLetter) {
  Script("key d", "key d");
  ShowHelpPages();
  EXPECT_TRUE(UsedUpToMarker());
  // The title line and the ring are the page's only red, in its top quarter.
  const std::vector<Piece> pieces = RedPieces(94, 141, 547, 200);
  std::vector<Piece> rings;
  for (const Piece& a : pieces)
    for (const Piece& b : pieces)
      if (b.Inside(a)) {
        rings.push_back(a);
        break;
      }
  ASSERT_EQ(rings.size(), 1u) << "one ring, with its letter inside";
  const Piece& ring = rings[0];
  std::vector<Piece> inside, near;
  for (const Piece& p : pieces) {
    if (p.Inside(ring)) inside.push_back(p);
    else if (p.right >= ring.left - 2 && p.left <= ring.right + 2 && p.bottom >= ring.top - 2 &&
             p.top <= ring.bottom + 2 && !(p.left == ring.left && p.top == ring.top))
      near.push_back(p);
  }
  ASSERT_EQ(inside.size(), 1u) << "one letter in the ring";
  const Piece& letter = inside[0];
  EXPECT_TRUE(near.empty()) << "another letter comes within two pixels of the ring";
  // A round ring, the letter in its middle, clear of it all round.
  EXPECT_NEAR(ring.right - ring.left, ring.bottom - ring.top, 1);
  EXPECT_NEAR(ring.left + ring.right, letter.left + letter.right, 2) << "centred across";
  EXPECT_NEAR(ring.top + ring.bottom, letter.top + letter.bottom, 2) << "centred down";
  for (int gap : {letter.left - ring.left, ring.right - letter.right, letter.top - ring.top,
                  ring.bottom - letter.bottom})
    EXPECT_GE(gap, 3);
  // Nothing but the ring, its letter and the page's white about it: the Done button
  // above keeps its distance.
  int other = 0;
  for (int y = ring.top - 1; y <= ring.bottom + 1; ++y)
    for (int x = ring.left - 1; x <= ring.right + 1; ++x)
      other += PixelAt(x, y) != RED && PixelAt(x, y) != WHITE;
  EXPECT_EQ(other, 0);
}

}   // namespace

}   // namespace game
