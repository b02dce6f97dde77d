// SPDX-License-Identifier: GPL-2.0-or-later
// Stroked text: where justification puts the ink, how outtext moves the position,
// what setusercharsize does, that text boxes hold their text and erase cleanly, and
// that the screens' lines fit where they are laid out.
#include <string>
#include <vector>

#include "graphics_fixture.h"

namespace {

using Text = GraphicsTest;

struct Style {
  int font, size;
  int mx = 0, dx = 0, my = 0, dy = 0;   // user size when mx is set
};

void Use(const Style& s) {
  settextstyle(s.font, HORIZ_DIR, s.size);
  if (s.mx) setusercharsize(s.mx, s.dx, s.my, s.dy);
}

// Every style the screens draw text in.
const Style GameStyles[] = {
    {SMALL_FONT, 4},
    {SMALL_FONT, 5},
    {SMALL_FONT, 6},
    {SMALL_FONT, 7},
    {SMALL_FONT, 6, 3, 2, 2, 1},
    {SMALL_FONT, 6, 7, 5, 2, 1},
    {SMALL_FONT, 6, 1, 1, 1, 1},
    {SANS_SERIF_FONT, 4},
    {SANS_SERIF_FONT, 3},
    {GOTHIC_FONT, 3},
    {GOTHIC_FONT, 5},
    {SIMPLEX_FONT, 6, 1, 1, 1, 1},
    {SIMPLEX_FONT, 6, 4, 5, 4, 5},
    {SIMPLEX_FONT, 6, 5, 4, 5, 4},
    {TRIPLEX_FONT, 4},
    {TRIPLEX_SCR_FONT, 4},
};

// Letters, digits and the punctuation of names, titles and questions.
const char* const Typed =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 _.,;:'\"!?-&*+=<>%@~`";

TEST_F(Text, JustificationPlacesCapitalsAndBaseline) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  const int w = textwidth("HH");
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(WHITE);
  outtextxy(300, 200, "HH");
  const Box leftTop = InkBox(BLACK);
  EXPECT_EQ(leftTop.top, 200) << "top: the cap line at y";
  EXPECT_GE(leftTop.left, 300);
  EXPECT_LT(leftTop.right, 300 + w);
  const int capHeight = leftTop.bottom - leftTop.top;

  struct Case {
    int horiz, vert;
    int shiftX;      // against left/top
    int baselineY;   // where the bottom of the H lands
  };
  const Case cases[] = {
      {CENTER_TEXT, TOP_TEXT, -w / 2, 200 + capHeight},
      {RIGHT_TEXT, TOP_TEXT, -w, 200 + capHeight},
      {LEFT_TEXT, BOTTOM_TEXT, 0, 200},
      {RIGHT_TEXT, BOTTOM_TEXT, -w, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.horiz << "/" << c.vert);
    cleardevice();
    settextjustify(c.horiz, c.vert);
    outtextxy(300, 200, "HH");
    const Box b = InkBox(BLACK);
    EXPECT_EQ(b.left, leftTop.left + c.shiftX);
    EXPECT_EQ(b.right, leftTop.right + c.shiftX);
    EXPECT_EQ(b.bottom, c.baselineY);
  }
  // Centred vertically: the middle of the capitals at y.
  cleardevice();
  settextjustify(LEFT_TEXT, CENTER_TEXT);
  outtextxy(300, 200, "HH");
  const Box mid = InkBox(BLACK);
  EXPECT_LE(std::abs(mid.top + mid.bottom - 400), 1);
}

TEST_F(Text, OuttextMovesThePositionOnlyWhenLeftJustified) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  const int w = textwidth("Roll");
  const int moves[] = {w, 0, 0};
  for (int horiz = LEFT_TEXT; horiz <= RIGHT_TEXT; ++horiz) {
    settextjustify(horiz, TOP_TEXT);
    moveto(100, 50);
    outtext("Roll");
    EXPECT_EQ(getx(), 100 + moves[horiz]) << "justification " << horiz;
    EXPECT_EQ(gety(), 50);
  }
  // outtext and outtextxy draw the same pixels.
  cleardevice();
  settextjustify(LEFT_TEXT, TOP_TEXT);
  moveto(40, 40);
  outtext("Roll");
  std::vector<uint8_t> first(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
  cleardevice();
  outtextxy(40, 40, "Roll");
  EXPECT_TRUE(std::equal(first.begin(), first.end(), ScreenPixels()));
}

