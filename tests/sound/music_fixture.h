// SPDX-License-Identifier: GPL-2.0-or-later
// The music module's tests run in one process with a headless host whose sound goes into
// a WAV file, so that the driver program finds an output and the driver installs. Each test
// works in a scratch folder holding the three songs.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/fm.h"
#include "platform/fm/resident.h"
#include "platform/host.h"
#include "platform/host/audio.h"
#include "sound/music.h"

namespace sound {

namespace music_test {

namespace fs = std::filesystem;

inline int questions = 0;
inline bool answer = false;
inline std::string askedText;
inline int askedX = 0, askedY = 0;
inline bool Question(int16_t x, int16_t y, const std::string& message) {
  questions++;
  askedX = x;
  askedY = y;
  askedText = message;
  return answer;
}

class MusicTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    wav = (fs::temp_directory_path() / ("music-test-" + std::to_string(getpid()) + ".wav")).string();
    setenv("OVATIUM_VIDEO", "headless", 1);
    setenv("OVATIUM_AUDIO", ("wav:" + wav).c_str(), 1);
    unsetenv("OVATIUM_SCRIPT");
    HostStart();
  }

  static void TearDownTestSuite() {
    AudioOpen("none");
    fs::remove(wav);
  }

  void SetUp() override {
    AudioOpen("wav:" + wav);
    home = fs::current_path();
    dir = fs::temp_directory_path() / ("music-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* song : {"kudo1.cmf", "kudo2.cmf", "kudo3.cmf"})
      fs::copy_file(fs::path(GAME_DIR) / song, dir / song);
    fs::current_path(dir);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", "/nonexistent-dir", 1);
    unsetenv("Sound");
    unsetenv("SOUND");
    unsetenv("sound");
    FmDriverRemove();
    MusicEnabled = false;
    DriverFound = false;
    DriverPath = "";
    MusicError = 0;
    CurrentSong = CmfSong();
    questions = 0;
    answer = false;
    SetArguments({});
  }

  void TearDown() override {
    if (CurrentSong.block) DosFree(CurrentSong.block);
    CurrentSong = CmfSong();
    FmDriverRemove();
    DriverFound = false;
    MusicEnabled = false;
    fs::current_path(home);
    fs::remove_all(dir);
    setenv("PATH", savedPath.c_str(), 1);
    unsetenv("Sound");
    unsetenv("SOUND");
    unsetenv("sound");
  }

  static void SetArguments(const std::vector<std::string>& args) {
    static std::vector<std::string> keep;
    keep = args;
    keep.insert(keep.begin(), "ovatium");
    static std::vector<char*> argv;
    argv.clear();
    for (auto& a : keep) argv.push_back(a.data());
    argv.push_back(nullptr);
    DosSetCommandLine(int(keep.size()), argv.data());
  }

  // A stand-in driver program: notes that it ran (and with how many arguments) in ran.txt
  // in the scratch folder, and ends with the given status.
  fs::path FakeDriver(const fs::path& where, int status) {
    fs::create_directories(where);
    fs::path p = where / "sbfmdrv.com";
    std::ofstream(p) << "#!/bin/sh\necho \"" << where.string() << " $#\" >> '" << (dir / "ran.txt").string()
                     << "'\nexit " << status << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  std::string Ran() {
    std::ifstream in(dir / "ran.txt");
    std::string all, line;
    while (std::getline(in, line)) all += line + "\n";
    return all;
  }
  // The real driver program from the game's folder, in the scratch folder.
  void RealDriver() { fs::copy_file(fs::path(GAME_DIR) / "sbfmdrv.com", dir / "sbfmdrv.com"); }

  // Yes to the question with the real driver program: music with a resident driver.
  void StartMusic() {
    RealDriver();
    answer = true;
    testing::internal::CaptureStdout();
    MusicOptIn(Question);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(MusicEnabled);
    ASSERT_TRUE(DriverFound);
  }

  // A song of two short notes, a fifth of a second long, as kudo<n>.cmf.
  void ShortSong(int n) {
    std::vector<uint8_t> f(0x28 + 16, 0);
    std::memcpy(f.data(), "CTMF", 4);
    f[4] = f[5] = 1;
    f[6] = 0x28;
    f[8] = 0x28 + 16;
    f[10] = 48;
    f[12] = 96;
    f[0x14] = 1;
    f[36] = 1;
    const uint8_t organ[16] = {0x21, 0x21, 0x3F, 0x00, 0xF0, 0xF0, 0x00, 0x00, 0, 0, 0x01};
    std::memcpy(f.data() + 0x28, organ, 16);
    const uint8_t music[] = {0x00, 0xB0, 0x67, 0x00, 0x00, 0x90, 0x45, 0x60, 0x08, 0x45, 0x00,
                             0x00, 0x48, 0x60, 0x08, 0x48, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    f.insert(f.end(), std::begin(music), std::end(music));
    WriteSong(n, f);
  }
  void WriteSong(int n, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir / ("kudo" + std::to_string(n) + ".cmf"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  static inline std::string wav;
  fs::path home, dir;
  std::string savedPath;
};

}   // namespace music_test

}   // namespace sound
