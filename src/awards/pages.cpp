// SPDX-License-Identifier: GPL-2.0-or-later
// One year of an award list on a page: a title bar, five award names on their bars,
// and under each the winner in a line of its own.
#include <string>

#include "awards/awards.h"
#include "awards/browserparts.h"
#include "awards/browsers.h"
#include "platform/bgi.h"

namespace awards {

namespace {

void BlackBar(int left, int top, int right, int bottom) {
  setfillstyle(SOLID_FILL, BLACK);
  bar(left, top, right, bottom);
}

const char* const MusicNames[] = {"", "Record of the Year", "Album of the Year", "Song of the Year"};
const char* const VideoNames[] = {"",
                                  "Best Video",
                                  "Best Male Video",
                                  "Best Female Video",
                                  "Best Group Video",
                                  "Best New Artist in a Video"};

}   // namespace

std::string PageTitle(const AwardYear& year, int16_t page) {
  return year.year.str() + " - " + OrdinalText(page);
}

std::string MusicAwardName(const AwardYear& year, int n) {
  if (n == 4) return VocalCategoryName(year.year, Gender::Male);
  if (n == 5) return VocalCategoryName(year.year, Gender::Female);
  if (n >= 1 && n <= 3) return MusicNames[n];
  return {};
}

std::string VideoAwardName(int n) {
  if (n >= 1 && n <= 5) return VideoNames[n];
  return {};
}

std::string MusicPageLine(const AwardYear& year, int n) {
  if (n < 1 || n > 5) return {};
  const std::string& title = year.entries[n].title;
  const std::string& performer = year.entries[n].performer;
  switch (n) {
    case 1:
    case 2: return "'" + title + "'" + " performed by " + performer;
    case 3: return "'" + title + "'" + " composed by " + performer;
    case 4: return performer + " for his song/album " + "'" + title + "'";
    default: return performer + " for her song/album " + "'" + title + "'";
  }
}

std::string VideoPageLine(const AwardYear& year, int n) {
  if (n < 1 || n > 5) return {};
  return year.entries[n].performer.str() + " for '" + year.entries[n].title.str() + "'";
}

namespace {

// The five award bands of a page, step pixels apart from nameTop: a bar for the award's
// name (narrow for the first three, wide for the two longer ones) and below it a bar the
// width of the screen for the winner's line.
void AwardBands(int nameTop, int step) {
  for (int i = 0; i <= 4; i++) {
    int top = nameTop + step * i;
    BlackBar(5, top + 45, 635, top + 70);
    if (i <= 2) BlackBar(200, top, 440, top + 35);
    else BlackBar(60, top, 580, top + 45);
  }
}

}   // namespace

void DrawMusicPage(int page) {
  if (page < 1 || page > MusicYears) return;
  const AwardYear& y = MusicAwards[page];
  std::string title = PageTitle(y, int16_t(page));

  BlackBar(190, 5, 450, 53);
  setcolor(YELLOW);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  settextstyle(SIMPLEX_FONT, HORIZ_DIR, 6);
  setusercharsize(1, 1, 1, 1);
  outtextxy(320, 10, title);
  outtextxy(321, 10, title);

  // The award names are drawn a fifth smaller than the title, in the same font.
  setusercharsize(4, 5, 4, 5);
  AwardBands(97, 60);
  setcolor(YELLOW);
  // Drawn twice, a pixel apart, for bolder strokes.
  for (int x = 320; x <= 321; x++)
    for (int n = 1; n <= 5; n++) outtextxy(x, 105 + 60 * (n - 1), MusicAwardName(y, n));

  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  for (int n = 1; n <= 5; n++) outtextxy(320, 145 + 60 * (n - 1), MusicPageLine(y, n));
  setusercharsize(1, 1, 1, 1);
}

void DrawVideoPage(int page) {
  if (page < 1 || page > VideoYears) return;
  const AwardYear& y = VideoAwards[page];
  std::string title = PageTitle(y, int16_t(page));

  // The bar starts a row higher than the title's box: the top copy of the title,
  // drawn at y 4, reaches that row, and a bar that missed it would leave the tops of
  // earlier titles there.
  BlackBar(190, 4, 450, 45);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  settextstyle(SIMPLEX_FONT, HORIZ_DIR, 6);
  setusercharsize(1, 1, 1, 1);
  // A red shadow down and to the left of the yellow title.
  setcolor(RED);
  outtextxy(317, 6, title);
  outtextxy(318, 7, title);
  setcolor(YELLOW);
  outtextxy(320, 5, title);
  outtextxy(319, 4, title);

  setusercharsize(4, 5, 4, 5);
  AwardBands(157, 50);
  setcolor(YELLOW);
  for (int x = 320; x <= 321; x++)
    for (int n = 1; n <= 5; n++) outtextxy(x, 169 + 50 * (n - 1), VideoAwardName(n));

  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  for (int n = 1; n <= 5; n++) outtextxy(320, 205 + 50 * (n - 1), VideoPageLine(y, n));
  setusercharsize(1, 1, 1, 1);
}

}   // namespace awards