TEST_F(Text, UserSizeScalesTheFontsOwnSizeUntilTheNextStyle) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  const int own = textwidth("Kudora Awards"), ownHeight = textheight("H");
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  const int six = textwidth("Kudora Awards");
  EXPECT_GT(six, own);
  setusercharsize(1, 1, 1, 1);
  EXPECT_EQ(textwidth("Kudora Awards"), own);
  EXPECT_EQ(textheight("H"), ownHeight);
  setusercharsize(2, 1, 1, 1);
  EXPECT_NEAR(textwidth("Kudora Awards"), 2 * own, 13);
  EXPECT_EQ(textheight("H"), ownHeight);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  EXPECT_EQ(textwidth("Kudora Awards"), six);
  setusercharsize(0, 1, 1, 1);   // nonsense is ignored
  EXPECT_EQ(textwidth("Kudora Awards"), six);
  // Size 0 takes the user factors.
  setusercharsize(3, 2, 2, 1);
  const int user = textwidth("Kudora Awards");
  settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  EXPECT_EQ(textwidth("Kudora Awards"), user);
}

TEST_F(Text, WidthsAddUpCharacterByCharacter) {
  for (const Style& s : GameStyles) {
    Use(s);
    const std::string a = "Simon & ", b = "Garfunkel_";
    EXPECT_EQ(textwidth(a + b), textwidth(a) + textwidth(b)) << s.font << "/" << s.size;
    EXPECT_EQ(textwidth(""), 0);
  }
}

TEST_F(Text, TextBoxHoldsEveryGlyph) {
  // WriteAt paints (x, y)-(x + textwidth, y + textheight) and then the text, left/top.
  settextjustify(LEFT_TEXT, TOP_TEXT);
  for (const Style& s : GameStyles) {
    SCOPED_TRACE(::testing::Message() << "font " << s.font << " size " << s.size << " user " << s.mx);
    Use(s);
    for (const char* chunk : {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz",
                              "0123456789", "_.,;:'\"!?-&*+=<>%@~`"}) {
      Fill(BLUE);
      const int x = 20, y = 100;
      setfillstyle(SOLID_FILL, WHITE);
      bar(x, y, x + textwidth(chunk), y + textheight(chunk));
      setcolor(BLACK);
      outtextxy(x, y, chunk);
      EXPECT_GT(Count(BLACK), 0);
      EXPECT_EQ(Count(BLUE), ScreenWidth * ScreenHeight - Count(WHITE) - Count(BLACK)) << chunk;
      // The slanted script leans a pixel or two out of its cells at either end; every
      // other font stays inside its box, and all of them inside its height.
      const int lean = s.font == TRIPLEX_SCR_FONT ? 2 : 0;
      const int outside =
          Count(BLACK) - Count(BLACK, x - lean, y, x + textwidth(chunk) + lean, y + textheight(chunk));
      EXPECT_EQ(outside, 0) << chunk;
    }
  }
}

TEST_F(Text, RedrawingInTheBackgroundLeavesNoTrace) {
  // The line editor's Backspace: the last letter and the cursor behind it are painted
  // over as one text in the background colour.
  settextjustify(LEFT_TEXT, TOP_TEXT);
  for (const Style& s : {Style{SMALL_FONT, 5}, Style{SMALL_FONT, 6}}) {
    Use(s);
    Fill(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    setcolor(BLACK);
    const int x = 150, y = 60;
    const std::string typed = "Jgy(Q";
    int pen = x;
    for (char c : typed) {
      const std::string one(1, c);
      bar(pen, y, pen + textwidth(one), y + textheight(one));
      outtextxy(pen, y, one);
      pen += textwidth(one);
    }
    bar(pen, y, pen + textwidth("_"), y + textheight("_"));
    outtextxy(pen, y, "_");
    // Erase backwards, as repeated Backspaces do.
    for (size_t i = typed.size(); i-- > 0;) {
      const std::string last = std::string(1, typed[i]) + "_";
      pen -= textwidth(std::string(1, typed[i]));
      setcolor(WHITE);
      bar(pen, y, pen + textwidth(last), y + textheight(last));
      outtextxy(pen, y, last);
    }
    EXPECT_EQ(Count(WHITE), ScreenWidth * ScreenHeight) << "size " << s.size;
  }
}

TEST_F(Text, SmallFontMetrics) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  setcolor(WHITE);
  outtextxy(100, 100, "H");
  const Box h = InkBox(BLACK);
  EXPECT_EQ(h.bottom, 100);
  EXPECT_NEAR(100 - h.top, 7, 1) << "baseline to the top of a capital";
  const std::string letters = "TheQuickBrownFoxJumpsOverTheLazyDog";
  EXPECT_NEAR(textwidth(letters) / double(letters.size()), 6.0, 0.75) << "a letter on average";
}

