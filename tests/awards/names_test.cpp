// SPDX-License-Identifier: GPL-2.0-or-later
// The ordinal labels of the browser titles and the year-dependent vocal-award names.
#include <gtest/gtest.h>

#include <string>

#include "awards/awards.h"

namespace awards {

namespace {

// Two table-driven tests compare the complete strings returned by OrdinalText and
// VocalCategoryName with fixed rows. The checks are EXPECT macros, so a failing row is reported
// and the remaining rows still run.
TEST(OrdinalText, SuffixesWithShortSecondAndThird) {
  const struct {
    int n;
    // The trailing space is part of the expected label; 11, 12 and 13 take "th" although 21, 22
    // and 23 do not.
    const char* text;
  } cases[] = {
      {1, "1st "},   {2, "2d "},    {3, "3d "},    {4, "4th "},   {9, "9th "},   {10, "10th "}, {11, "11th "},
      {12, "12th "}, {13, "13th "}, {14, "14th "}, {20, "20th "}, {21, "21st "}, {22, "22d "},  {23, "23d "},
      {24, "24th "}, {31, "31st "}, {32, "32d "},  {33, "33d "},  {37, "37th "}, {41, "41st "}, {52, "52d "},
      {61, "61st "}, {62, "62d "},  {63, "63d "},  {64, "64th "}, {68, "68th "},
  };
  for (const auto& c : cases) EXPECT_EQ(OrdinalText(c.n), c.text) << c.n;
}

// The rows pin three boundaries in text order: below "1967", from "1967" up to "1971", and "1971"
// onwards, with exactly "1968" as an exception. "197" lands in the middle range because its third
// byte is above that of "1967", yet it is a prefix of "1971".
TEST(VocalCategoryName, ComparesYearTextsByteByByte) {
  const struct {
    const char* year;
    Gender gender;
    const char* name;
  } cases[] = {
      {"1958", Gender::Male, "Best Vocal (male)"},
      {"1966", Gender::Female, "Best Vocal (female)"},
      {"", Gender::Male, "Best Vocal (male)"},
      {"196", Gender::Male, "Best Vocal (male)"},   // a prefix sorts first
      {" 1968", Gender::Male, "Best Vocal (male)"},
      {"1967", Gender::Male, "Best Vocal Contemporary (male)"},
      {"1967", Gender::Female, "Best Vocal Contemporary (female)"},
      {"1967 ", Gender::Male, "Best Vocal Contemporary (male)"},
      {"1968", Gender::Male, "Best Contemporary Pop Vocal (male)"},
      {"1968", Gender::Female, "Best Contemporary Pop Vocal (female)"},
      {"1968 ", Gender::Male, "Best Vocal Contemporary (male)"},   // only "1968" itself
      {"19680", Gender::Female, "Best Vocal Contemporary (female)"},
      {"1969", Gender::Male, "Best Vocal Contemporary (male)"},
      {"1970", Gender::Female, "Best Vocal Contemporary (female)"},
      {"197", Gender::Male, "Best Vocal Contemporary (male)"},
      {"1971", Gender::Male, "Best Pop Vocal (male)"},
      {"1971", Gender::Female, "Best Pop Vocal (female)"},
      {"1994", Gender::Female, "Best Pop Vocal (female)"},
      {"2001", Gender::Male, "Best Pop Vocal (male)"},
      {"A", Gender::Male, "Best Pop Vocal (male)"},
      {"\xE9", Gender::Male, "Best Pop Vocal (male)"},   // bytes above 127 sort last, not first
  };
  for (const auto& c : cases) {
    std::string name = VocalCategoryName(c.year, c.gender);
    // The quotes in the message make a leading or trailing space in the year visible.
    EXPECT_EQ(name, c.name) << "year \"" << c.year << "\"";
    // The longest name expected here, "Best Contemporary Pop Vocal (female)", has 36 characters.
    EXPECT_LE(name.size(), 50u);
  }
}

}   // namespace

}   // namespace awards
