// SPDX-License-Identifier: GPL-2.0-or-later
// The operating system's wing: UTF-8 paths reach the files of those names, what is no
// file is never opened as one, a child program's exit code comes back, and standard
// error silenced for a while comes back whole. The same
// cases hold on every system (the Windows edition runs them under Wine).
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/scratch.h"

namespace {

using test_support::ReadFile;
using test_support::ScratchFolder;
namespace fs = std::filesystem;

// Names as the player's system may give them: a space, letters beyond ASCII.
const char* const FolderName = "Schnappsch\xc3\xbcsse und Bilder";
const char8_t* const FolderName8 = u8"Schnappsch\u00fcsse und Bilder";
const char* const FileName = "\xc3\xa9t\xc3\xa9 \xe2\x99\xaa.png";
const char8_t* const FileName8 = u8"\u00e9t\u00e9 \u266a.png";

TEST(SystemFiles, UtfEightPathsNameTheFilesThemselves) {
  const fs::path scratch = ScratchFolder("system-names");
  const std::string folder = scratch.string() + "/" + FolderName;
  const std::string file = folder + "/" + FileName;
  std::error_code error;
  ASSERT_TRUE(fs::create_directories(SystemPath(folder), error)) << error.message();
  FILE* out = SystemOpenFile(file, "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("picture", out);
  ASSERT_EQ(std::fclose(out), 0);
  // The file has the name, not the bytes of it read in another code page.
  const fs::path real = scratch / fs::path(FolderName8) / fs::path(FileName8);
  EXPECT_EQ(ReadFile(real), "picture");
  EXPECT_EQ(SystemKindOf(file), SystemPathKind::File);
  EXPECT_EQ(SystemKindOf(folder), SystemPathKind::Folder);
  int code = 0;
  FILE* in = SystemOpenForReading(file, code);
  ASSERT_NE(in, nullptr);
  char text[16] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, in), 7u);
  EXPECT_STREQ(text, "picture");
  std::fclose(in);
  EXPECT_TRUE(SystemRemoveFile(file));
  EXPECT_FALSE(fs::exists(real));
  EXPECT_EQ(SystemKindOf(file), SystemPathKind::Missing);
}

TEST(SystemFiles, WhatIsNoFileIsNotOpened) {
  const fs::path scratch = ScratchFolder("system-kinds");
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {(scratch / "none.pic").string(), ENOENT},
      {scratch.string(), EISDIR},
      {device, SystemNotAFile},
  };
  for (const Case& c : cases) {
    int error = 0;
    FILE* f = SystemOpenForReading(c.path, error);
    EXPECT_EQ(f, nullptr) << c.path;
    if (f) std::fclose(f);
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_EQ(SystemKindOf(""), SystemPathKind::Missing);
  EXPECT_EQ(SystemKindOf(device), SystemPathKind::Other);
}

// The driver program answers by its exit code: 1 without a sound output, 0 with one.
TEST(SystemPrograms, AChildProgramsExitCodeComesBack) {
  const std::string program = std::string(GAME_DIR) + "/sbfmdrv.com";
  struct Case {
    const char* audio;
    int exitCode;
  } cases[] = {{"none", 1}, {"wav:x.wav", 0}};
  for (const Case& c : cases) {
    setenv("OVATIUM_AUDIO", c.audio, 1);
    int exitCode = -1;
    EXPECT_EQ(SystemRunProgram(program, {}, exitCode), 0) << c.audio;
    EXPECT_EQ(exitCode, c.exitCode) << c.audio;
  }
  unsetenv("OVATIUM_AUDIO");
  int exitCode = -1;
  EXPECT_EQ(SystemRunProgram(std::string(GAME_DIR) + "/none.com", {}, exitCode), ENOENT);
}

// The window's start keeps the display and sound libraries' chatter off standard error:
// nothing written meanwhile arrives, and everything after the silence does, also after a
// line said in the middle of it (a display lost while SDL starts).
TEST(SystemConsole, SilencedStandardErrorComesBack) {
  const fs::path file = ScratchFolder("system-stderr") / "stderr.txt";
  auto say = [](const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  };
  // The test's own standard error kept, and a file in its place to read back.
  const int original = SystemSilenceStandardError();
  ASSERT_GE(original, 0);
  ASSERT_NE(std::freopen(file.string().c_str(), "w", stderr), nullptr);
  if (fileno(stderr) != 2) {
    SystemRestoreStandardError(original, true);
    GTEST_SKIP() << "this C library moved standard error off descriptor 2";
  }
  say("before ");
  const int saved = SystemSilenceStandardError();
  say("chatter ");
  SystemRestoreStandardError(saved, false);
  say("interrupted ");
  const int again = SystemSilenceStandardError();
  say("more chatter ");
  SystemRestoreStandardError(again, true);
  SystemRestoreStandardError(saved, true);
  say("after");
  SystemRestoreStandardError(original, true);
  std::setvbuf(stderr, nullptr, _IONBF, 0);   // as standard error always is
  EXPECT_EQ(ReadFile(file), "before interrupted after");
}

}   // namespace
