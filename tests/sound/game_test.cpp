// SPDX-License-Identifier: GPL-2.0-or-later
// The music question and the song failures in the whole game, run as its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/run_game.h"

namespace sound {

namespace {

namespace fs = std::filesystem;
using test_support::CopyGameFolder;
using test_support::GameRun;
using test_support::RunGame;

const char* const DriverLine = "SBFMDRV: FM driver installed, music recorded with the sound.\n";

std::vector<std::string> Recording(const fs::path& dir) {
  return {"OVATIUM_AUDIO=wav:" + (dir / "sound.wav").string()};
}

TEST(MusicInTheGame, TheQuestionComesOnlyWhenMusicIsWanted) {
  struct Case {
    std::vector<std::string> args;
    const char* script;   // answers the question (if it comes), the welcome, Quit, farewell
    const char* out;
  } const cases[] = {
      {{}, "key y\nkey o\nclick 500 465\nkey x\n", DriverLine},
      {{"-", "+"}, "key y\nkey o\nclick 500 465\nkey x\n", DriverLine},
      {{}, "key n\nkey o\nclick 500 465\nkey x\n", ""},
      // No question: the first key already answers the welcome.
      {{"-"}, "key o\nclick 500 465\nkey x\n", ""},
  };
  for (const Case& c : cases) {
    fs::path dir = CopyGameFolder("question");
    GameRun run = RunGame(dir, c.script, Recording(dir), c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    fs::remove_all(dir);
  }
}

TEST(MusicInTheGame, WithoutASoundOutputTheGameGoesOnSilently) {
  fs::path dir = CopyGameFolder("silent");
  GameRun run = RunGame(dir, "key y\nkey o\nclick 500 465\nkey x\n", {"OVATIUM_AUDIO=none"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "SBFMDRV: no sound output (OVATIUM_AUDIO=none), FM driver not installed.\n");
  fs::remove_all(dir);
}

// No sound card: the sound library's own complaints stay out of sight, the game says so
// in one line of its own and plays on in silence, with or without the music question's Yes.
TEST(MusicInTheGame, WithoutASoundCardTheGameSaysSoOnceAndGoesOn) {
  for (const char* answer : {"y", "n"}) {
    fs::path dir = CopyGameFolder("nocard");
    std::ofstream(dir / "empty-alsa.conf") << "";
    // ALSA without a single device in its configuration, which it reports at length.
    GameRun run = RunGame(dir, std::string("key ") + answer + "\nkey o\nclick 500 465\nkey x\n",
                          {"OVATIUM_AUDIO=device", "SDL_AUDIODRIVER=alsa",
                           "ALSA_CONFIG_PATH=" + (dir / "empty-alsa.conf").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "no sound device could be opened: playing without sound\n") << answer;
    if (*answer == 'y') {
      EXPECT_EQ(run.out.rfind("SBFMDRV: no sound device (", 0), 0u) << run.out;
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    } else {
      EXPECT_EQ(run.out, "");
    }
    fs::remove_all(dir);
  }
}

TEST(MusicInTheGame, ABadSongEndsTheGameWithItsReport) {
  std::vector<uint8_t> many(0x28 + 129 * 16 + 4, 0);
  std::memcpy(many.data(), "CTMF", 4);
  many[4] = many[5] = 1;
  many[6] = 0x28;
  uint16_t music = 0x28 + 129 * 16;
  many[8] = uint8_t(music);
  many[9] = uint8_t(music >> 8);
  many[12] = 96;
  many[36] = 129;
  const struct {
    const char* what;
    std::vector<uint8_t> song;
    int status;
    const char* line;
  } cases[] = {
      {"not CMF", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, 220, " Error #220:  File not in CMF format \n"},
      {"129 instruments", many, 144, " Error #400:  Too many instruments defined \n"},
  };
  for (const auto& c : cases) {
    fs::path dir = CopyGameFolder("badsong");
    std::ofstream(dir / "kudo1.cmf", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.song.data()), std::streamsize(c.song.size()));
    GameRun run = RunGame(dir, "key y\nkey o\nclick 500 465\nkey x\n", Recording(dir));
    EXPECT_EQ(run.exitCode, c.status) << c.what << run.err;
    EXPECT_EQ(run.out, std::string(DriverLine) + c.line) << c.what;
    fs::remove_all(dir);
  }
}

}   // namespace

}   // namespace sound
