// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time settings have one table: --help, the manual page and the docs' table are
// made from it or must match it, so a setting added to the table alone shows in all three
// (or fails here until the docs say it too).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "settings_doc/settings_doc.h"
#include "support/scratch.h"

namespace {

using test_support::ReadFile;

// Holds the three renderings of the settings table to a plain substring search, so expected text
// must match byte for byte, line breaks included. Two tests set the renderers' output for the real
// table against the documentation in the source tree and the manual page in the build tree, which
// must exist by then. The others check the renderers alone, with an extra row, the default help or
// one row of awkward characters.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SettingsDoc, TheDocsTableIsTheSettingsTable) {
  const std::string docs = ReadFile(std::filesystem::path(SOURCE_DIR) / "docs" / "architecture.md");
  const std::string table = settings_doc::MarkdownTable(HostSettingsTable());
  EXPECT_TRUE(Has(docs, table))
      << "docs/architecture.md's settings table must read (build/tools/settings_doc/"
         "settings_doc --markdown):\n"
      << table;
}

TEST(SettingsDoc, TheManualPageHasEverySettingOfTheTable) {
  const std::string page = ReadFile(std::filesystem::path(BINARY_DIR) / "dist" / "ovatium.6");
  // An empty page would pass the placeholder check below for nothing, so the test stops here.
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(Has(page, settings_doc::ManualEntries(HostSettingsTable())));
  EXPECT_FALSE(Has(page, "SETTINGS:")) << "the placeholder line is replaced";
}

TEST(SettingsDoc, ASettingAddedToTheTableShowsEverywhere) {
  std::vector<HostSettingInfo> rows = HostSettingsTable();
  // Counted before the extra row goes in, so the last loop visits the real rows only.
  const size_t before = rows.size();
  rows.push_back({"OVATIUM_TEST_ONLY", "yes | no", "no", "a setting only this test has",
                  "Its paragraph in the manual.", true});
  const std::string help = HostSettingsHelp(rows, false), manual = settings_doc::ManualEntries(rows),
                    docs = settings_doc::MarkdownTable(rows);
  for (const std::string* text : {&help, &manual, &docs}) {
    EXPECT_TRUE(Has(*text, "OVATIUM_TEST_ONLY")) << *text;
    EXPECT_TRUE(Has(*text, "only this test has")) << *text;
  }
  EXPECT_TRUE(Has(help, "OVATIUM_TEST_ONLY=yes | no"));
  // The manual sets each choice in italics and keeps the bar between them.
  EXPECT_TRUE(Has(manual, "\\fIyes\\fR | \\fIno\\fR"));
  EXPECT_TRUE(Has(manual, "Its paragraph in the manual."));
  // In Markdown a bare bar would end the table cell, so the choices are split at it and joined by
  // a comma.
  EXPECT_TRUE(Has(docs, "| `OVATIUM_TEST_ONLY` | `yes`, `no` |"));
  // The page's help has the page's settings only.
  const std::string page = HostSettingsHelp(rows, true);
  EXPECT_TRUE(Has(page, "OVATIUM_TEST_ONLY"));
  // The "=" after the name keeps a setting from matching a longer name that begins with it.
  for (size_t i = 0; i < before; ++i)
    EXPECT_EQ(Has(page, std::string(rows[i].name) + "="), rows[i].page) << rows[i].name;
}

TEST(SettingsDoc, HelpLinesFitAConsole) {
  const std::string help = HostSettingsHelp();
  size_t from = 0;
  while (from < help.size()) {
    size_t end = help.find('\n', from);
    // The newline is not counted: a line of exactly 80 characters passes.
    EXPECT_LE(end - from, 80u) << help.substr(from, end - from);
    from = end + 1;
  }
}

TEST(SettingsDoc, ManualTextIsSafeForTroff) {
  const std::vector<HostSettingInfo> rows = {
      {"OVATIUM_X", "C:\\games | .dot", "", ".starts with a dot", "'quoted \\ back", false}};
  const std::string manual = settings_doc::ManualEntries(rows);
  // Troff reads a backslash as its escape character, so C:\games has to come out as C:\egames,
  // where \e prints the backslash.
  EXPECT_TRUE(Has(manual, "C:\\egames"));
  // A line that starts with a dot or an apostrophe is a request to troff, and its text would not
  // be printed.
  EXPECT_FALSE(Has(manual, "\n.starts")) << manual;
  EXPECT_FALSE(Has(manual, "\n'quoted")) << manual;
}

}   // namespace
