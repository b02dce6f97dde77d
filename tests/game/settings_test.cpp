// SPDX-License-Identifier: GPL-2.0-or-later
// The game's options and the players' pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/options_file.h"
#include "game/settings.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Exercises the functions for options, category names and pieces through the globals they share:
// GameSettings, CategoryNames, PlayerState and CurrentPlayer. Every test runs in a scratch working
// directory, so that the options file, looked up by its bare name, exists only where a test
// creates it. The fixture looks after the directory but not the globals, so a test first puts in
// place the values it relies on.
class Options : public ::testing::Test {
 protected:
  // The working directory is noted before it is changed, as the way back for TearDown. The process
  // ID in the folder's name keeps test programs that run at the same time out of each other's
  // files.
  void SetUp() override {
    home = fs::current_path();
    scratch = fs::temp_directory_path() / ("ovatium-settings-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);
  }
  void TearDown() override {
    // The way back comes first: a later SetUp asks for the current directory, which fails once
    // that directory has been removed.
    fs::current_path(home);
    fs::remove_all(scratch);
  }
  fs::path home, scratch;
};

// Each value here differs from the default, so a default found after ApplyDefaultSettings must
// have been written by it.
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
  // The text is no valid option, so the file's presence alone must protect the settings. The
  // temporary stream closes at the end of this statement, before the settings are applied.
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
  // Categories count from 1; the empty entry at index 0 only lines the two lists up.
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
  // Gives 10, 9, 8, 7, 6, so no colour holds its own number before the reset.
  for (int c = 1; c <= 5; ++c) GameSettings.categories[c] = static_cast<uint8_t>(11 - c);
  ResetCategories();
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(GameSettings.categories[c], c);
}

TEST_F(Options, PiecesAreWonOnceAndClearedTogether) {
  ResetPieces();
  // AwardPiece is told only the colour; the piece goes to whoever CurrentPlayer names.
  CurrentPlayer = 2;
  for (PieceColour c : {1, 2, 3, 4}) AwardPiece(c);
  // With the repeated 4 and the colours 0 and 6, seven awards have been made by now, yet only four
  // different pieces are held. A mere count of awards would wrongly report a full set.
  AwardPiece(4);
  AwardPiece(0);
  AwardPiece(6);
  EXPECT_FALSE(HasAllPieces(2));
  EXPECT_FALSE(HasAllPieces(1));
  AwardPiece(5);
  EXPECT_TRUE(HasAllPieces(2));
  AwardPiece(5);
  EXPECT_TRUE(HasAllPieces(2));
  // Players outside 1-4 are answered with false.
  EXPECT_FALSE(HasAllPieces(0));
  EXPECT_FALSE(HasAllPieces(5));
  ResetPieces();
  EXPECT_FALSE(HasAllPieces(2));
  for (int p = 1; p <= 4; ++p)
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(PlayerState[p].pieces[c]);
}

// A colour outside 1-5, or no player in turn, awards nothing: every player's record
// stays as it was to the byte, the unused piece 0 and the byte past piece 5 included
// (a write beyond the four players is the sanitizer build's to see).
TEST_F(Options, APieceOutsideTheColoursOrThePlayersChangesNothing) {
  struct Case {
    int player, colour;
  };
  // Colours just below and just above the range and far beyond it, for a valid player; then a
  // valid colour for players just outside 1 to MaxPlayers.
  const Case cases[] = {{2, 0}, {2, ColourCount + 1}, {2, 255}, {0, 1}, {MaxPlayers + 1, 1}};
  // Copies the raw bytes of the whole array, since comparing field by field would miss a write
  // into padding.
  auto bytes = [] {
    std::array<unsigned char, sizeof PlayerState> b;
    std::memcpy(b.data(), PlayerState, sizeof PlayerState);
    return b;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("player " + std::to_string(c.player) + ", colour " + std::to_string(c.colour));
    // Positions, pieces and the padding after them cleared, so that any stray write shows.
    for (PlayerStateRecord& record : PlayerState)
      std::fill_n(reinterpret_cast<unsigned char*>(&record), offsetof(PlayerStateRecord, background), 0);
    const auto before = bytes();
    CurrentPlayer = static_cast<uint8_t>(c.player);
    AwardPiece(static_cast<PieceColour>(c.colour));
    EXPECT_TRUE(bytes() == before);
  }
  // The last case left CurrentPlayer at MaxPlayers + 1; tests that follow in the same process get
  // a valid player again.
  ResetPieces();
  CurrentPlayer = 1;
}

}   // namespace

}   // namespace game
