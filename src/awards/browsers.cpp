// SPDX-License-Identifier: GPL-2.0-or-later
// The two award browsers: a page a year over a background picture, paged with the
// arrows of the button strip and searched by performer, year or title.
#include "awards/browsers.h"

#include <string>

#include "awards/awards.h"
#include "awards/browserparts.h"
#include "base/picture.h"
#include "base/pointer.h"
#include "platform/bgi.h"
#include "sound/music.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"

namespace awards {

namespace {

// What sets the two browsers apart; the rest is one screen.
struct BrowserKind {
  // Element 0 of the table is unused, so a page number is also the table index, from 1 to years.
  AwardYear* table;
  int16_t years;
  const char* picture;
  bool framed;
  const char* titleLabel;
  const char* titlePrompt;
  // Draws only the page's own bars and texts over what is there; the background and the strip stay
  // from DrawBrowserScreen.
  void (*drawPage)(int page);
};

const BrowserKind MusicKind = {MusicAwards,  MusicYears, "kudo5.pic",
                               true,         "Song",     "Type an Song/Album Name to search for",
                               DrawMusicPage};
const BrowserKind VideoKind = {
    VideoAwards, VideoYears, "kudo6.pic", false, "Video", "Type an Video Name to search for", DrawVideoPage};

// x is where the button is drawn, hitRight the last screen x that still chooses it.
struct StripButton {
  int16_t x;
  int16_t hitRight;   // each range begins right after the one before
};
// In the order of BrowserButton, whose values index this array. The gaps between drawn buttons
// belong to the button on their right: x 140 lies left of the second button's 150 but past 135, so
// it chooses Person.
const StripButton Strip[] = {{60, 135}, {150, 225}, {240, 315}, {330, 405}, {420, 495}, {510, 580}};

std::string Label(const BrowserKind& kind, BrowserButton b) {
  switch (b) {
    case BrowserButton::Prev: return "<- Prev";
    case BrowserButton::Person: return "Person";
    case BrowserButton::Year: return "Year";
    case BrowserButton::Title: return kind.titleLabel;
    case BrowserButton::Next: return "Next ->";
    default: return "Quit";
  }
}

// Without its picture a browser still works, on a black screen. The frame is drawn last, over
// either background: a light gray line between two light magenta ones.
void DrawBackground(const BrowserKind& kind) {
  if (!base::ShowPicture(kind.picture)) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(1, 1, getmaxx(), getmaxy());
  }
  if (kind.framed) {
    setcolor(LIGHTMAGENTA);
    rectangle(0, 0, getmaxx(), getmaxy());
    rectangle(2, 2, getmaxx() - 2, getmaxy() - 2);
    setcolor(LIGHTGRAY);
    rectangle(1, 1, getmaxx() - 1, getmaxy() - 1);
  }
}

// A search that finds nothing leaves the page as it is, without a word.
int16_t Search(const BrowserKind& kind, BrowserButton b, int16_t page) {
  std::string text;
  int16_t found = 0;
  switch (b) {
    case BrowserButton::Person:
      ui::TextPromptDialog(140, 55, "Type a Group/Singer's Name to search for", text);
      found = FindPerson(kind.table, kind.years, text);
      break;
    case BrowserButton::Year:
      ui::TextPromptDialog(140, 55, "Type year to search for", text);
      // FindYear never gives 0, so a year that is not in the table moves to the last page instead
      // of staying.
      found = FindYear(kind.table, kind.years, text);
      break;
    // Only Title arrives here, as RunBrowser handles Prev, Next and Quit itself.
    default:
      ui::TextPromptDialog(140, 55, kind.titlePrompt, text);
      found = FindTitle(kind.table, kind.years, text);
      break;
  }
  if (found == 0) return page;
  kind.drawPage(found);
  return found;
}

// The background covers the whole screen, so it has to come before the page and the buttons. A
// page outside the table draws no page at all, only the background and the strip.
void DrawBrowserScreen(const BrowserKind& kind, int16_t page) {
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  DrawBackground(kind);
  kind.drawPage(page);
  for (int i = 0; i < 6; i++) ui::DrawButton(Strip[i].x, StripTop, Label(kind, BrowserButton(i)), false);
}

void RunBrowser(const BrowserKind& kind) {
  if (sound::MusicEnabled) sound::StartSong(3);
  int16_t page = 1;
  DrawBrowserScreen(kind, page);

  bool quit = false;
  while (!quit) {
    if (sound::MusicEnabled) sound::KeepSongPlaying();
    int16_t x = 0, y = 0;
    // Any key acts as a click wherever the pointer rests.
    base::Mouse.Show();
    // Input outside the strip is dropped and the wait goes on, so ButtonAt below only gets an x
    // from the strip.
    do {
      base::Mouse.WaitInput(base::LeftButton);
      base::Mouse.GetPosition(x, y);
    } while (!base::PointerDevice::InRect(StripLeft, StripHitTop, StripRight, StripHitBottom, x, y));
    // The pointer stays hidden while the button and the page are drawn; the next turn of the loop
    // shows it again.
    base::Mouse.Hide();

    BrowserButton b = ButtonAt(x);
    ui::PressButton(Strip[int(b)].x, StripTop, Label(kind, b), false);
    switch (b) {
      case BrowserButton::Prev:
        page = PreviousPage(page, kind.years);
        kind.drawPage(page);
        break;
      case BrowserButton::Next:
        page = NextPage(page, kind.years);
        kind.drawPage(page);
        break;
      case BrowserButton::Quit: quit = true; break;
      // The three searches. Search draws the found page itself, so nothing is redrawn here when it
      // finds none.
      default: page = Search(kind, b, page); break;
    }
  }
  if (sound::MusicEnabled) sound::StopSong();
}

}   // namespace

