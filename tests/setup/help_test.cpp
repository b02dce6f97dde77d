// The help pages: paging with wrap-around, the digit keys, keys before the pointer's
// place, the three pointer areas and their bounds, and the waits between pages.
#include <gtest/gtest.h>

#include <string>

#include "game/help.h"
#include "setup_fixture.h"
#include "ui/buttons.h"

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
      DrawSmallButton(380, 228, std::to_string(page) + " of 4", true);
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
      {"key 4\nkey n\nkey d", 1, 3},    // 4 -> 1
      {"key p\nkey d", 4, 2},           // 1 -> 4
      {"key P\nkey p\nkey d", 3, 3},
      {"key n\nkey n\nkey n\nkey n\nkey d", 1, 5},
      {"key 3\nkey d", 3, 2},
      {"key 2\nkey 2\nkey d", 2, 3},     // the same page drawn again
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
      {"click 100 145\nmove 0 0\nkey d", 4, 2}, {"click 145 160\nmove 0 0\nkey d", 4, 2},
      {"click 144 150\nmove 0 0\nkey d", 4, 2},   // beside Prev, still its area
      {"click 500 150\nmove 0 0\nkey d", 2, 2},
      {"click 480 145\nmove 0 0\nkey d", 2, 2}, {"click 520 160\nmove 0 0\nkey d", 2, 2},
      {"click 320 150", 1, 1}, {"click 300 145", 1, 1}, {"click 340 160", 1, 1},
      // The label, the buttons' bottom rows, the leftmost columns of Done and Next.
      {"click 400 375\nkey d", 1, 1},
      {"click 120 161\nkey d", 1, 1}, {"click 320 163\nkey d", 1, 1}, {"click 500 162\nkey d", 1, 1},
      {"click 293 150\nkey d", 1, 1}, {"click 299 150\nkey d", 1, 1},
      {"click 473 150\nkey d", 1, 1}, {"click 479 150\nkey d", 1, 1},
      {"click 99 150\nkey d", 1, 1}, {"click 146 150\nkey d", 1, 1},
      {"click 341 150\nkey d", 1, 1}, {"click 521 150\nkey d", 1, 1},
      {"click 120 144\nkey d", 1, 1}, {"click 300 250\nkey d", 1, 1},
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

TEST_F(HelpPages, TheCopyrightRingSitsOnTheTitleLine) {
  Script("key d", "key d");
  ShowHelpPages();
  EXPECT_TRUE(UsedUpToMarker());
  // The circle of radius 11 about panel (230, 40): its leftmost, rightmost, top and
  // bottom points are red.
  for (auto [dx, dy] : {std::pair{-11, 0}, std::pair{11, 0}, std::pair{0, -11}, std::pair{0, 11}})
    EXPECT_EQ(PixelAt(93 + 230 + dx, 140 + 40 + dy), RED) << dx << "," << dy;
}

}  // namespace
