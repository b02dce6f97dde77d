// SPDX-License-Identifier: GPL-2.0-or-later
// The browsers' loop, driven by input scripts on the headless screen over award lists
// made here: which page the browser shows when it is left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "awards/awards.h"
#include "awards/browsers.h"
#include "base/pointer.h"
#include "support/awards.h"
#include "support/headless.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace awards {

namespace {

namespace fs = std::filesystem;

// Year texts 1958 on; every performer and title is made up and unique, but for a winner
// in two years and a few titles.
void FillLists() {
  for (int y = 1; y <= MusicYears; y++) {
    MusicAwards[y].year = std::to_string(1957 + y);
    for (int n = 1; n <= 5; n++) {
      MusicAwards[y].entries[n].performer = "Singer " + std::to_string(y * 10 + n);
      MusicAwards[y].entries[n].title = "Song " + std::to_string(y * 10 + n);
    }
  }
  MusicAwards[5].entries[4].performer = "Frank Sinatra";
  MusicAwards[9].entries[2].performer = "Frank Sinatra";
  MusicAwards[7].entries[3].title = "Volare";
  for (int y = 1; y <= VideoYears; y++) {
    VideoAwards[y].year = std::to_string(1983 + y);
    for (int n = 1; n <= 5; n++) {
      VideoAwards[y].entries[n].performer = "Band " + std::to_string(y * 10 + n);
      VideoAwards[y].entries[n].title = "Clip " + std::to_string(y * 10 + n);
    }
  }
  VideoAwards[3].entries[3].performer = "Madonna";
  VideoAwards[6].entries[3].performer = "Madonna";
  VideoAwards[4].entries[1].title = "Thriller";
}

// The strip's buttons by where a click chooses them.
const char* const Prev = "click 100 460\n";
const char* const Person = "click 180 460\n";
const char* const Year = "click 270 460\n";
const char* const Title = "click 360 460\n";
const char* const Next = "click 450 460\n";
const char* const Quit = "click 540 460\n";

class Browsers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartHeadless();
    FillLists();
    // No pictures here: the browsers fall back to their black background.
    scratch = fs::temp_directory_path() / ("ovatium-browsers-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);
    base::Mouse.Setup();
    base::Mouse.Hide();
  }
  static void TearDownTestSuite() {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
  }
  void SetUp() override {
    KeyboardClear();
    setviewport(0, 0, 639, 479, 1);
  }

  // Runs a browser on a script that must end in its Quit; the page shown at the end.
  static int Run(bool music, const std::string& script) {
    std::string error;
    EXPECT_TRUE(HeadlessLoadScript(script, error)) << error;
    if (music) MusicBrowser();
    else VideoBrowser();
    return ShownPage(music);
  }

