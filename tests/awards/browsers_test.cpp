// SPDX-License-Identifier: GPL-2.0-or-later
// The button strip's ranges, paging and the three searches, on a small list made here.
#include <gtest/gtest.h>

#include <string>

#include "awards/browserparts.h"

namespace awards {

namespace {

// The table pins both ends of each of the six ranges, so a boundary moved by one pixel fails by
// name: 135 is still Prev and 136 is already Person. The sweep after it covers the x values in
// between.
TEST(BrowserStrip, RangesCoverTheStripWithoutGaps) {
  struct Case {
    int16_t x;
    BrowserButton button;
  };
  const Case cases[] = {
      {60, BrowserButton::Prev},    {135, BrowserButton::Prev},  {136, BrowserButton::Person},
      {225, BrowserButton::Person}, {226, BrowserButton::Year},  {315, BrowserButton::Year},
      {316, BrowserButton::Title},  {405, BrowserButton::Title}, {406, BrowserButton::Next},
      {495, BrowserButton::Next},   {496, BrowserButton::Quit},  {580, BrowserButton::Quit},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonAt(c.x), c.button) << "x " << c.x;
  // Every x between the buttons belongs to one of them, and the ranges only grow.
  BrowserButton last = ButtonAt(StripLeft);
  for (int16_t x = StripLeft; x <= StripRight; x++) {
    BrowserButton b = ButtonAt(x);
    // Comparing as numbers relies on BrowserButton listing its values in strip order, one apart.
    // From one x to the next the value may stay or rise by one, so a skipped button or a step back
    // fails here.
    EXPECT_GE(int(b), int(last)) << "x " << x;
    EXPECT_LE(int(b), int(last) + 1) << "x " << x;
    last = b;
  }
  // Ends the sweep's argument: the steps are small and upward, and they must have reached the last
  // button by StripRight.
  EXPECT_EQ(last, BrowserButton::Quit);
}

TEST(BrowserPaging, WrapsAroundBothWays) {
  struct Case {
    int16_t page, last, previous, next;
  };
  // Pages count from 1, so the row for page 1 of 37 expects 37 before it and 2 after it, and page
  // 37 expects 36 and 1. Two list lengths show that the wrap follows the last page passed in.
  const Case cases[] = {
      {1, 37, 37, 2}, {37, 37, 36, 1}, {20, 37, 19, 21}, {1, 11, 11, 2}, {11, 11, 10, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviousPage(c.page, c.last), c.previous) << c.page << " of " << c.last;
    EXPECT_EQ(NextPage(c.page, c.last), c.next) << c.page << " of " << c.last;
  }
}

// Five years; "Frank Sinatra" wins in years 2 and 4, "Volare" is a title in year 3.
struct Fixture {
  // Slot 0 is never filled, because years and awards count from 1. That leaves page 0 free to mean
  // that a person or title was not found.
  AwardYear table[6];
  Fixture() {
    // The empty first text only keeps the index in step with the table, so years[1] is "1958".
    const char* years[] = {"", "1958", "1959", "1960", "1961", "1962"};
    for (int y = 1; y <= 5; y++) {
      table[y].year = years[y];
      for (int n = 1; n <= 5; n++) {
        table[y].entries[n].performer = "Singer " + std::to_string(y) + std::to_string(n);
        table[y].entries[n].title = "Song " + std::to_string(y) + std::to_string(n);
      }
    }
    // These overwrite the numbered texts, so they must come after the loop. Having the same winner
    // in years 2 and 4 tells a search that stops at the first match from one that keeps the last.
    table[2].entries[4].performer = "Frank Sinatra";
    table[4].entries[1].performer = "Frank Sinatra";
    table[3].entries[5].performer = "'til Tuesday";
    // The very last performer slot, which a loop ending one year or one award early would miss.
    // The same text is a title in year 1, so a person search that also read titles would give 1
    // instead of 5.
    table[5].entries[5].performer = "Ella Fitzgerald";
    table[3].entries[2].title = "Volare";
    table[5].entries[3].title = "Mack the Knife";
    table[1].entries[1].title = "Ella Fitzgerald";   // a title, not a performer
  }
};

TEST(BrowserSearch, PersonTitleAndYearRules) {
  Fixture f;
  enum Kind { Person, Title, Year };
  struct Case {
    Kind kind;
    const char* typed;
    int16_t page;
    const char* why;
  };
  // The searches miss differently: person and title give 0, while a year that is not found gives
  // the last page, here 5.
  const Case cases[] = {
      {Person, "Frank Sinatra", 2, "the earliest year of a repeated winner"},
      {Person, "frank Sinatra", 2, "a small first letter is made a capital"},
      {Person, "FRANK SINATRA", 0, "all capitals do not match"},
      {Person, "frank sinatra", 0, "only the first letter is changed"},
      {Person, "Frank", 0, "whole texts only"},
      {Person, "Frank Sinatra ", 0, "a trailing space is part of the text"},
      {Person, "'til Tuesday", 3, "a first character that is no letter stays"},
      {Person, "ella Fitzgerald", 5, "the fifth award of the last year is looked at"},
      {Person, "Song 32", 0, "titles are not performers"},
      {Person, "", 0, "an empty text matches no performer"},
      {Title, "Volare", 3, "exact title"},
      {Title, "volare", 0, "a small first letter is not changed for titles"},
      {Title, "Mack the Knife", 5, "the last year is looked at"},
      {Title, "Ella Fitzgerald", 1, "only titles, where it is one"},
      {Title, "Singer 11", 0, "performers are not titles"},
      {Year, "1958", 1, "the first year"},
      {Year, "1960", 3, "a year in the list"},
      {Year, "1962", 5, "the last year"},
      {Year, "2001", 5, "a missing year gives the last page"},
      {Year, "", 5, "an empty text gives the last page"},
      {Year, "1960 ", 5, "whole texts only"},
  };
  for (const Case& c : cases) {
    int16_t page = c.kind == Person  ? FindPerson(f.table, 5, c.typed)
                   : c.kind == Title ? FindTitle(f.table, 5, c.typed)
                                     : FindYear(f.table, 5, c.typed);
    EXPECT_EQ(page, c.page) << "\"" << c.typed << "\": " << c.why;
  }
}

TEST(BrowserSearch, YearLooksAtEveryYearButTheLast) {
  // A year text written twice is found where it first stands; one that stands only in
  // the last year falls back to that same last year.
  Fixture f;
  // The edits build on one another, so their order matters. The years now read 1958, 1959, 1960,
  // 1959, 1962, and the earlier match wins.
  f.table[4].year = "1959";
  EXPECT_EQ(FindYear(f.table, 5, "1959"), 2);
  // With year 2 out of the way the match is year 4, which is not the last page and so cannot come
  // from the fallback.
  f.table[2].year = "x";
  EXPECT_EQ(FindYear(f.table, 5, "1959"), 4);
  f.table[4].year = "x";
  f.table[5].year = "1959";
  EXPECT_EQ(FindYear(f.table, 5, "1959"), 5);
}

TEST(BrowserPageTexts, JoinedAsShown) {
  AwardYear y;
  y.year = "1968";
  for (int n = 1; n <= 5; n++) {
    y.entries[n].title = "T" + std::to_string(n);
    y.entries[n].performer = "P" + std::to_string(n);
  }
  // The expected text calls OrdinalText itself, so this checks how the parts are joined and not
  // the wording of the ordinal.
  EXPECT_EQ(PageTitle(y, 11), "1968 - " + OrdinalText(11));
  // The wording depends on the award number: 1 to 3 put the title first, 4 and 5 the performer. T
  // and P carry that number, so a swapped field or a wrong entry shows.
  EXPECT_EQ(MusicPageLine(y, 1), "'T1' performed by P1");
  EXPECT_EQ(MusicPageLine(y, 2), "'T2' performed by P2");
  EXPECT_EQ(MusicPageLine(y, 3), "'T3' composed by P3");
  EXPECT_EQ(MusicPageLine(y, 4), "P4 for his song/album 'T4'");
  EXPECT_EQ(MusicPageLine(y, 5), "P5 for her song/album 'T5'");
  EXPECT_EQ(VideoPageLine(y, 3), "P3 for 'T3'");
  EXPECT_EQ(MusicAwardName(y, 1), "Record of the Year");
  EXPECT_EQ(MusicAwardName(y, 3), "Song of the Year");
  // Awards 4 and 5 take their names from the year's text and a gender, which agrees with "his" and
  // "her" in the lines above.
  EXPECT_EQ(MusicAwardName(y, 4), VocalCategoryName("1968", Gender::Male));
  EXPECT_EQ(MusicAwardName(y, 5), VocalCategoryName("1968", Gender::Female));
  EXPECT_EQ(VideoAwardName(5), "Best New Artist in a Video");
}

}   // namespace

}   // namespace awards
