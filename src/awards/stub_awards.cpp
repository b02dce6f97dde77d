// Stand-in until the award loader is written.
#include "awards/awards.h"
AwardYear MusicAwards[MusicYears + 1];
AwardYear VideoAwards[VideoYears + 1];
void LoadAwardTables() {}
void LoadAwardTable(const std::string&, AwardYear*, int) {}
std::string OrdinalText(int) { return {}; }
std::string VocalCategoryName(const std::string&, Gender) { return {}; }
// Empty is also the answer when both lists opened, so a caller is told of no missing list.
std::string MissingAwardList() { return {}; }
