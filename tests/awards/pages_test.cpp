// SPDX-License-Identifier: GPL-2.0-or-later
// The pages of both browsers, drawn on the headless screen from the shipped award lists:
// every text must stay on its black bar, on every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "awards/awards.h"
#include "awards/browserparts.h"
#include "awards/browsers.h"
#include "base/pointer.h"
#include "support/awards.h"
#include "support/headless.h"
#include "support/screen.h"
#include "platform/bgi.h"

namespace awards {

namespace {

using test_support::CopyScreen;
using test_support::Describe;
using test_support::Differences;
using test_support::Pixels;

struct Box {
  int left, top, right, bottom;
};

bool Inside(const Box& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

// One text of a page with the style it is drawn in, where it is drawn (the left-most and
// right-most x of its copies, the top-most and lowest y) and the bar it must stay on.
struct PageText {
  std::string text;
  int font, size;
  bool fifthSmaller;   // setusercharsize (4, 5, 4, 5)
  int xFirst, xLast, yFirst, yLast;
  Box bar;
};

std::vector<PageText> MusicTexts(int page) {
  const AwardYear& y = MusicAwards[page];
  std::vector<PageText> texts;
  texts.push_back({PageTitle(y, int16_t(page)), SIMPLEX_FONT, 6, false, 320, 321, 10, 10, {190, 5, 450, 53}});
  for (int i = 0; i <= 4; i++) {
    Box nameBar = i <= 2 ? Box{200, 97 + 60 * i, 440, 132 + 60 * i} : Box{60, 97 + 60 * i, 580, 142 + 60 * i};
    texts.push_back(
        {MusicAwardName(y, i + 1), SIMPLEX_FONT, 6, true, 320, 321, 105 + 60 * i, 105 + 60 * i, nameBar});
    texts.push_back({MusicPageLine(y, i + 1),
                     SMALL_FONT,
                     5,
                     false,
                     320,
                     320,
                     145 + 60 * i,
                     145 + 60 * i,
                     {5, 142 + 60 * i, 635, 167 + 60 * i}});
  }
  return texts;
}

std::vector<PageText> VideoTexts(int page) {
  const AwardYear& y = VideoAwards[page];
  std::vector<PageText> texts;
  texts.push_back({PageTitle(y, int16_t(page)), SIMPLEX_FONT, 6, false, 317, 320, 4, 7, {190, 4, 450, 45}});
  for (int i = 0; i <= 4; i++) {
    Box nameBar =
        i <= 2 ? Box{200, 157 + 50 * i, 440, 192 + 50 * i} : Box{60, 157 + 50 * i, 580, 202 + 50 * i};
    texts.push_back(
        {VideoAwardName(i + 1), SIMPLEX_FONT, 6, true, 320, 321, 169 + 50 * i, 169 + 50 * i, nameBar});
    texts.push_back({VideoPageLine(y, i + 1),
                     SMALL_FONT,
                     6,
                     false,
                     320,
                     320,
                     205 + 50 * i,
                     205 + 50 * i,
                     {5, 202 + 50 * i, 635, 227 + 50 * i}});
  }
  return texts;
}

// The bars of a page: every pixel a page draws lies on one of them.
std::vector<Box> MusicBars() {
  std::vector<Box> bars = {{190, 5, 450, 53}};
  for (const PageText& t : MusicTexts(1)) bars.push_back(t.bar);
  return bars;
}

std::vector<Box> VideoBars() {
  std::vector<Box> bars;
  for (const PageText& t : VideoTexts(1)) bars.push_back(t.bar);
  return bars;
}

void SetStyle(const PageText& t) {
  settextstyle(t.font, HORIZ_DIR, t.size);
  if (t.fifthSmaller) setusercharsize(4, 5, 4, 5);
  else if (t.font == SIMPLEX_FONT) setusercharsize(1, 1, 1, 1);
}

// The texts of a page that do not fit their bars by their measured width and height.
std::string Misfits(const std::string& list, int page, const std::vector<PageText>& texts) {
  std::ostringstream out;
  for (const PageText& t : texts) {
    SetStyle(t);
    int w = textwidth(t.text), h = textheight(t.text);
    int left = t.xFirst - w / 2, right = t.xLast - w / 2 + w - 1;
    int bottom = t.yLast + h - 1;
    if (left < t.bar.left || right > t.bar.right || t.yFirst < t.bar.top || bottom > t.bar.bottom)
      out << list << " page " << page << ": \"" << t.text << "\" font " << t.font << " size " << t.size
          << (t.fifthSmaller ? " at 4/5" : "") << " is " << w << "x" << h << ", spans " << left << ".."
          << right << " x " << t.yFirst << ".." << bottom << " on the bar " << t.bar.left << ".."
          << t.bar.right << " x " << t.bar.top << ".." << t.bar.bottom << "\n";
  }
  return out.str();
}

class BrowserPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartHeadless();
    test_support::LoadShippedLists();
  }
  void SetUp() override { setviewport(0, 0, 639, 479, 1); }
  static void Fill(int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, 639, 479);
  }
};