TEST_F(Text, OtherFontsAreTwentyToTwentyFivePixelsTall) {
  for (int font : {TRIPLEX_FONT, SANS_SERIF_FONT, GOTHIC_FONT, SIMPLEX_FONT, TRIPLEX_SCR_FONT}) {
    settextstyle(font, HORIZ_DIR, 4);
    cleardevice();
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(100, 100, "Hg");
    const Box b = InkBox(BLACK);
    EXPECT_GE(b.bottom - b.top + 1, 20) << font;
    EXPECT_LE(b.bottom - b.top + 1, 30) << font;
    EXPECT_GE(textheight("Hg"), 20) << font;
    EXPECT_LE(textheight("Hg"), 30) << font;
  }
}

struct Fit {
  Style style;
  const char* text;
  int most;   // pixels available
};

TEST_F(Text, ScreenLinesFitTheirLayouts) {
  const Fit fits[] = {
      // Help pages: 445 pixels of page after the 10-pixel margin.
      {{SMALL_FONT, 6}, "by clicking the box or typing the letter on", 445},
      {{SMALL_FONT, 6}, "color box, change all categories using the", 445},
      {{SMALL_FONT, 6}, "the keyboard.  You will then be informed if", 445},
      {{SMALL_FONT, 6}, "  The die will roll and display the number", 445},
      {{SMALL_FONT, 6}, "please contact the author at the address", 445},
      // A question's top line of 64 characters.
      {{SMALL_FONT, 6, 3, 2, 2, 1}, "Which performer won the Kudora for Best New Artist of 1975 with ", 576},
      // Button labels, centred in 60 pixels.
      {{SMALL_FONT, 5}, "<- Prev", 58},
      {{SMALL_FONT, 5}, "Next ->", 58},
      {{SIMPLEX_FONT, 6, 4, 5, 4, 5}, "Record of the Year", 240},
      {{SMALL_FONT, 5}, "'Bridge Over Troubled Water' performed by Simon & Garfunkel", 560},
      {{SMALL_FONT, 6, 7, 5, 2, 1}, "WOLFGANGMARM", 250},
  };
  for (const Fit& f : fits) {
    Use(f.style);
    EXPECT_LE(textwidth(f.text), f.most) << f.text;
    EXPECT_GE(textwidth(f.text), f.most / 3) << "suspiciously narrow: " << f.text;
  }
}

TEST_F(Text, HelpLinesFifteenPixelsApartNeverTouch) {
  // Alternate colours, then look for any pixel of one line next to one of the other.
  const char* lines[] = {"may also select the type of question", "either True and False (easy) or Multiple",
                         "jgpqy_jgpqy_jgpqy_jgpqy_jgpqy_jgpqy_", "HIJKLMNbdfhklt(){}[]|/$#^ijHIJKLMN",
                         "gjpqy_gjpqy_gjpqy_gjpqy_gjpqy_gjpqy_"};
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  int y = 130;
  for (int i = 0; i < 5; ++i, y += 15) {
    setcolor(i % 2 ? RED : GREEN);
    outtextxy(10, y, lines[i]);
  }
  int touching = 0;
  for (int py = 1; py < ScreenHeight; ++py)
    for (int px = 0; px < ScreenWidth; ++px) {
      const int here = At(px, py);
      if (here == BLACK) continue;
      for (int dx = -1; dx <= 1; ++dx) {
        if (px + dx < 0 || px + dx >= ScreenWidth) continue;
        const int above = At(px + dx, py - 1);
        touching += above != BLACK && above != here;
      }
    }
  EXPECT_EQ(touching, 0);
}

TEST_F(Text, DefaultFontUsesEightPixelCells) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  EXPECT_EQ(textwidth("abc"), 24);
  EXPECT_EQ(textheight("abc"), 8);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(textwidth("abc"), 48);
  settextstyle(5, HORIZ_DIR, 4);   // no such font of ours
  EXPECT_EQ(graphresult(), grInvalidFontNum);
}

TEST_F(Text, UnprintableCharactersTakeNoRoom) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  EXPECT_EQ(textwidth(std::string("a\x01\x7f\xe9") + "b"), textwidth("ab"));
  outtextxy(10, 10, "\x01\x02\xff");
  EXPECT_EQ(Count(BLACK), ScreenWidth * ScreenHeight);
}

TEST_F(Text, VerticalTextRunsUpwards) {
  settextstyle(SMALL_FONT, VERT_DIR, 6);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  outtextxy(100, 300, "Kudora");
  const Box b = InkBox(BLACK);
  EXPECT_FALSE(b.empty());
  EXPECT_GT(b.bottom - b.top, b.right - b.left);
  EXPECT_LE(b.bottom, 300 + 2);
}

}   // namespace