  // The page whose title bar the screen shows, or 0.
  static int ShownPage(bool music) {
    std::vector<uint8_t> shown(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
    int years = music ? MusicYears : VideoYears, found = 0;
    for (int page = 1; page <= years; page++) {
      if (music) DrawMusicPage(page);
      else DrawVideoPage(page);
      bool same = true;
      for (int y = 5; y <= 53 && same; y++)
        for (int x = 190; x <= 450 && same; x++)
          same = ScreenPixels()[y * ScreenWidth + x] == shown[y * ScreenWidth + x];
      if (same) found = page;
    }
    std::copy(shown.begin(), shown.end(), ScreenPixels());
    return found;
  }

  static fs::path scratch;
};

fs::path Browsers::scratch;

TEST_F(Browsers, PagingWrapsAroundBothWays) {
  struct Case {
    bool music;
    std::string script;
    int page;
  };
  const Case cases[] = {
      {true, Quit, 1},
      {true, std::string(Prev) + Quit, 37},
      {true, std::string(Prev) + Prev + Quit, 36},
      {true, std::string(Prev) + Next + Quit, 1},
      {true, std::string(Next) + Next + Next + Quit, 4},
      {false, std::string(Prev) + Quit, 11},
      {false, std::string(Prev) + Next + Quit, 1},
      {false, std::string(Next) + Prev + Prev + Quit, 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.music, c.script), c.page) << (c.music ? "music: " : "video: ") << c.script;
}

TEST_F(Browsers, EveryVisitStartsOnPageOne) {
  EXPECT_EQ(Run(true, std::string(Next) + Next + Quit), 3);
  EXPECT_EQ(Run(true, Quit), 1);
}

TEST_F(Browsers, ButtonRangesAtTheirBoundaries) {
  // Person finds Frank Sinatra on page 5, Year finds 1960 on page 3; the title search
  // misses both, and so leaves page 1.
  const std::string person = "type frank Sinatra\nkey Enter\n", year = "type 1960\nkey Enter\n";
  struct Case {
    int x, y;
    std::string after;
    int page;
  };
  const Case cases[] = {
      {60, 460, "", 37},
      {135, 460, "", 37},
      {136, 460, person, 5},
      {225, 460, person, 5},
      {226, 460, year, 3},
      {315, 460, year, 3},
      {316, 460, "type Volare\nkey Enter\n", 7},
      {405, 460, "type Volare\nkey Enter\n", 7},
      {406, 460, "", 2},
      {495, 460, "", 2},
      {100, 440, "", 37},
      {100, 479, "", 37},   // the strip's top row and the screen's last
      {100, 439, "", 1},
      {59, 460, "", 1},
      {581, 460, "", 1},   // off the strip
  };
  for (const Case& c : cases) {
    std::string click = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    EXPECT_EQ(Run(true, click + c.after + Quit), c.page) << "click at " << c.x << "," << c.y;
  }
  // Quit's range begins at 496 and ends at 580: the browser leaves on page 1 at once,
  // and the Next that follows is never read.
  EXPECT_EQ(Run(true, std::string("click 496 460\n") + Next + Quit), 1);
  EXPECT_EQ(Run(true, std::string("click 580 479\n") + Next + Quit), 1);
}

TEST_F(Browsers, AKeyActsAsAClickOnlyOnTheStrip) {
  struct Case {
    std::string script;
    int page;
    const char* why;
  };
  const Case cases[] = {
      {"move 450 460\nkey Space\n", 2, "a key with the pointer on Next"},
      {"move 100 460\nkey x\n", 37, "a letter is no shortcut here, only a click"},
      {"move 450 460\nkey Up\n", 2, "an arrow key too"},
      {"move 450 300\nkey Space\nkey Enter\nmove 450 460\n", 1, "keys off the strip are ignored"},
      {"move 450 439\nkey Space\nmove 450 440\nkey Space\n", 2, "the strip begins at y 440"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(true, c.script + Quit), c.page) << c.why;
  EXPECT_EQ(Run(true, "move 540 460\nkey Space\n"), 1) << "a key on Quit leaves";
}

TEST_F(Browsers, SearchRules) {
  struct Case {
    bool music;
    std::string script;
    int page;
    const char* why;
  };
  const Case cases[] = {
      {true, std::string(Person) + "type frank Sinatra\nkey Enter\n", 5, "a small first letter is found"},
      {true, std::string(Person) + "type Frank Sinatra\nkey Enter\n", 5, "the earliest year"},
      {true, std::string(Next) + Person + "type FRANK SINATRA\nkey Enter\n", 2,
       "all capitals: the page stays"},
      {true, std::string(Next) + Person + "key Enter\n", 2, "an empty name: the page stays"},
      {true, std::string(Title) + "type Volare\nkey Enter\n", 7, "a title"},
      {true, std::string(Next) + Title + "type volare\nkey Enter\n", 2, "a small first letter is not found"},
      {true, std::string(Year) + "type 1960\nkey Enter\n", 3, "a year"},
      {true, std::string(Year) + "type 1958\nkey Enter\n", 1, "the first year"},
      {true, std::string(Next) + Year + "type 2001\nkey Enter\n", 37, "a missing year: the last page"},
      {true, std::string(Next) + Year + "key Enter\n", 37, "an empty year: the last page"},
      {true, std::string(Year) + "type 1960\nkey Enter\n" + Next, 4, "paging goes on from a found page"},
      {false, std::string(Person) + "type madonna\nkey Enter\n", 3, "video: the earliest year"},
      {false, std::string(Title) + "type Thriller\nkey Enter\n", 4, "video: a title"},
      {false, std::string(Next) + Title + "type thriller\nkey Enter\n", 2, "video: a miss"},
      {false, std::string(Year) + "type 1990\nkey Enter\n", 7, "video: a year"},
      {false, std::string(Year) + "type 1994\nkey Enter\n", 11, "video: the last year"},
      {false, std::string(Year) + "type 1958\nkey Enter\n", 11, "video: a year of the other list"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.music, c.script + Quit), c.page) << c.why;
}

TEST_F(Browsers, BackgroundWithoutItsPicture) {
  // The picture is missing here: black from (1, 1) to the far corner; the music browser
  // frames it in light magenta and light grey, the video browser leaves the top row and
  // left column as they were.
  setfillstyle(SOLID_FILL, BLUE);
  bar(0, 0, 639, 479);
  Run(false, Quit);
  EXPECT_EQ(PixelAt(0, 0), BLUE);
  EXPECT_EQ(PixelAt(320, 0), BLUE);
  EXPECT_EQ(PixelAt(0, 240), BLUE);
  EXPECT_EQ(PixelAt(1, 1), BLACK);
  EXPECT_EQ(PixelAt(639, 479), BLACK);
  EXPECT_EQ(PixelAt(100, 100), BLACK);

  bar(0, 0, 639, 479);
  Run(true, Quit);
  struct Case {
    int x, y, colour;
  };
  const Case cases[] = {
      {0, 0, LIGHTMAGENTA}, {639, 479, LIGHTMAGENTA}, {320, 0, LIGHTMAGENTA}, {0, 240, LIGHTMAGENTA},
      {1, 1, LIGHTGRAY},    {638, 478, LIGHTGRAY},    {320, 478, LIGHTGRAY},  {638, 240, LIGHTGRAY},
      {2, 2, LIGHTMAGENTA}, {637, 477, LIGHTMAGENTA}, {320, 2, LIGHTMAGENTA}, {2, 240, LIGHTMAGENTA},
      {3, 3, BLACK},        {636, 476, BLACK},        {100, 70, BLACK},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelAt(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(Browsers, TheStripOfButtons) {
  Run(true, Quit);
  // The faces: light grey, and light red for Quit; each 60 wide from its x.
  const int xs[] = {60, 150, 240, 330, 420, 510};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(PixelAt(xs[i] + 4, 449), i == 5 ? LIGHTRED : LIGHTGRAY) << "button " << i;
    EXPECT_EQ(PixelAt(xs[i], 445), BLACK) << "button " << i << " outline";
    EXPECT_EQ(PixelAt(xs[i] + 60, 470), BLACK) << "button " << i << " outline";
  }
  EXPECT_EQ(PixelAt(100, 444), BLACK) << "nothing above the strip";
}

}   // namespace

}   // namespace awards
