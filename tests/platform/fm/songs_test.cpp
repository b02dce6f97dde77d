// SPDX-License-Identifier: GPL-2.0-or-later
// The three shipped songs: valid CMF in every header field, arranged within the chip's
// voices, and as long for AdPlug's own CMF player as for ours.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "fm_fixture.h"
#include "platform/fm/fm_reference.h"

namespace {

using namespace fm_test;
namespace fs = std::filesystem;

std::vector<uint8_t> ReadSong(const std::string& name) {
  std::ifstream in(fs::path(GAME_DIR) / name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Word(const std::vector<uint8_t>& f, size_t at) { return f[at] | (f[at + 1] << 8); }

// The music block read back event by event (an independent little reader).
struct Parsed {
  bool ok = false, endMarker = false;
  bool channels[16] = {};
  int maxProgram = -1;
  int firstEventController = -1;
  int maxMelodyNotes = 0;         // notes sounding at once on channels 0-10
  bool drumRetriggered = false;   // a drum struck again before its note-off
  uint32_t ticks = 0;
};

Parsed Parse(const std::vector<uint8_t>& f) {
  Parsed p;
  size_t i = Word(f, 8);
  uint8_t running = 0;
  std::map<std::pair<int, int>, int> sounding;
  int melody = 0;
  bool drumOn[16] = {};
  auto number = [&](uint32_t& v) {
    v = 0;
    for (int n = 0; n < 4 && i < f.size(); n++) {
      uint8_t b = f[i++];
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  bool first = true;
  while (i < f.size()) {
    uint32_t delta;
    if (!number(delta)) return p;
    p.ticks += delta;
    if (i >= f.size()) return p;
    uint8_t st = f[i];
    if (st >= 0x80) {
      i++;
      if (st < 0xF0) running = st;
    } else {
      st = running;
    }
    if (st == 0xFF) {
      p.endMarker = i + 1 < f.size() && f[i] == 0x2F && f[i + 1] == 0x00;
      p.ok = p.endMarker && i + 2 == f.size();
      return p;
    }
    int type = st >> 4, ch = st & 15;
    if (type == 0xC) {
      p.maxProgram = std::max(p.maxProgram, int(f[i++]));
      p.channels[ch] = true;
      continue;
    }
    if (type != 0x9 && type != 0x8 && type != 0xB) return p;
    int d1 = f[i++], d2 = f[i++];
    if (type == 0xB) {
      if (first) p.firstEventController = d1;
      first = false;
      continue;
    }
    first = false;
    p.channels[ch] = true;
    bool on = type == 0x9 && d2 > 0;
    if (ch >= 11) {
      if (on && drumOn[ch]) p.drumRetriggered = true;
      drumOn[ch] = on;
      continue;
    }
    int& n = sounding[{ch, d1}];
    if (on) {
      n++;
      melody++;
    } else if (n > 0) {
      n--;
      melody--;
    }
    p.maxMelodyNotes = std::max(p.maxMelodyNotes, melody);
  }
  return p;
}

// Our driver's length of a song: play it on a recording chip to its end.
// The song f, copied into file, played to its end through our driver as the game plays it.
void PlayToEnd(Rig& rig, const DosBytes& file, const std::vector<uint8_t>& f) {
  Call(rig.driver, 4, uint16_t(1193180 / Word(f, 12)));
  Call(rig.driver, 2, 0, uint16_t(Word(f, 36)), file.data + Word(f, 6));
  Call(rig.driver, 6, 0, 0, file.data + Word(f, 8));
  rig.RenderToEnd();
}

double OurLength(const std::vector<uint8_t>& f) {
  DosBytes file(f);
  Rig rig;
  PlayToEnd(rig, file, f);
  EXPECT_EQ(rig.status.load(), 0);
  return double(rig.chip.writes.back().sample) / Rate;
}

struct Shipped {
  const char* name;
  double shortest, longest;   // seconds
};
const Shipped Songs[] = {{"kudo1.cmf", 30, 60}, {"kudo2.cmf", 30, 120}, {"kudo3.cmf", 30, 120}};

TEST(ShippedSongs, EveryHeaderFieldIsValid) {
  for (const Shipped& s : Songs) {
    std::vector<uint8_t> f = ReadSong(s.name);
    ASSERT_GT(f.size(), 0x28u) << s.name;
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "CTMF") << s.name;
    EXPECT_EQ(Word(f, 4), 0x0101) << "version 1.1: " << s.name;
    int instruments = Word(f, 6), music = Word(f, 8), tpq = Word(f, 10), count = Word(f, 36);
    EXPECT_EQ(Word(f, 12), 96) << s.name;
    EXPECT_GT(tpq, 0) << s.name;
    EXPECT_EQ(Word(f, 38), (60 * 96 + tpq / 2) / tpq) << "tempo in beats a minute: " << s.name;
    EXPECT_GE(count, 1) << s.name;
    EXPECT_LE(count, 128) << s.name;
    EXPECT_GE(instruments, 0x28) << s.name;
    EXPECT_EQ(music, instruments + 16 * count) << s.name;
    EXPECT_LT(music, int(f.size())) << s.name;
    for (int at : {0x0E, 0x10, 0x12}) {
      int offset = Word(f, at);
      if (offset == 0) continue;
      EXPECT_GE(offset, 0x28) << s.name;
      EXPECT_LT(offset, instruments) << "strings before the instruments: " << s.name;
      EXPECT_NE(std::find(f.begin() + offset, f.begin() + instruments, 0), f.begin() + instruments) << s.name;
    }
    Parsed p = Parse(f);
    EXPECT_TRUE(p.ok) << "ends with FF 2F 00 at the end of the file: " << s.name;
    EXPECT_EQ(p.firstEventController, 0x67) << "the mode first: " << s.name;
    EXPECT_LT(p.maxProgram, count) << s.name;
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(f[0x14 + c] != 0, p.channels[c]) << "channel " << c << " " << s.name;
    for (int r = 0; r < count; r++)
      for (int b = 11; b < 16; b++) EXPECT_EQ(f[instruments + 16 * r + b], 0) << "reserved bytes: " << s.name;
  }
}

TEST(ShippedSongs, ArrangementsFitTheChip) {
  for (const Shipped& s : Songs) {
    Parsed p = Parse(ReadSong(s.name));
    EXPECT_LE(p.maxMelodyNotes, 6) << "rhythm mode leaves six voices, no note is cut: " << s.name;
    EXPECT_FALSE(p.drumRetriggered) << "each drum released before it is struck again: " << s.name;
  }
}

TEST(ShippedSongs, AdPlugsPlayerFindsTheSameLength) {
  for (const Shipped& s : Songs) {
    double ours = OurLength(ReadSong(s.name));
    EXPECT_GE(ours, s.shortest) << s.name;
    EXPECT_LE(ours, s.longest) << s.name;
    double theirs = 0;
    ASSERT_TRUE(ReferenceSongLength((fs::path(GAME_DIR) / s.name).string(), theirs)) << s.name;
    EXPECT_NEAR(theirs, ours, ours * 0.01) << s.name;
  }
}

// Song 1's snare roll (1.9 to 3.5 s) is written at middle C on channel 7 with the hi-hat's
// multiplier of 1 on its operator, so the chip sounds it at C5, as the driver would.
TEST(ShippedSongs, SongOnesSnareRollSoundsAtC5) {
  const std::vector<uint8_t> f = ReadSong("kudo1.cmf");
  DosBytes file(f);
  Rig rig;
  PlayToEnd(rig, file, f);
  int strokes = 0, bd = 0;
  for (const RecordingOpl::Write& w : rig.chip.writes) {
    if (w.reg != 0xBD) continue;
    const bool struck = (w.val & 0x08) && !(bd & 0x08);
    bd = w.val;
    if (!struck || w.sample < uint64_t(1.9 * Rate) || w.sample > uint64_t(3.5 * Rate)) continue;
    ++strokes;
    EXPECT_NEAR(SnareToneHz(rig.chip, w.sample), 523.25, 523.25 * 0.01) << "at sample " << w.sample;
  }
  EXPECT_GE(strokes, 8) << "the roll";
}

// The adplay program, a separate reader, writes the song to a WAV file; its length is the song's.
TEST(ShippedSongs, TheAdplayProgramPlaysThemAsLong) {
  if (std::system("command -v adplay >/dev/null 2>&1") != 0) GTEST_SKIP() << "adplay is not installed";
  for (const Shipped& s : Songs) {
    fs::path wav = fs::temp_directory_path() / ("adplay-" + std::to_string(getpid()) + ".wav");
    std::string command = "adplay -O disk -d '" + wav.string() +
                          "' -o -q -f 49716 --mono --16bit -e woody '" +
                          (fs::path(GAME_DIR) / s.name).string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    uintmax_t bytes = fs::file_size(wav);
    fs::remove(wav);
    double theirs = double(bytes - 44) / 2 / 49716;
    double ours = OurLength(ReadSong(s.name));
    EXPECT_NEAR(theirs, ours, ours * 0.01) << s.name;
  }
}

}   // namespace
