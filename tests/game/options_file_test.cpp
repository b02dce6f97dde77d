// SPDX-License-Identifier: GPL-2.0-or-later
// The options file's text, read and written, and its round trip through the machine's
// store: the set-up screen's save is what the next board game starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/options_file.h"
#include "game/settings.h"
#include "platform/host/options_place.h"
#include "support/scratch.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

// Options unlike the defaults in player count, question type and names, so a test can tell an
// option left alone ("Old 4") from one set back to its default ("Player 4").
GameSettingsRecord Scribbled() {
  GameSettingsRecord s;
  s.trueFalseQuestions = true;
  s.speakerEffects = false;
  s.playerCount = 3;
  for (int p = 1; p <= MaxPlayers; ++p) s.playerNames[p] = "Old " + std::to_string(p);
  return s;
}

// Every byte of a literal, the NULs in it too.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  // N counts the literal's closing NUL, hence N - 1. Without the length the string would end at
  // the first NUL inside, and the case with a NUL after the header would lose the very byte it is
  // about.
  return std::string(s, N - 1);
}

// Compares only the options these tests write and read back; the record's categories are not
// looked at.
bool SameOptions(const GameSettingsRecord& a, const GameSettingsRecord& b) {
  if (a.trueFalseQuestions != b.trueFalseQuestions || a.speakerEffects != b.speakerEffects ||
      a.playerCount != b.playerCount)
    return false;
  for (int p = 1; p <= MaxPlayers; ++p)
    if (a.playerNames[p].str() != b.playerNames[p].str()) return false;
  return true;
}

struct TextCase {
  const char* what;
  std::string text;
  OptionsText result;
  const char* problem;   // a part of what is said; Ours: the players, the question type and names
  // From here on the fields count only for Ours, and their initial values are the defaults
  // expected when the text leaves the option out.
  int players = 0;
  bool trueFalse = false;
  const char* name1 = "Player 1";
};

const TextCase TextCases[] = {
    {"nothing at all", "", OptionsText::Empty, ""},
    {"blank lines and comments", "\n  \r\n; a note\n# another\n", OptionsText::Empty, ""},
    {"the header alone: the defaults", "[Ovatium]\n", OptionsText::Ours, "", 0, false},
    {"DOS line ends, any case, blanks around",
     "[OVATIUM]\r\n  Players = 3 \r\nQUESTIONS=True or False\r\nplayer1=Ann \r\n", OptionsText::Ours, "", 3,
     true, "Ann "},
    {"an option of a later version is passed over", "[Ovatium]\ncolour=teal\nplayers=1\n", OptionsText::Ours,
     "", 1},
    {"a name of twelve", "[Ovatium]\nplayer1=ABCDEFGHIJKL\n", OptionsText::Ours, "", 0, false,
     "ABCDEFGHIJKL"},
    {"no header", "players=2\n", OptionsText::Foreign, "no [Ovatium]"},
    {"binary bytes",
     Bytes("\x7f"
           "ELF\x02\x01\x01"),
     OptionsText::Foreign, "line 1: a character"},
    {"a NUL after the header", Bytes("[Ovatium]\nplayers=2\0\n"), OptionsText::Damaged, "line 2"},
    {"players past four", "[Ovatium]\nplayers=5\n", OptionsText::Damaged, "line 2: players must be 0 to 4"},
    {"players in words", "[Ovatium]\nplayers=two\n", OptionsText::Damaged, "players must be 0 to 4"},
    {"a question type of no kind", "[Ovatium]\nquestions=essay\n", OptionsText::Damaged, "questions must be"},
    {"speaker neither on nor off", "[Ovatium]\nspeaker=loud\n", OptionsText::Damaged,
     "speaker must be on or off"},
    {"a line without =", "[Ovatium]\nplayers 2\n", OptionsText::Damaged, "line 2: no option=value"},
    {"a name of thirteen, the players before it not taken", "[Ovatium]\nplayers=2\nplayer1=ABCDEFGHIJKLM\n",
     OptionsText::Damaged, "line 3: player1's name is longer than 12"},
    {"a huge name", "[Ovatium]\nplayer2=" + std::string(100000, 'x') + "\n", OptionsText::Damaged,
     "player2's name is longer than 12"},
    {"a stray backslash", "[Ovatium]\nplayer4=a\\qb\n", OptionsText::Damaged,
     "player4's name holds a backslash"},
    {"a cut-off escape", "[Ovatium]\nplayer4=ab\\x4\n", OptionsText::Damaged, "holds a backslash"},
};

