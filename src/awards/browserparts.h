// SPDX-License-Identifier: GPL-2.0-or-later
// The pieces the two award browsers are made of: the button strip, paging, the three
// searches and the page texts. Both browsers share them; the tests use them directly.
#pragma once
#include <cstdint>
#include <string>

#include "awards/awards.h"

namespace awards {

// The strip of six buttons at the foot of both browsers.
enum class BrowserButton { Prev, Person, Year, Title, Next, Quit };
constexpr int16_t StripTop = 445;
constexpr int16_t StripLeft = 60, StripRight = 580, StripHitTop = 440, StripHitBottom = 480;
// The button whose x range holds a screen x of the strip. The ranges meet without gaps,
// so every x from StripLeft to StripRight chooses one.
BrowserButton ButtonAt(int16_t x);

// Paging wraps around at both ends of a table of years 1 to last.
int16_t PreviousPage(int16_t page, int16_t last);
int16_t NextPage(int16_t page, int16_t last);

// The searches scan table[1..years]; all compare whole texts, case included.
// The person search turns the typed first letter a-z to upper case and looks at the
// performers of all five awards; the title search at the five titles. Both give the
// first year that holds the text, or 0 when none does.
int16_t FindPerson(const AwardYear table[], int16_t years, const std::string& typed);
int16_t FindTitle(const AwardYear table[], int16_t years, const std::string& typed);
// The year search looks at years 1 to years - 1 and falls back to the last year, so it
// never misses.
int16_t FindYear(const AwardYear table[], int16_t years, const std::string& typed);

// The texts of a page, exactly as drawn: the title, and the line under award n (1-5).
std::string PageTitle(const AwardYear& year, int16_t page);
std::string MusicPageLine(const AwardYear& year, int n);
std::string VideoPageLine(const AwardYear& year, int n);
// The name above award n (1-5) of a page.
std::string MusicAwardName(const AwardYear& year, int n);
std::string VideoAwardName(int n);

}   // namespace awards
