// SPDX-License-Identifier: GPL-2.0-or-later
// The two award lists: reading them into their tables once at start-up, and the
// ordinal labels and vocal-award names that the browsers and the questions share.
#include "awards/awards.h"

#include "platform/dos.h"

namespace awards {

AwardYear MusicAwards[MusicYears + 1];
AwardYear VideoAwards[VideoYears + 1];

namespace {

std::string missingList;

// One line into one field. A fresh line each time: while an input/output error is
// pending the read does nothing, and the field must then come out empty, not keep
// whatever an earlier load left in it. Only as many characters as the field holds are
// read into memory, however long the line.
template <size_t Capacity>
void ReadField(TextFile& file, base::Text<Capacity>& field) {
  std::string line;
  TextReadLine(file, line, Capacity);
  field = line;
}

}   // namespace

// Twelve lines a year: the year, then performer before title for each of the five
// awards, then a separator line that is skipped whatever it holds. The lists are
// read by count, never by end of file: lines past the end read as empty texts.
void LoadAwardTable(const std::string& fileName, AwardYear* table, int years) {
  TextFile file;
  TextReset(file, fileName);
  // No IOResult here: an open that failed stays pending, so every later read and the
  // close do nothing and the menu picture, the next to ask, reports the failure.
  if (file.handle == nullptr && missingList.empty()) missingList = fileName;
  for (int y = 1; y <= years; ++y) {
    AwardYear& year = table[y];
    ReadField(file, year.year);
    for (int e = 1; e <= 5; ++e) {
      ReadField(file, year.entries[e].performer);
      ReadField(file, year.entries[e].title);
    }
    std::string separator;
    TextReadLine(file, separator, 0);
  }
  TextClose(file);
}

void LoadAwardTables() {
  missingList.clear();
  // A missing kudora.dat leaves its error pending, which also keeps mtv.dat from
  // being opened: both tables stay empty.
  LoadAwardTable("kudora.dat", MusicAwards, MusicYears);
  LoadAwardTable("mtv.dat", VideoAwards, VideoYears);
}

std::string MissingAwardList() { return missingList; }

// "1st ", "2d ", "3d ", "4th ", ... "11th ", "12th ", "13th ", ... "21st ", "22d ".
std::string OrdinalText(int n) {
  const char* suffix = "th";
  int lastTwo = n % 100;
  if (lastTwo < 0) lastTwo = -lastTwo;
  if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1: suffix = "st"; break;
      case 2:
      case 3: suffix = "d"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix + " ";
}

// The vocal awards changed their names over the years. Year texts compare byte by
// byte (std::string compares as unsigned bytes, a prefix sorting first), so a year
// text that is not quite "1968" gets the names of the years around it.
std::string VocalCategoryName(const std::string& year, Gender gender) {
  const char* who = gender == Gender::Male ? "(male)" : "(female)";
  if (year < "1967") return std::string("Best Vocal ") + who;
  if (year == "1968") return std::string("Best Contemporary Pop Vocal ") + who;
  if (year < "1971") return std::string("Best Vocal Contemporary ") + who;
  return std::string("Best Pop Vocal ") + who;
}

}   // namespace awards
