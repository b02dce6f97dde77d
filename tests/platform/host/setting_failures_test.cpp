// SPDX-License-Identifier: GPL-2.0-or-later
// Run-time settings that cannot be honoured, seen from outside as a check sees them: a
// script that is not a readable file of a sane size is refused before the game starts,
// and a recording or snapshot that cannot be written is said once with its path and
// turns the run's ending into exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

class SettingFailures : public testing::Test {
 protected:
  static void SetUpTestSuite() { dir = new fs::path(test_support::CopyGameFolder("setting-failures")); }
  static void TearDownTestSuite() {
    fs::remove_all(*dir);
    delete dir;
  }
  static fs::path* dir;
};
fs::path* SettingFailures::dir = nullptr;

TEST_F(SettingFailures, AScriptThatIsNoReadableFileOfASaneSizeIsRefused) {
  fs::path folder = *dir / "a-folder";
  fs::create_directories(folder);
  fs::path pipe = *dir / "a-pipe";
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::path large = *dir / "large.script";
  {
    std::ofstream out(large, std::ios::binary);
    std::string comments;
    for (int i = 0; i < 1000; ++i) comments += "# a comment line of a script that goes on and on\n";
    while (out.tellp() <= (4 << 20)) out << comments;
  }
  fs::path missing = *dir / "missing.script";
  struct Case {
    std::string path, line;
  } cases[] = {
      {folder.string(), "the input script " + folder.string() + " is not a file"},
      {"/dev/zero", "the input script /dev/zero is not a file"},
      {pipe.string(), "the input script " + pipe.string() + " is not a file"},   // nobody writes: no wait
      {large.string(), "the input script " + large.string() + " is larger than 4 MB"},
      {missing.string(), "cannot read the input script " + missing.string() + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    auto run = test_support::RunGame(*dir, "", {"OVATIUM_SCRIPT=" + c.path}, {"-"});
    EXPECT_EQ(run.exitCode, 2) << c.path;
    EXPECT_EQ(run.err, c.line + "\n") << c.path;
    EXPECT_EQ(run.out, "") << c.path << ": the game started";
  }
  // Just within the bound is a script like any other.
  fs::resize_file(large, 4 << 20);
  auto run = test_support::RunGame(*dir, "", {"OVATIUM_SCRIPT=" + large.string()}, {"-"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
}

TEST_F(SettingFailures, ARecordingThatCannotBeWrittenFailsTheRun) {
  // A full disk: the file opens, the writing fails. Said once, the game plays on.
  const std::string toMenu = "click 320 442\nwait 3000\nclick 100 465\nwait 3000\n";
  auto full = test_support::RunGame(*dir, toMenu, {"OVATIUM_AUDIO=wav:/dev/full"}, {"-"});
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_EQ(full.err,
            "cannot write the sound recording /dev/full: No space left on device\ninput script ended\n");
  // A folder that is not there: the run does not start.
  std::string nowhere = (*dir / "no-folder" / "rec.wav").string();
  auto absent = test_support::RunGame(*dir, toMenu, {"OVATIUM_AUDIO=wav:" + nowhere}, {"-"});
  EXPECT_EQ(absent.exitCode, 2);
  EXPECT_EQ(absent.err, "cannot write the sound recording " + nowhere + ": No such file or directory\n");
  // The same recording written where it can be ends as the script does.
  std::string fine = (*dir / "rec.wav").string();
  auto written = test_support::RunGame(*dir, toMenu, {"OVATIUM_AUDIO=wav:" + fine}, {"-"});
  EXPECT_EQ(written.exitCode, 3);
  EXPECT_EQ(written.err, "input script ended\n");
}

TEST_F(SettingFailures, ASnapshotThatCannotBeWrittenFailsTheRun) {
  // The snapshot folder is a file: neither picture can be written, each is said with the
  // system's reason, and the run plays on to its ending: the script's, or Quit's (0
  // without the failure).
  fs::path notAFolder = *dir / "not-a-folder";
  std::ofstream(notAFolder) << "x";
  const std::vector<std::string> snapshots = {"OVATIUM_SNAPSHOTS=" + notAFolder.string()};
  const std::string failures = "line 1: cannot write the snapshot " + notAFolder.string() +
                               "/welcome.png: Not a directory\n" + "line 3: cannot write the snapshot " +
                               notAFolder.string() + "/menu.png: Not a directory\n";
  auto ended =
      test_support::RunGame(*dir, "snap welcome.png\nclick 320 442\nsnap menu.png\n", snapshots, {"-"});
  EXPECT_EQ(ended.exitCode, 2);
  EXPECT_EQ(ended.err, failures + "input script ended\n");
  auto quit = test_support::RunGame(
      *dir, "snap welcome.png\nclick 320 442\nsnap menu.png\nclick 525 465\nkey x\n", snapshots, {"-"});
  EXPECT_EQ(quit.exitCode, 2);
  EXPECT_EQ(quit.err, failures);
}

TEST_F(SettingFailures, ASnapshotSaysWhyInOneLineOfItsOwn) {
  // A folder given with its closing slash: one slash before the name. A full disk (a
  // link to /dev/full): the system's reason, not the PNG library's lines, and the device
  // is left alone. A folder where the picture should go: the system's reason.
  fs::path folder = *dir / "snaps";
  fs::remove_all(folder);
  fs::create_directories(folder / "taken.png");
  fs::create_symlink("/dev/full", folder / "full.png");
  struct Case {
    std::string name, line;
  } cases[] = {
      {"full.png", "cannot write the snapshot " + folder.string() + "/full.png: No space left on device"},
      {"taken.png", "cannot write the snapshot " + folder.string() + "/taken.png: Is a directory"},
  };
  for (const Case& c : cases) {
    auto run = test_support::RunGame(*dir, "snap " + c.name + "\n",
                                     {"OVATIUM_SNAPSHOTS=" + folder.string() + "/"}, {"-"});
    EXPECT_EQ(run.exitCode, 2) << c.name;
    EXPECT_EQ(run.err, "line 1: " + c.line + "\ninput script ended\n") << c.name;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_symlink(folder / "full.png"));
  // Written: no line at all, and the picture where the folder says.
  auto fine =
      test_support::RunGame(*dir, "snap fine.png\n", {"OVATIUM_SNAPSHOTS=" + folder.string() + "/"}, {"-"});
  EXPECT_EQ(fine.err, "input script ended\n");
  EXPECT_TRUE(fs::is_regular_file(folder / "fine.png"));
}

}   // namespace