TEST_F(BrowserPages, EveryTextFitsItsBarByItsMeasure) {
  std::string misfits;
  for (int p = 1; p <= MusicYears; p++) misfits += Misfits("music", p, MusicTexts(p));
  for (int p = 1; p <= VideoYears; p++) misfits += Misfits("video", p, VideoTexts(p));
  EXPECT_EQ(misfits, "");
}

// Drawn over a blue screen, a page may change no pixel off its bars.
std::string StrayPixels(const std::string& list, int page, const std::vector<Box>& bars) {
  Box stray = {640, 480, -1, -1};
  int count = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      if (PixelAt(x, y) == BLUE) continue;
      if (std::any_of(bars.begin(), bars.end(), [&](const Box& b) { return Inside(b, x, y); })) continue;
      count++;
      stray = {std::min(stray.left, x), std::min(stray.top, y), std::max(stray.right, x),
               std::max(stray.bottom, y)};
    }
  if (count == 0) return {};
  std::ostringstream out;
  out << list << " page " << page << ": " << count << " pixels off the bars in " << stray.left << ".."
      << stray.right << " x " << stray.top << ".." << stray.bottom << "\n";
  return out.str();
}

TEST_F(BrowserPages, EveryPageDrawsOnlyOnItsBars) {
  std::string stray;
  for (int p = 1; p <= MusicYears; p++) {
    Fill(BLUE);
    DrawMusicPage(p);
    stray += StrayPixels("music", p, MusicBars());
  }
  for (int p = 1; p <= VideoYears; p++) {
    Fill(BLUE);
    DrawVideoPage(p);
    stray += StrayPixels("video", p, VideoBars());
  }
  EXPECT_EQ(stray, "");
}

// How many pixels of a colour a box holds.
int Count(const Box& b, int colour) {
  int n = 0;
  for (int y = b.top; y <= b.bottom; y++)
    for (int x = b.left; x <= b.right; x++) n += PixelAt(x, y) == colour;
  return n;
}

TEST_F(BrowserPages, MusicPageColours) {
  Fill(BLUE);
  DrawMusicPage(1);
  for (const Box& b : MusicBars()) {
    EXPECT_EQ(PixelAt(b.left, b.bottom), BLACK) << b.left << "," << b.bottom;
    EXPECT_EQ(PixelAt(b.right, b.top), BLACK) << b.right << "," << b.top;
  }
  EXPECT_GT(Count({190, 5, 450, 53}, YELLOW), 100) << "the title";
  EXPECT_EQ(Count({190, 5, 450, 53}, WHITE), 0);
  for (int i = 0; i <= 4; i++) {
    EXPECT_GT(Count({60, 97 + 60 * i, 580, 141 + 60 * i}, YELLOW), 50) << "award name " << i + 1;
    EXPECT_GT(Count({5, 143 + 60 * i, 635, 167 + 60 * i}, WHITE), 50) << "award text " << i + 1;
  }
  EXPECT_EQ(PixelAt(100, 70), BLUE) << "the background between the bars is left alone";
}

