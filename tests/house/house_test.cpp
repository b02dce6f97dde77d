// SPDX-License-Identifier: GPL-2.0-or-later
// The house the includes draw: each folder of src/ is a floor, and an include may only
// point down to a floor beneath or stay on its own; no files include each other round in
// a loop; the program sees the platform only through the headers at the top of
// src/platform, never a wing's own, and neither do the build's tools; the platform's wings
// point one way, from the host down to the devices. A header and the source files of the
// same name are one module (a public platform header and its source in a wing too). Each
// floor of the program is a namespace of its name. The tests' folders mirror the code's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floors, from the ground up. A new folder of src/ takes its place here.
const std::vector<std::string> Floors = {"platform", "base", "sound", "ui", "awards", "game", "shell"};

const fs::path Source = fs::path(SOURCE_DIR) / "src";

struct Include {
  std::string from;   // the including file, relative to src/
  std::string to;     // the included file, relative to src/
};

// The includes of every C++ file below root, the files named relative to root.
std::vector<Include> AllIncludes(const fs::path& root = Source) {
  static const std::regex Line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, Line))
        all.push_back({fs::relative(entry.path(), root).generic_string(), m[1].str()});
  }
  return all;
}

std::string FloorOf(const std::string& file) { return file.substr(0, file.find('/')); }

int Level(const std::string& floor) {
  auto it = std::find(Floors.begin(), Floors.end(), floor);
  return it == Floors.end() ? -1 : int(it - Floors.begin());
}

// platform/devices/keyboard.cpp belongs with platform/keyboard.h; otherwise a module is
// its path without the extension.
std::string ModuleOf(const std::string& file) {
  fs::path p(file);
  std::string stem = (p.parent_path() / p.stem()).generic_string();
  if (FloorOf(file) == "platform" && std::count(file.begin(), file.end(), '/') == 2) {
    std::string top = "platform/" + p.stem().string();
    if (fs::exists(Source / (top + ".h"))) return top;
  }
  return stem;
}

bool IsWingHeader(const std::string& file) {
  return FloorOf(file) == "platform" && std::count(file.begin(), file.end(), '/') >= 2;
}

// The platform's wings from the ground up: the operating system underneath; the
// machine's devices; the graphics library and the FM driver, which run on them and not on
// each other; the host, which runs them all. A wing includes from itself and the wings
// beneath it. Its own interface to what lies above (devices/host_services.h, filled in by
// the host) keeps the arrows pointing down.
const std::map<std::string, int> WingLevels = {
    {"system", 0}, {"devices", 1}, {"graphics", 2}, {"fm", 2}, {"host", 3}};

// The wing a platform file belongs to: its folder's, or for a public header at the top of
// src/platform the wing whose source of that name implements it ("" when none does).
std::string WingOf(const std::string& file) {
  fs::path p(file);
  if (IsWingHeader(file)) return p.parent_path().filename().string();
  for (const auto& [wing, level] : WingLevels)
    if (fs::exists(Source / "platform" / wing / (p.stem().string() + ".cpp"))) return wing;
  return "";
}

TEST(House, EveryFolderIsAFloor) {
  for (const auto& entry : fs::directory_iterator(Source)) {
    if (entry.is_directory()) {
      EXPECT_GE(Level(entry.path().filename().string()), 0) << entry.path().filename() << " has no floor";
    }
  }
}

TEST(House, NoIncludeRunsUpAFloor) {
  for (const Include& i : AllIncludes()) {
    if (!fs::exists(Source / i.to)) continue;   // a generated or system file
    EXPECT_LE(Level(FloorOf(i.to)), Level(FloorOf(i.from))) << i.from << " includes " << i.to;
  }
}

TEST(House, TheProgramSeesOnlyThePlatformsOwnHeaders) {
  for (const Include& i : AllIncludes()) {
    if (FloorOf(i.from) != "platform") {
      EXPECT_FALSE(IsWingHeader(i.to)) << i.from << " includes " << i.to;
    }
  }
}

TEST(House, ThePlatformsWingsPointOneWay) {
  for (const Include& i : AllIncludes()) {
    if (FloorOf(i.from) != "platform" || FloorOf(i.to) != "platform" || !fs::exists(Source / i.to)) continue;
    const std::string from = WingOf(i.from), to = WingOf(i.to);
    if (from.empty() || to.empty() || from == to) continue;
    EXPECT_LT(WingLevels.at(to), WingLevels.at(from))
        << i.from << " (" << from << ") includes " << i.to << " (" << to << ")";
  }
}

TEST(House, ToolsSeeOnlyThePlatformsOwnHeaders) {
  const std::vector<Include> includes = AllIncludes(fs::path(SOURCE_DIR) / "tools");
  EXPECT_FALSE(includes.empty());
  for (const Include& i : includes)
    EXPECT_FALSE(IsWingHeader(i.to)) << "tools/" << i.from << " includes " << i.to;
}