// The right edges rise from left to right, so the first one not passed names the button: 135 is
// Prev, 136 Person, 495 Next. Anything beyond 495 is Quit, which needs no test of its own.
BrowserButton ButtonAt(int16_t x) {
  for (int i = 0; i < 5; i++)
    if (x <= Strip[i].hitRight) return BrowserButton(i);
  return BrowserButton::Quit;
}

// In a table of 37 years, page 1 goes back to 37, and NextPage takes 37 on to 1.
int16_t PreviousPage(int16_t page, int16_t last) { return page <= 1 ? last : int16_t(page - 1); }

int16_t NextPage(int16_t page, int16_t last) { return page >= last ? 1 : int16_t(page + 1); }

// Only the first letter is raised: "madonna" finds "Madonna", but "michael jackson" becomes
// "Michael jackson" and misses "Michael Jackson".
int16_t FindPerson(const AwardYear table[], int16_t years, const std::string& typed) {
  std::string name = typed;
  // Names are written with a capital, so a name typed in small letters is found too.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = char(name[0] - 'a' + 'A');
  // The scan always starts at year 1, not at the page shown, so repeating a search leads to the
  // same year again.
  for (int16_t year = 1; year <= years; year++)
    for (int n = 1; n <= 5; n++)
      if (table[year].entries[n].performer.str() == name) return year;
  return 0;
}

int16_t FindTitle(const AwardYear table[], int16_t years, const std::string& typed) {
  for (int16_t year = 1; year <= years; year++)
    for (int n = 1; n <= 5; n++)
      if (table[year].entries[n].title.str() == typed) return year;
  return 0;
}

// The last year needs no comparison: with 11 years the loop tests 1 to 10, and both the eleventh
// year's text and an unknown one come out as 11.
int16_t FindYear(const AwardYear table[], int16_t years, const std::string& typed) {
  for (int16_t year = 1; year < years; year++)
    if (table[year].year.str() == typed) return year;
  return years;
}

void DrawMusicBrowserScreen(int page) { DrawBrowserScreen(MusicKind, int16_t(page)); }

void DrawVideoBrowserScreen(int page) { DrawBrowserScreen(VideoKind, int16_t(page)); }

void MusicBrowser() { RunBrowser(MusicKind); }

void VideoBrowser() { RunBrowser(VideoKind); }

}   // namespace awards
