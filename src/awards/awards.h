// SPDX-License-Identifier: GPL-2.0-or-later
// The two award lists and their in-memory tables.
#pragma once
#include <string>
#include "base/text.h"

namespace awards {

struct AwardEntry {
  base::Text<40> title;
  base::Text<40> performer;
};

struct AwardYear {
  base::Text<7> year;
  AwardEntry entries[6];   // numbered 1 to 5; entry 0 is not used
};

constexpr int MusicYears = 37;
constexpr int VideoYears = 11;
// Numbered from 1 in file order; element 0 is not used.
extern AwardYear MusicAwards[MusicYears + 1];
extern AwardYear VideoAwards[VideoYears + 1];

void LoadAwardTables();
// The name of the award list that could not be opened by the last LoadAwardTables, or empty.
std::string MissingAwardList();
// Reads one award list into table[1..years]; what LoadAwardTables does for each file.
void LoadAwardTable(const std::string& fileName, AwardYear* table, int years);

enum class Gender { Male, Female };
std::string OrdinalText(int n);
std::string VocalCategoryName(const std::string& year, Gender gender);

}   // namespace awards