TEST_F(BrowserPages, VideoPageColours) {
  Fill(BLUE);
  DrawVideoPage(1);
  std::vector<Box> bars = VideoBars();
  for (const Box& b : bars) {
    EXPECT_EQ(PixelAt(b.left, b.bottom), BLACK) << b.left << "," << b.bottom;
    EXPECT_EQ(PixelAt(b.right, b.top), BLACK) << b.right << "," << b.top;
  }
  EXPECT_GT(Count({190, 4, 450, 45}, YELLOW), 100) << "the title";
  EXPECT_GT(Count({190, 4, 450, 45}, RED), 20) << "its red shadow";
  for (int i = 0; i <= 4; i++) {
    EXPECT_GT(Count({60, 157 + 50 * i, 580, 201 + 50 * i}, YELLOW), 50) << "award name " << i + 1;
    EXPECT_GT(Count({5, 203 + 50 * i, 635, 227 + 50 * i}, WHITE), 50) << "award text " << i + 1;
  }
  EXPECT_EQ(PixelAt(100, 100), BLUE);
}

TEST_F(BrowserPages, ANewPageCoversTheOldOne) {
  // Paging draws over the page before; nothing of the old texts may show through.
  Fill(BLUE);
  DrawMusicPage(37);
  Pixels fresh = CopyScreen();
  Fill(BLUE);
  DrawMusicPage(1);
  DrawMusicPage(37);
  EXPECT_EQ(Describe(Differences(fresh, CopyScreen())), "no difference") << "music";
  Fill(BLUE);
  DrawVideoPage(11);
  fresh = CopyScreen();
  Fill(BLUE);
  DrawVideoPage(1);
  DrawVideoPage(11);
  EXPECT_EQ(Describe(Differences(fresh, CopyScreen())), "no difference") << "video";
}

// The screen a browser leaves after a script, run over its own picture from the game's
// folder, from the first Show of the pointer on.
Pixels BrowserScreen(bool music, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path was = fs::current_path();
  fs::current_path(GAME_DIR);
  base::Mouse.Setup();
  base::Mouse.Hide();
  std::string error;
  EXPECT_TRUE(HeadlessLoadScript(script, error)) << error;
  if (music) MusicBrowser();
  else VideoBrowser();
  fs::current_path(was);
  return CopyScreen();
}

const std::string NextClick = "click 450 460\n", QuitClick = "click 540 460\n";

std::string RoundOfNext(bool music) {
  std::string round;
  for (int i = 0; i < (music ? MusicYears : VideoYears); i++) round += NextClick;
  return round;
}

TEST_F(BrowserPages, AFullRoundOfNextGivesPageOneBack) {
  // Every title is drawn over the one before; after a round through all pages, page 1
  // must be what it was when the browser opened, down to the picture around its bars.
  for (bool music : {true, false}) {
    const Pixels first = BrowserScreen(music, QuitClick);
    const Pixels after = BrowserScreen(music, RoundOfNext(music) + QuitClick);
    EXPECT_EQ(Describe(Differences(first, after)), "no difference") << (music ? "music" : "video");
  }
}

TEST_F(BrowserPages, ASearchLeavesNothingOnThePage) {
  // The widest text the search box takes, for a performer and a title no list holds:
  // the page stays, and neither the box nor the text may leave a trace, also after
  // a round of paging.
  const std::string typed = "type " + std::string(30, 'W') + "\nkey Enter\n";
  for (bool music : {true, false}) {
    const Pixels first = BrowserScreen(music, QuitClick);
    const Pixels paged = BrowserScreen(music, RoundOfNext(music) + QuitClick);
    for (const char* button : {"click 180 460\n", "click 360 460\n"}) {
      const std::string search = button + typed;
      EXPECT_EQ(Describe(Differences(first, BrowserScreen(music, search + QuitClick))), "no difference")
          << (music ? "music " : "video ") << button;
      EXPECT_EQ(Describe(Differences(paged, BrowserScreen(music, search + RoundOfNext(music) + QuitClick))),
                "no difference")
          << (music ? "music " : "video ") << button << " and a round of paging";
    }
  }
}

}   // namespace

}   // namespace awards
