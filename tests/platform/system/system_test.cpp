// SPDX-License-Identifier: GPL-2.0-or-later
// The operating system's wing: UTF-8 paths reach the files of those names, what is no
// file is never opened as one, a child program's exit code comes back, standard error
// silenced for a while comes back whole, the random source fills what it is given, and
// the machine's addresses are said as what they are. The same
// cases hold on every system (the Windows edition runs them under Wine).
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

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

// The party's room code and seat tokens: every byte of a draw is drawn (a call that fills
// only part of it, or a chunk of it, leaves the sentinel in place), every value comes about
// as often as another, and two draws differ.
TEST(SystemRandom, EveryByteIsDrawn) {
  constexpr size_t Size = 1 << 16;
  std::vector<unsigned char> first(Size, 0xA5), second(Size, 0xA5);
  ASSERT_TRUE(SystemRandomBytes(first.data(), Size));
  ASSERT_TRUE(SystemRandomBytes(second.data(), Size));
  EXPECT_NE(first, second);
  for (size_t at = 0; at < Size; at += 32) {
    const bool untouched =
        std::all_of(first.begin() + at, first.begin() + at + 32, [](unsigned char b) { return b == 0xA5; });
    ASSERT_FALSE(untouched) << "bytes " << at << " to " << at + 31 << " were never drawn";
  }
  size_t counts[256] = {};
  for (unsigned char b : first) ++counts[b];
  // 256 of each on average, give or take 16: eight times that is no chance.
  for (int value = 0; value < 256; ++value) EXPECT_NEAR(double(counts[value]), 256.0, 128.0) << value;
  EXPECT_TRUE(SystemRandomBytes(nullptr, 0));
}

// Each address's kind and reach from its bytes in network order.
TEST(SystemNetwork, AnAddressIsJudgedByItsBytes) {
  struct Case {
    bool six;
    std::vector<unsigned char> bytes;
    bool loopback, linkLocal;
  } cases[] = {
      {false, {127, 0, 0, 1}, true, false},
      {false, {127, 8, 9, 10}, true, false},   // all of 127.0.0.0/8
      {false, {1, 0, 0, 127}, false, false},   // the same bytes turned round
      {false, {169, 254, 3, 4}, false, true},
      {false, {169, 253, 3, 4}, false, false},
      {false, {192, 0, 2, 7}, false, false},
      {true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true, false},
      {true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
      {true, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false, true},
      {true, {0xfe, 0xbf, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false, true},   // the end of fe80::/10
      {true, {0xfe, 0xc0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false, false},
      {true, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, false, false},
  };
  for (const Case& c : cases) {
    const SystemAddress a = SystemAddressOf(c.six, c.bytes.data(), "shown");
    const std::string what =
        (c.six ? "IPv6 " : "IPv4 ") + std::to_string(c.bytes[0]) + "." + std::to_string(c.bytes[1]) + "...";
    EXPECT_EQ(a.text, "shown") << what;
    EXPECT_EQ(a.six, c.six) << what;
    EXPECT_EQ(a.loopback, c.loopback) << what;
    EXPECT_EQ(a.linkLocal, c.linkLocal) << what;
  }
}

// Every machine has its loopback interface up: the system's list has 127.0.0.1, read from
// the right bytes in the right order (turned round it would be 1.0.0.127), and every
// address in its usual written form.
TEST(SystemNetwork, TheListHasTheLoopbackAddress) {
  const std::vector<SystemAddress> all = SystemNetworkAddresses();
  const bool loopback = std::any_of(all.begin(), all.end(), [](const SystemAddress& a) {
    return a.text == "127.0.0.1" && a.loopback && !a.six && !a.linkLocal;
  });
  EXPECT_TRUE(loopback) << all.size() << " addresses, none of them 127.0.0.1";
  for (const SystemAddress& a : all) {
    const char* digits = a.six ? "0123456789abcdef:." : "0123456789.";
    EXPECT_TRUE(!a.text.empty() && a.text.find_first_not_of(digits) == std::string::npos &&
                (a.text.find(':') != std::string::npos) == a.six)
        << a.text;
  }
}

}   // namespace