TEST(OptionsText, EachTextIsReadWholeOrNotAtAll) {
  for (const TextCase& c : TextCases) {
    SCOPED_TRACE(c.what);
    // Made afresh for each case, so that nothing taken from one text can pass for the result of
    // the next.
    GameSettingsRecord settings = Scribbled();
    std::string problem;
    EXPECT_EQ(ReadOptionsText(c.text, settings, problem), c.result);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    // Refusal must undo the good lines too: in the case with players=2 before a name of thirteen,
    // the count has to stay at Scribbled's 3.
    if (c.result != OptionsText::Ours) {
      EXPECT_TRUE(SameOptions(settings, Scribbled())) << "a file not taken changed the options";
      continue;
    }
    EXPECT_EQ(settings.playerCount, c.players);
    EXPECT_EQ(settings.trueFalseQuestions, c.trueFalse);
    EXPECT_EQ(settings.playerNames[1].str(), c.name1);
    // The record came in with "Old 4", so an accepted text replaces all the names, not just those
    // it lists.
    EXPECT_EQ(settings.playerNames[4].str(), "Player 4");   // left out: the default
  }
}

TEST(OptionsText, WhatIsWrittenIsReadBackExactly) {
  GameSettingsRecord saved;
  saved.trueFalseQuestions = true;
  saved.speakerEffects = false;
  saved.playerCount = 4;
  // What the name dialog takes: any key's character, a backslash, a control key's, a
  // blank at the end, nothing at all, twelve of them.
  saved.playerNames[1] = "Back\\slash";
  // Tab, Esc and byte E9 lie outside the printable range checked below, so they must be written as
  // escapes; the blank at the end must survive as well.
  saved.playerNames[2] = Bytes("Tab\tEsc\x1b\xe9 ");
  saved.playerNames[3] = "";
  // An empty name is a choice of its own and must not come back as the default "Player 3".
  saved.playerNames[4] = "=[Ovatium]=#";
  // Exactly twelve characters, the longest name allowed, made of signs that mean something
  // elsewhere in the file: the equals sign, the header and the comment mark.
  const std::string text = OptionsFileText(saved);
  // The file may hold only line feeds and printable ASCII, whatever the names contain. The
  // unsigned type keeps a byte such as E9 from turning negative where char is signed.
  for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << "byte " << int(c);
  GameSettingsRecord read = Scribbled();
  std::string problem;
  ASSERT_EQ(ReadOptionsText(text, read, problem), OptionsText::Ours) << problem << "\n" << text;
  EXPECT_TRUE(SameOptions(read, saved)) << text;
}

// The set-up screen's save and the next board game's start, through the machine's store
// in a folder of the test's own.
class OptionsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be noted before the folder changes, since TearDown returns to it. The test's name in
    // the scratch folder's name keeps the tests apart.
    home = fs::current_path();
    scratch = ScratchFolder(std::string("options-") +
                            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::current_path(scratch);
  }
  void TearDown() override {
    HostPlaceOptionsFile("", false);
    // Leave the scratch folder before removing it; some systems refuse to delete a process's
    // current folder.
    fs::current_path(home);
    fs::remove_all(scratch);
  }
  fs::path home, scratch;
};

TEST_F(OptionsStore, TheNextBoardGameStartsFromTheSave) {
  // The empty place means the current folder, which SetUp made the scratch folder; true lets the
  // save create the file.
  HostPlaceOptionsFile("", true);
  GameSettings = Scribbled();
  GameSettings.playerNames[2] = "Zoe";
  SaveSettingsFile();
  ASSERT_TRUE(fs::is_regular_file("kudora.ini"));
  // No file under the .new name may be left beside the finished one.
  EXPECT_FALSE(fs::exists("kudora.ini.new"));
  const GameSettingsRecord saved = GameSettings;
  // Wipes the saved options from memory, so the match below can only come from the file that
  // ApplyDefaultSettings reads.
  SetDefaultOptions(GameSettings);
  ApplyDefaultSettings();
  EXPECT_TRUE(SameOptions(GameSettings, saved));
}

TEST_F(OptionsStore, ANamedFolderIsMadeAsNeeded) {
  // Neither a nor b exists yet, so the save has to make both levels; the path's closing slash must
  // do no harm.
  HostPlaceOptionsFile((scratch / "a" / "b/").string(), true);
  GameSettings = Scribbled();
  SaveSettingsFile();
  EXPECT_TRUE(fs::is_regular_file(scratch / "a" / "b" / "kudora.ini"));
  EXPECT_FALSE(fs::exists("kudora.ini"));
}

TEST_F(OptionsStore, ARunThatMayNotCreateWritesOnlyAFileThatIsThere) {
  HostPlaceOptionsFile("", false);
  GameSettings = Scribbled();
  SaveSettingsFile();
  EXPECT_FALSE(fs::exists("kudora.ini"));
  // Being there is enough: even an empty file lets the second save write, where the first one,
  // with the same settings, left nothing.
  WriteFile("kudora.ini", "");
  SaveSettingsFile();
  EXPECT_NE(ReadFile("kudora.ini").find("player1=Old 1"), std::string::npos);
}

}   // namespace

}   // namespace game
