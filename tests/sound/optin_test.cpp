// SPDX-License-Identifier: GPL-2.0-or-later
// The player's choice at start-up: the command line, the search for the driver program,
// the songs that must be there, the question, and starting the driver.
#include <algorithm>

#include "music_fixture.h"

namespace sound {

namespace {

using namespace music_test;

TEST_F(MusicTest, TheLastPlusOrMinusDecides) {
  struct Case {
    std::vector<std::string> args;
    bool asked;
  } const cases[] = {
      {{}, true},
      {{"-"}, false},
      {{"-", "+"}, true},
      {{"+", "-"}, false},
      {{"-x", "s", "+y"}, true},
      {{"s", "1", "t"}, true},
      {{"--"}, false},
      {{"", "-"}, false},
  };
  // Without a driver program to find, the rows that expect a question would get none.
  FakeDriver(dir, 0);
  for (const Case& c : cases) {
    // In {"-x", "s", "+y"} the "+y" comes after the "-x", so the question is asked. Arguments with
    // neither sign, or no arguments, ask as well.
    SetArguments(c.args);
    questions = 0;
    MusicOptIn(Question);
    std::string args;
    for (const auto& a : c.args) args += "\"" + a + "\" ";
    EXPECT_EQ(questions, c.asked ? 1 : 0) << args;
    // Music stays off even in the rows that ask, since the answer here is no.
    EXPECT_FALSE(MusicEnabled) << args;
  }
  EXPECT_EQ(askedText, "Do you want to use Sound Blaster?");
  EXPECT_EQ(askedX, 140);
  EXPECT_EQ(askedY, 200);
  EXPECT_EQ(Ran(), "") << "No starts nothing";
}

TEST_F(MusicTest, AMissingSongOrDriverProgramMeansNoQuestionAndNoMessage) {
  for (const char* missing : {"kudo1.cmf", "kudo2.cmf", "kudo3.cmf", "sbfmdrv.com"}) {
    FakeDriver(dir, 0);
    // The round before removed one file. It is put back first, so that exactly one is missing each
    // time and the result can be laid to that one.
    for (const char* song : {"kudo1.cmf", "kudo2.cmf", "kudo3.cmf"})
      if (!fs::exists(dir / song)) fs::copy_file(fs::path(GAME_DIR) / song, dir / song);
    fs::remove(dir / missing);
    questions = 0;
    // With yes as the answer, a question asked by mistake would also start the program and show in
    // Ran() below.
    answer = true;
    testing::internal::CaptureStdout();
    MusicOptIn(Question);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << missing;
    EXPECT_EQ(questions, 0) << missing;
    EXPECT_FALSE(MusicEnabled) << missing;
  }
  EXPECT_EQ(Ran(), "");
}

TEST_F(MusicTest, TheDriverProgramIsLookedForInOrder) {
  // Folders: the scratch folder itself, and a, b, c inside it.
  struct Case {
    const char* what;
    std::vector<std::string> programs;   // where a driver program is
    const char* sound;                   // the Sound variable (its name as given), or null
    const char* soundName;
    const char* path;     // PATH
    const char* expect;   // folder of the one found, "" for none
  } const cases[] = {
      {"current folder only", {"."}, nullptr, "Sound", nullptr, "."},
      {"current folder first", {".", "a"}, "a", "Sound", "a", "."},
      {"Sound without trailing slash", {"b"}, "a;b", "Sound", nullptr, "b"},
      {"Sound with trailing slashes", {"b"}, "a/;b/", "Sound", nullptr, "b"},
      {"Sound in capitals", {"b"}, "b", "SOUND", nullptr, "b"},
      {"sound in small letters", {"b"}, "b", "sound", nullptr, "b"},
      {"Sound before PATH", {"a", "b"}, "b", "Sound", "a", "b"},
      {"PATH with colons", {"c"}, nullptr, "Sound", "a:b:c", "c"},
      {"PATH with semicolons", {"c"}, nullptr, "Sound", "a;b;c", "c"},
      {"PATH after an empty Sound", {"c"}, "", "Sound", "c", "c"},
      {"nowhere", {}, "a", "Sound", "b", ""},
      {"only in a folder not listed", {"c"}, "a", "Sound", "b", ""},
      {"empty entries skipped", {"b"}, ";;b;", "Sound", nullptr, "b"},
  };
  for (const Case& c : cases) {
    // Programs left from the row before would be found by this one, so the folders go as a whole
    // and the current folder's program with them.
    for (const char* sub : {"a", "b", "c"}) fs::remove_all(dir / sub);
    fs::remove(dir / "sbfmdrv.com");
    for (const auto& where : c.programs) FakeDriver(where == "." ? dir : dir / where, 0);
    // On POSIX these are three different variables, and one left over from an earlier row could
    // decide this one.
    unsetenv("Sound");
    unsetenv("SOUND");
    unsetenv("sound");
    if (c.sound) setenv(c.soundName, c.sound, 1);
    // A row without a PATH gets a folder that does not exist, so that the machine's own PATH plays
    // no part.
    setenv("PATH", c.path ? c.path : "/nonexistent-dir", 1);
    std::string found = FindDriverProgram();
    // The entries are relative, as in "a;b", but the answer must be the full path: a program in b
    // gives dir/b/sbfmdrv.com.
    std::string expect = std::string(c.expect) == ""    ? ""
                         : std::string(c.expect) == "." ? (dir / "sbfmdrv.com").string()
                                                        : (dir / c.expect / "sbfmdrv.com").string();
    EXPECT_EQ(found, expect) << c.what;
  }
}

TEST_F(MusicTest, AFolderNamedLikeTheProgramIsPassedOver) {
  // The current folder is searched first, so the folder of that name is met before the real
  // program in a. A check for the name alone would stop there.
  fs::create_directories(dir / "sbfmdrv.com");
  FakeDriver(dir / "a", 0);
  setenv("Sound", (dir / "a").string().c_str(), 1);
  EXPECT_EQ(FindDriverProgram(), (dir / "a" / "sbfmdrv.com").string());
}

TEST_F(MusicTest, YesStartsTheDriverProgramWithAnEmptyCommandLine) {
  FakeDriver(dir / "a", 0);
  setenv("Sound", "a", 1);
  answer = true;
  MusicOptIn(Question);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(DriverPath.str(), (dir / "a" / "sbfmdrv.com").string()) << "the full path";
  EXPECT_EQ(Ran(), (dir / "a").string() + " 0\n") << "started once, no arguments";
  // The stand-in made the driver resident (the sound output is a recording here).
  EXPECT_TRUE(DriverFound);
  EXPECT_TRUE(MusicEnabled);
  EXPECT_EQ(DriverInterrupt, 0x80);
}

TEST_F(MusicTest, TheRealDriverProgramInstallsTheDriver) {
  RealDriver();
  answer = true;
  testing::internal::CaptureStdout();
  MusicOptIn(Question);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("FM driver installed"), std::string::npos) << out;
  // Counting line ends shows that the program's message appears once and that nothing else is
  // printed around it.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
  EXPECT_TRUE(MusicEnabled);
  EXPECT_TRUE(DriverFound);
  EXPECT_EQ(MusicError, 0);
  EXPECT_EQ(PlayStatus.load(), 0);
  EXPECT_EQ(FmDriverCallCount(), 2u) << "reset, then the status address";
}

TEST_F(MusicTest, WithoutADriverAnsweringTheGameGoesOnWithoutMusic) {
  // The driver program finds no sound output and ends with a failure status.
  FakeDriver(dir, 1);
  answer = true;
  testing::internal::CaptureStdout();
  MusicOptIn(Question);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Ran(), dir.string() + " 0\n");
  EXPECT_FALSE(DriverFound);
  EXPECT_EQ(MusicError, 100);
  EXPECT_FALSE(MusicEnabled);
  // The screens make these calls whether or not there is music, so with MusicEnabled false they
  // must load nothing and report nothing.
  StartSong(1);
  KeepSongPlaying();
  StopSong();
  EXPECT_EQ(CurrentSong.block, nullptr) << "nothing loaded";
  EXPECT_FALSE(FmDriverInstalled());