TEST(House, NoFilesIncludeEachOtherInALoop) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : AllIncludes()) {
    if (!fs::exists(Source / i.to)) continue;
    std::string a = ModuleOf(i.from), b = ModuleOf(i.to);
    if (a != b) edges[a].insert(b);
  }
  // Depth first: a module met again while it is still on the path closes a loop.
  std::map<std::string, int> state;   // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> loops;
  std::function<void(const std::string&)> visit = [&](const std::string& m) {
    state[m] = 1;
    path.push_back(m);
    for (const std::string& next : edges[m]) {
      if (state[next] == 1) {
        std::string loop;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          loop += *it + " -> ";
        loops.push_back(loop + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[m] = 2;
  };
  std::vector<std::string> modules;
  for (const auto& [m, to] : edges) modules.push_back(m);
  for (const std::string& m : modules)
    if (state[m] == 0) visit(m);
  for (const std::string& loop : loops) ADD_FAILURE() << loop;
}

// Each floor of the program is a namespace of its name, so a name says where it lives:
// game::Ask, awards::LoadAwardTables. Only main() stays outside.
TEST(House, EveryProgramFileLivesInItsFloorsNamespace) {
  for (const auto& entry : fs::recursive_directory_iterator(Source)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), Source).generic_string();
    const std::string floor = FloorOf(file);
    if (floor == "platform" || file == "shell/main.cpp") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nnamespace " + floor + " {\n"), std::string::npos)
        << file << " is outside namespace " << floor;
  }
}

// A table of numbers written again in a test (or a benchmark, fuzzer or the random player)
// is a second copy of a fact, kept in step by hand: the test reads the table instead.
// A table here is a braced list of at least six numbers with at least three different
// values; a copy is one such list of ten numbers or more, or three rows of one source
// file's table. A short list stays allowed: a test may spell out the few values it checks.
using NumberList = std::vector<std::string>;

std::vector<NumberList> NumberLists(const fs::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text = std::regex_replace(text, std::regex("//[^\n]*"), "");
  static const std::regex Braces(R"(\{([^{}]*)\})"), Number(R"(\s*(-?(0[xX][0-9A-Fa-f]+|[0-9]+)[uU]?)\s*)");
  std::vector<NumberList> lists;
  for (std::sregex_iterator it(text.begin(), text.end(), Braces), end; it != end; ++it) {
    NumberList list;
    std::stringstream items((*it)[1].str());
    std::string item;
    std::smatch m;
    bool numbers = true;
    while (numbers && std::getline(items, item, ','))
      if (std::regex_match(item, m, Number)) list.push_back(m[1].str());
      else if (item.find_first_not_of(" \t\r\n") != std::string::npos) numbers = false;
    if (numbers && list.size() >= 6 && std::set<std::string>(list.begin(), list.end()).size() >= 3)
      lists.push_back(list);
  }
  return lists;
}

std::vector<fs::path> CppFiles(const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    const fs::path root = fs::path(SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules") it.disable_recursion_pending();
      const std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(it->path());
    }
  }
  return files;
}

TEST(House, NoTestCopiesATable) {
  std::map<NumberList, std::string> tables;
  for (const fs::path& file : CppFiles({"src", "tools"}))
    for (const NumberList& list : NumberLists(file))
      tables.emplace(list, fs::relative(file, SOURCE_DIR).generic_string());
  ASSERT_FALSE(tables.empty());
  for (const fs::path& file : CppFiles({"tests", "bench", "fuzz", "soak"})) {
    std::map<std::string, int> rows;   // rows of each source file's tables met here
    const std::string name = fs::relative(file, SOURCE_DIR).generic_string();
    for (const NumberList& list : NumberLists(file)) {
      auto found = tables.find(list);
      if (found == tables.end()) continue;
      EXPECT_LT(list.size(), 10u) << name << " copies a table of " << found->second;
      ++rows[found->second];
    }
    for (const auto& [source, count] : rows)
      EXPECT_LT(count, 3) << name << " copies " << count << " rows of a table of " << source;
  }
}

// tests/ui holds the tests of src/ui, tests/platform/host those of src/platform/host,
// tests/tools/pictures those of tools/pictures; support/, scripts/, web/ and windows/ hold
// what the tests share and run whole, and house/ is this.
TEST(House, EveryTestFolderMirrorsACodeFolder) {
  const fs::path tests = fs::path(SOURCE_DIR) / "tests";
  for (const auto& entry : fs::recursive_directory_iterator(tests)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string folder = fs::relative(entry.path().parent_path(), tests).generic_string();
    if (folder == "house" || folder.rfind("web", 0) == 0) continue;
    const bool tool = folder.rfind("tools/", 0) == 0;
    const fs::path code = tool ? fs::path(SOURCE_DIR) / folder : Source / folder;
    EXPECT_TRUE(fs::is_directory(code)) << "tests/" << folder << " mirrors no folder of the code";
  }
}

}   // namespace
