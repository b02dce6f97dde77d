// SPDX-License-Identifier: GPL-2.0-or-later
// The two award lists the game ships: their bytes, their shape once loaded, and enough
// different values in every answer column for a question's three wrong answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "awards/awards.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "support/headless.h"

namespace awards {

namespace {

namespace fs = std::filesystem;

const fs::path DataDir = fs::path(SOURCE_DIR) / "data";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lists as the game reads them, from the current directory. Loaded by every test
// that needs them: other tests of this program load lists of their own.
void LoadShipped() {
  IOResult();
  fs::path home = fs::current_path();
  fs::current_path(DataDir);
  LoadAwardTables();
  fs::current_path(home);
}

struct List {
  const char* file;
  int years;
  int firstYear;
};
const List Lists[] = {{"kudora.dat", MusicYears, 1958}, {"mtv.dat", VideoYears, 1984}};

// A stray byte survives into a search or a question, so each line is held to plain
// printable ASCII with CR LF ends, no spaces at either end, and the field's capacity.
TEST(ShippedLists, BytesAreTwelveCleanLinesAYear) {
  for (const List& list : Lists) {
    SCOPED_TRACE(list.file);
    std::string bytes = ReadBytes(DataDir / list.file);
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
      size_t cr = bytes.find('\r', start);
      ASSERT_NE(cr, std::string::npos) << "the last line has no CR LF";
      ASSERT_LT(cr + 1, bytes.size());
      ASSERT_EQ(bytes[cr + 1], '\n') << "line " << lines.size() + 1 << " ends in CR without LF";
      lines.push_back(bytes.substr(start, cr - start));
      start = cr + 2;
    }
    ASSERT_EQ(lines.size(), size_t(list.years) * 12) << "nothing may follow the last block";
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      size_t inBlock = i % 12;
      for (unsigned char c : line)
        EXPECT_TRUE(c >= 32 && c < 127) << "line " << i + 1 << " holds byte " << int(c);
      if (inBlock == 11) {
        EXPECT_EQ(line, "") << "separator, line " << i + 1;
        continue;
      }
      EXPECT_FALSE(line.empty()) << "line " << i + 1;
      EXPECT_LE(line.size(), inBlock == 0 ? 7u : 40u) << "line " << i + 1 << ": " << line;
      if (!line.empty()) {
        EXPECT_NE(line.front(), ' ') << "line " << i + 1;
        EXPECT_NE(line.back(), ' ') << "line " << i + 1;
      }
    }
  }
}

TEST(ShippedLists, LoadWholeWithRisingYears) {
  LoadShipped();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(MissingAwardList(), "");
  const AwardYear* tables[] = {MusicAwards, VideoAwards};
  for (int t = 0; t < 2; ++t) {
    const List& list = Lists[t];
    SCOPED_TRACE(list.file);
    for (int y = 1; y <= list.years; ++y) {
      const AwardYear& year = tables[t][y];
      EXPECT_EQ(year.year.str(), std::to_string(list.firstYear + y - 1)) << "year number " << y;
      for (int e = 1; e <= 5; ++e) {
        EXPECT_FALSE(year.entries[e].title.empty()) << year.year.str() << " entry " << e;
        EXPECT_FALSE(year.entries[e].performer.empty()) << year.year.str() << " entry " << e;
      }
    }
  }
}

// Every question takes its three wrong answers from other years of the same column,
// and keeps drawing until all four differ: each year needs three other values.
TEST(ShippedLists, EveryColumnOffersThreeWrongAnswers) {
  LoadShipped();
  const AwardYear* tables[] = {MusicAwards, VideoAwards};
  for (int t = 0; t < 2; ++t) {
    const List& list = Lists[t];
    // Column 0 is the year, then title and performer of entries 1 to 5.
    for (int column = 0; column <= 10; ++column) {
      auto value = [&](int y) -> const std::string& {
        const AwardYear& year = tables[t][y];
        if (column == 0) return year.year;
        const AwardEntry& entry = year.entries[(column + 1) / 2];
        return column % 2 ? entry.title.str() : entry.performer.str();
      };
      for (int q = 1; q <= list.years; ++q) {
        std::set<std::string> others;
        for (int y = 1; y <= list.years; ++y)
          if (y != q && value(y) != value(q)) others.insert(value(y));
        EXPECT_GE(others.size(), 3u) << list.file << " column " << column << " year " << q;
      }
    }
  }
}

// The vocal awards of the shipped years carry the names they had in those years.
TEST(ShippedLists, VocalAwardNamesFollowTheYears) {
  LoadShipped();
  EXPECT_EQ(VocalCategoryName(MusicAwards[1].year, Gender::Male), "Best Vocal (male)");
  EXPECT_EQ(VocalCategoryName(MusicAwards[10].year, Gender::Female), "Best Vocal Contemporary (female)");
  EXPECT_EQ(VocalCategoryName(MusicAwards[11].year, Gender::Male), "Best Contemporary Pop Vocal (male)");
  EXPECT_EQ(VocalCategoryName(MusicAwards[13].year, Gender::Male), "Best Vocal Contemporary (male)");
  EXPECT_EQ(VocalCategoryName(MusicAwards[14].year, Gender::Female), "Best Pop Vocal (female)");
}

// The browser pages set every award in one line on a black bar 630 pixels wide: the
// music page in the Small font at size 5, the video page at size 6.
TEST(ShippedLists, PageLinesFitTheirBars) {
  StartHeadless();
  LoadShipped();
  for (int y = 1; y <= MusicYears; ++y) {
    for (int e = 1; e <= 5; ++e) {
      const std::string& title = MusicAwards[y].entries[e].title;
      const std::string& performer = MusicAwards[y].entries[e].performer;
      std::string line = e <= 2 ? "'" + title + "' performed by " + performer
                         : e == 3
                             ? "'" + title + "' composed by " + performer
                             : performer + (e == 4 ? " for his" : " for her") + " song/album '" + title + "'";
      settextstyle(SMALL_FONT, HORIZ_DIR, 5);
      EXPECT_LE(textwidth(line), 630) << line;
    }
  }
  for (int y = 1; y <= VideoYears; ++y) {
    for (int e = 1; e <= 5; ++e) {
      std::string line =
          VideoAwards[y].entries[e].performer.str() + " for '" + VideoAwards[y].entries[e].title.str() + "'";
      settextstyle(SMALL_FONT, HORIZ_DIR, 6);
      EXPECT_LE(textwidth(line), 630) << line;
    }
  }
}

}   // namespace

}   // namespace awards