  // The same when the program succeeds but this process has no sound output at all.
  ASSERT_TRUE(AudioOpen("none"));
  fs::remove(dir / "sbfmdrv.com");
  FakeDriver(dir, 0);
  MusicOptIn(Question);
  EXPECT_FALSE(FmDriverInstalled());
  EXPECT_FALSE(MusicEnabled);
}

TEST_F(MusicTest, AProgramThatCannotBeStartedGivesDosError) {
  FakeDriver(dir, 0);
  // The file can still be read, so the search finds it, but without the execute permission it
  // cannot be started. That is DOS error 5, access denied.
  fs::permissions(dir / "sbfmdrv.com", fs::perms::owner_read | fs::perms::owner_write);
  answer = true;
  testing::internal::CaptureStdout();
  MusicOptIn(Question);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Dos Error #5\n");
  EXPECT_EQ(Ran(), "");
  EXPECT_FALSE(MusicEnabled) << "and no driver answers";
}

TEST_F(MusicTest, FileExistsWantsAReadableFile) {
  EXPECT_TRUE(FileExists("kudo1.cmf"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("nothing.cmf"));
  fs::create_directories(dir / "folder.cmf");
  EXPECT_FALSE(FileExists("folder.cmf"));
  EXPECT_TRUE(FileExists("kudo2.cmf")) << "a failed look leaves nothing pending";
}

}   // namespace

}   // namespace sound
