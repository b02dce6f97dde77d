// SPDX-License-Identifier: GPL-2.0-or-later
// The award loader against small hand-made lists: line ends, cut lines, shifted blocks,
// early ends, Ctrl-Z and missing files with their pending input/output error.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "awards/awards.h"
#include "platform/dos.h"
#include "support/scratch.h"

namespace awards {

namespace {

namespace fs = std::filesystem;

// The lines of a well-formed list: years from firstYear, every field telling where it
// belongs ("Performer 3 of 1960"), empty separators.
std::vector<std::string> Blocks(int years, int firstYear) {
  std::vector<std::string> lines;
  for (int y = 0; y < years; ++y) {
    std::string year = std::to_string(firstYear + y);
    lines.push_back(year);
    for (int e = 1; e <= 5; ++e) {
      lines.push_back("Performer " + std::to_string(e) + " of " + year);
      lines.push_back("Title " + std::to_string(e) + " of " + year);
    }
    lines.push_back("");
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

std::string Music() { return Join(Blocks(MusicYears, 1958)); }
std::string Video() { return Join(Blocks(VideoYears, 1984)); }

std::vector<std::string> MusicLines() { return Blocks(MusicYears, 1958); }

enum class Table { Music, Video };
enum class Field { Year, Title, Performer };

struct Expect {
  Table table;
  int year;
  Field field;
  int entry;   // 1-5; not used for the year
  std::string value;
};

struct Case {
  const char* name;
  std::optional<std::string> kudora;   // no value: the file is not there
  std::optional<std::string> mtv;
  std::vector<Expect> expect;
  int musicFilled;   // texts of the table that are not empty
  int videoFilled;
  int pendingError;   // what IOResult gives after the load
  std::string missing;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string& FieldOf(Table t, int year, Field f, int entry) {
  const AwardYear& y = (t == Table::Music ? MusicAwards : VideoAwards)[year];
  if (f == Field::Year) return y.year;
  return f == Field::Title ? y.entries[entry].title.str() : y.entries[entry].performer.str();
}

int Filled(const AwardYear* table, int years) {
  int n = 0;
  for (int y = 1; y <= years; ++y) {
    n += !table[y].year.empty();
    for (int e = 1; e <= 5; ++e)
      n += !table[y].entries[e].title.empty() + !table[y].entries[e].performer.empty();
  }
  return n;
}

constexpr int FullMusic = MusicYears * 11, FullVideo = VideoYears * 11;

std::vector<Case> Cases() {
  std::vector<Case> cases;

  {   // 444 lines fill every field; a 445th line changes nothing
    std::vector<std::string> l = MusicLines();
    l.push_back("1995");
    cases.push_back({"FullListAndOneLineMore",
                     Join(l),
                     Video(),
                     {{Table::Music, 1, Field::Year, 0, "1958"},
                      {Table::Music, 1, Field::Performer, 1, "Performer 1 of 1958"},
                      {Table::Music, 1, Field::Title, 1, "Title 1 of 1958"},
                      {Table::Music, 37, Field::Year, 0, "1994"},
                      {Table::Music, 37, Field::Title, 5, "Title 5 of 1994"},
                      {Table::Video, 11, Field::Performer, 5, "Performer 5 of 1994"}},
                     FullMusic,
                     FullVideo,
                     0,
                     ""});
  }
  {   // the separator is skipped whatever it holds
    std::vector<std::string> l = MusicLines();
    l[11] = "------- not a year -------";
    cases.push_back({"SeparatorWithText",
                     Join(l),
                     Video(),
                     {{Table::Music, 1, Field::Title, 5, "Title 5 of 1958"},
                      {Table::Music, 2, Field::Year, 0, "1959"},
                      {Table::Music, 2, Field::Performer, 1, "Performer 1 of 1959"}},
                     FullMusic,
                     FullVideo,
                     0,
                     ""});
  }
  {   // without the first separator every later line lands one field early
    std::vector<std::string> l = MusicLines();
    l.erase(l.begin() + 11);
    cases.push_back({"MissingSeparatorShifts",
                     Join(l),
                     Video(),
                     {{Table::Music, 1, Field::Title, 5, "Title 5 of 1958"},
                      {Table::Music, 2, Field::Year, 0, "Perform"},
                      {Table::Music, 2, Field::Performer, 1, "Title 1 of 1959"},
                      {Table::Music, 2, Field::Title, 1, "Performer 2 of 1959"},
                      {Table::Music, 3, Field::Year, 0, "Perform"},
                      {Table::Music, 37, Field::Title, 5, ""}},
                     // every later year: its year line lost, its last title empty
                     11 + (MusicYears - 1) * 10,
                     FullVideo,
                     0,
                     ""});
  }
  {   // a long line keeps what the field holds, and the next line is still the title
    std::vector<std::string> l = MusicLines();
    l[1] = std::string(40, 'P') + "12345";
    l[12] = "1959 and some";
    cases.push_back({"LongLinesCut",
                     Join(l),
                     Video(),
                     {{Table::Music, 1, Field::Performer, 1, std::string(40, 'P')},
                      {Table::Music, 1, Field::Title, 1, "Title 1 of 1958"},
                      {Table::Music, 2, Field::Year, 0, "1959 an"},
                      {Table::Music, 2, Field::Performer, 1, "Performer 1 of 1959"}},
                     FullMusic,
                     FullVideo,
                     0,
                     ""});
  }
  {   // nothing is trimmed
    std::vector<std::string> l = MusicLines();
    l[0] = "1968 ";
    l[1] = "  Sting ";
    l[2] = "";
    cases.push_back({"SpacesKeptEmptyLineEmpty",
                     Join(l),
                     Video(),
                     {{Table::Music, 1, Field::Year, 0, "1968 "},
                      {Table::Music, 1, Field::Performer, 1, "  Sting "},
                      {Table::Music, 1, Field::Title, 1, ""}},
                     FullMusic - 1,
                     FullVideo,
                     0,
                     ""});
  }
  {   // a line feed alone ends no line: the whole file is one line
    cases.push_back({"LineFeedsAloneAreOneLine",
                     Join(MusicLines(), "\n"),
                     Video(),
                     {{Table::Music, 1, Field::Year, 0, "1958\nPe"},
                      {Table::Music, 1, Field::Performer, 1, ""},
                      {Table::Video, 1, Field::Year, 0, "1984"}},
                     1,
                     FullVideo,
                     0,
                     ""});
  }
  {   // a carriage return alone ends a line as well as CR LF does
    cases.push_back({"CarriageReturnsAlone",
                     Join(MusicLines(), "\r"),
                     Join(Blocks(VideoYears, 1984), "\r"),
                     {{Table::Music, 1, Field::Performer, 1, "Performer 1 of 1958"},
                      {Table::Music, 37, Field::Title, 5, "Title 5 of 1994"}},
                     FullMusic,
                     FullVideo,
                     0,
                     ""});
  }
  {   // Ctrl-Z ends the data even with a whole list behind it
    std::string text = Music();
    text.insert(text.find("Performer 1 of 1959") + 5, "\x1a");
    cases.push_back({"CtrlZEndsTheData",
                     text,
                     Video(),
                     {{Table::Music, 2, Field::Year, 0, "1959"},
                      {Table::Music, 2, Field::Performer, 1, "Perfo"},
                      {Table::Music, 2, Field::Title, 1, ""},
                      {Table::Video, 1, Field::Year, 0, "1984"}},
                     11 + 2,
                     FullVideo,
                     0,
                     ""});
  }
  {   // a list that ends early leaves the rest empty, without an error
    std::vector<std::string> l = Blocks(2, 1958);
    cases.push_back(
        {"ShortListLeavesTheRestEmpty",
         Join(l),
         Video(),
         {{Table::Music, 2, Field::Title, 5, "Title 5 of 1959"}, {Table::Music, 3, Field::Year, 0, ""}},
         22,
         FullVideo,
         0,
         ""});
  }
  {   // the last line needs no line end
    std::string text = Music();
    text.erase(text.size() - 4);   // the last title's CR LF and the separator's
    cases.push_back({"NoLineEndAtTheEnd",
                     text,
                     Video(),
                     {{Table::Music, 37, Field::Title, 5, "Title 5 of 1994"}},
                     FullMusic,
                     FullVideo,
                     0,
                     ""});
  }
  cases.push_back({"MissingMusicListReadsNeither",
                   std::nullopt,
                   Video(),
                   {{Table::Video, 1, Field::Year, 0, ""}},
                   0,
                   0,
                   2,
                   "kudora.dat"});
  cases.push_back({"MissingVideoList",
                   Music(),
                   std::nullopt,
                   {{Table::Music, 37, Field::Title, 5, "Title 5 of 1994"}},
                   FullMusic,
                   0,
                   2,
                   "mtv.dat"});
  cases.push_back({"BothMissing", std::nullopt, std::nullopt, {}, 0, 0, 2, "kudora.dat"});
  return cases;
}

class AwardLoader : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    IOResult();
    // Program-wide state starts empty.
    for (AwardYear& y : MusicAwards) y = AwardYear();
    for (AwardYear& y : VideoAwards) y = AwardYear();
    home = fs::current_path();
    dir = test_support::ScratchFolder(std::string("awards-") + GetParam().name);
    fs::current_path(dir);
  }
  void TearDown() override {
    IOResult();
    fs::current_path(home);
    fs::remove_all(dir);
  }
  static void Write(const char* name, const std::optional<std::string>& text) {
    if (!text) return;
    std::ofstream(name, std::ios::binary) << *text;
  }
  fs::path home, dir;
};

TEST_P(AwardLoader, FillsTheTablesAsTheFilesSay) {
  const Case& c = GetParam();
  Write("kudora.dat", c.kudora);
  Write("mtv.dat", c.mtv);
  LoadAwardTables();
  // Taken first: the checks below must not be what clears it.
  EXPECT_EQ(IOResult(), c.pendingError);
  EXPECT_EQ(IOResult(), 0) << "the error is taken once";
  EXPECT_EQ(MissingAwardList(), c.missing);
  for (const Expect& e : c.expect)
    EXPECT_EQ(FieldOf(e.table, e.year, e.field, e.entry), e.value)
        << (e.table == Table::Music ? "music" : "video") << " year " << e.year << " entry " << e.entry
        << " field " << int(e.field);
  EXPECT_EQ(Filled(MusicAwards, MusicYears), c.musicFilled);
  EXPECT_EQ(Filled(VideoAwards, VideoYears), c.videoFilled);
}

INSTANTIATE_TEST_SUITE_P(Lists, AwardLoader, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The pending error of a missing list is still there for the next file operation
// that asks, and nothing the loader did in between cleared or replaced it.
TEST(AwardLoaderError, MissingListErrorReachesTheNextOpen) {
  IOResult();
  fs::path home = fs::current_path();
  fs::path dir = test_support::ScratchFolder("awards-next");
  fs::current_path(dir);
  std::ofstream("mtv.dat", std::ios::binary) << Video();
  std::ofstream("picture.pic", std::ios::binary) << "x";
  LoadAwardTables();
  BinaryFile picture;
  FileReset(picture, "picture.pic");
  EXPECT_EQ(IOResult(), 2) << "the open of the next file takes the loader's error";
  EXPECT_EQ(picture.handle, nullptr);
  // A later load finds the list again and forgets the missing name.
  std::ofstream("kudora.dat", std::ios::binary) << Music();
  LoadAwardTables();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(MissingAwardList(), "");
  EXPECT_EQ(MusicAwards[37].year.str(), "1994");
  fs::current_path(home);
  fs::remove_all(dir);
}

// LoadAwardTable reads exactly the years asked for into table[1..years].
TEST(AwardLoaderError, ReadsOnlyTheYearsAskedFor) {
  IOResult();
  fs::path file = test_support::ScratchPath("ovatium-awards-one.dat");
  std::ofstream(file, std::ios::binary) << Music();
  AwardYear table[4];
  table[3].year = "keep";
  LoadAwardTable(file.string(), table, 2);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(table[0].year.str(), "");
  EXPECT_EQ(table[1].year.str(), "1958");
  EXPECT_EQ(table[2].entries[5].title.str(), "Title 5 of 1959");
  EXPECT_EQ(table[3].year.str(), "keep");
  fs::remove(file);
}

// Lines far longer than any field, made in a moment as holes in a sparse file: 200 MB
// of zero bytes that the loader still has to read past.
constexpr std::streamoff Monstrous = std::streamoff(200) << 20;

// A list whose line `at` is 45 letters and then a monstrous run; with `end`, the run
// ends like any line and the rest of the list follows, without, the file ends inside it.
void WriteMonstrousList(const fs::path& file, size_t at, bool end) {
  std::vector<std::string> l = MusicLines();
  std::ofstream out(file, std::ios::binary);
  for (size_t i = 0; i < at; ++i) out << l[i] << "\r\n";
  out << std::string(45, 'M');
  out.seekp(Monstrous, std::ios::cur);
  if (!end) {
    out.seekp(-1, std::ios::cur);
    out << 'M';   // the file's last byte, so the hole counts in its size
    return;
  }
  out << "\r\n";
  for (size_t i = at + 1; i < l.size(); ++i) out << l[i] << "\r\n";
}

// How much a load of the lists in dir raises the peak of resident memory, in kB, measured
// in a child process of its own so that nothing the tests did before counts.
long PeakGrowthOfALoad(const fs::path& dir) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    auto peak = [] {
      rusage u;
      getrusage(RUSAGE_SELF, &u);
      return long(u.ru_maxrss);
    };
    long growth = -1;
    if (chdir(dir.c_str()) == 0) {
      long before = peak();
      LoadAwardTables();
      growth = peak() - before;
    }
    ssize_t written = write(pipeEnds[1], &growth, sizeof growth);
    _exit(written == sizeof growth ? 0 : 1);
  }
  close(pipeEnds[1]);
  long growth = -1;
  if (read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return growth;
}

// Only what a field keeps is ever held: a monstrous line costs no more memory than a
// normal list does, and every field after it reads as before.
TEST(AwardLoaderMemory, AMonstrousLineIsReadPastWithoutBeingHeld) {
  IOResult();
  fs::path home = fs::current_path();
  fs::path dir = test_support::ScratchFolder("awards-monstrous");
  std::ofstream(dir / "mtv.dat", std::ios::binary) << Video();
  std::ofstream(dir / "kudora.dat", std::ios::binary) << Music();
  const long normal = PeakGrowthOfALoad(dir);
  ASSERT_GE(normal, 0);

  const std::string kept(40, 'M');
  const struct {
    const char* what;
    size_t line;
    bool end;
    std::vector<Expect> expect;
    int musicFilled;
  } cases[] = {
      {"a performer",
       1,
       true,
       {{Table::Music, 1, Field::Performer, 1, kept},
        {Table::Music, 1, Field::Title, 1, "Title 1 of 1958"},
        {Table::Music, 37, Field::Title, 5, "Title 5 of 1994"}},
       FullMusic},
      {"a year",
       12,
       true,
       {{Table::Music, 2, Field::Year, 0, "MMMMMMM"},
        {Table::Music, 2, Field::Performer, 1, "Performer 1 of 1959"}},
       FullMusic},
      {"a separator",
       23,
       true,
       {{Table::Music, 2, Field::Title, 5, "Title 5 of 1959"}, {Table::Music, 3, Field::Year, 0, "1960"}},
       FullMusic},
      {"the last line, without an end",
       2,
       false,
       {{Table::Music, 1, Field::Title, 1, kept}, {Table::Music, 1, Field::Performer, 2, ""}},
       3},
  };
  for (const auto& c : cases) {
    WriteMonstrousList(dir / "kudora.dat", c.line, c.end);
    ASSERT_GT(fs::file_size(dir / "kudora.dat"), uintmax_t(Monstrous)) << c.what;
    long growth = PeakGrowthOfALoad(dir);
    ASSERT_GE(growth, 0) << c.what;
    EXPECT_LT(growth, normal + 4 * 1024)
        << c.what << ": the peak grew by " << growth << " kB, a normal load by " << normal << " kB";
    fs::current_path(dir);
    LoadAwardTables();
    fs::current_path(home);
    EXPECT_EQ(IOResult(), 0) << c.what;
    for (const Expect& e : c.expect)
      EXPECT_EQ(FieldOf(e.table, e.year, e.field, e.entry), e.value) << c.what << ": year " << e.year;
    EXPECT_EQ(Filled(MusicAwards, MusicYears), c.musicFilled) << c.what;
    EXPECT_EQ(Filled(VideoAwards, VideoYears), FullVideo) << c.what;
  }
  fs::remove_all(dir);
}

}   // namespace

}   // namespace awards
