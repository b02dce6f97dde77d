// SPDX-License-Identifier: GPL-2.0-or-later
// The game's options and the players' pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/settings.h"

namespace game {

namespace {

namespace fs = std::filesystem;

class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::current_path();
    scratch = fs::temp_directory_path() / ("ovatium-settings-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);
  }
  void TearDown() override {
    fs::current_path(home);
    fs::remove_all(scratch);
  }
  fs::path home, scratch;
};

void Scribble() {
  GameSettings.trueFalseQuestions = true;
  GameSettings.speakerEffects = false;
  GameSettings.playerCount = 3;
  GameSettings.playerNames[2] = "Zoe";
}

TEST_F(Options, DefaultsComeBackAtEveryGameWithoutTheFile) {
  Scribble();
  ApplyDefaultSettings();
  EXPECT_FALSE(GameSettings.trueFalseQuestions);
  EXPECT_TRUE(GameSettings.speakerEffects);
  EXPECT_EQ(GameSettings.playerCount, 0);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(GameSettings.playerNames[p].str(), "Player " + std::to_string(p));
}

TEST_F(Options, TheFileKeepsTheOptionsAsTheyWere) {
  std::ofstream("kudora.ini") << "anything";
  Scribble();
  ApplyDefaultSettings();
  EXPECT_TRUE(GameSettings.trueFalseQuestions);
  EXPECT_FALSE(GameSettings.speakerEffects);
  EXPECT_EQ(GameSettings.playerCount, 3);
  EXPECT_EQ(GameSettings.playerNames[2].str(), "Zoe");
}

TEST_F(Options, CategoriesAndTheirNames) {
  LoadCategoryNames();
  const char* names[] = {"",
                         "Record of the Year",
                         "Album of the Year",
                         "Song of the Year",
                         "Male Vocal",
                         "Female Vocal",
                         "Video of the Year",
                         "Male Video",
                         "Female Video",
                         "Group Video",
                         "New Video"};
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(CategoryNames[c].str(), names[c]);
  for (int c = 1; c <= 5; ++c) GameSettings.categories[c] = static_cast<uint8_t>(11 - c);
  ResetCategories();
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(GameSettings.categories[c], c);
}

TEST_F(Options, PiecesAreWonOnceAndClearedTogether) {
  ResetPieces();
  CurrentPlayer = 2;
  for (PieceColour c : {1, 2, 3, 4}) AwardPiece(c);
  AwardPiece(4);
  AwardPiece(0);
  AwardPiece(6);
  EXPECT_FALSE(HasAllPieces(2));
  EXPECT_FALSE(HasAllPieces(1));
  AwardPiece(5);
  EXPECT_TRUE(HasAllPieces(2));
  AwardPiece(5);
  EXPECT_TRUE(HasAllPieces(2));
  EXPECT_FALSE(HasAllPieces(0));
  EXPECT_FALSE(HasAllPieces(5));
  ResetPieces();
  EXPECT_FALSE(HasAllPieces(2));
  for (int p = 1; p <= 4; ++p)
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(PlayerState[p].pieces[c]);
}

}   // namespace

}   // namespace game
