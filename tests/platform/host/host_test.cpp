// SPDX-License-Identifier: GPL-2.0-or-later
// The host's settings, the virtual time of day and the snapshot pictures.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/screen.h"
#include "host_fixture.h"
#include "support/png_image.h"

using namespace platform_test;

namespace {

// Checks how the host reads its environment variables, how the virtual time of day follows the
// virtual clock across midnight, and how a snapshot stores the screen. The settings tests fill a
// HostSettings straight from the environment, while the clock test starts the headless host and
// the snapshot test works on the screen alone. The environment is shared by the whole test
// program, so the fixture clears each variable in the settings table before a test, against values
// from the caller's shell, and again afterwards, so that none leaks into a later host start.
class Settings : public testing::Test {
 protected:
  void SetUp() override {
    for (const HostSettingInfo& v : HostSettingsTable()) unsetenv(v.name);
  }
  void TearDown() override {
    for (const HostSettingInfo& v : HostSettingsTable()) unsetenv(v.name);
  }
};

TEST_F(Settings, DefaultsFollowTheVideoMode) {
  HostSettings s;
  std::string reason;
  ASSERT_TRUE(HostReadSettings(s, reason));
  EXPECT_EQ(s.video, "window");
  EXPECT_EQ(s.audio, "device");
  EXPECT_TRUE(s.mouse);
  EXPECT_EQ(s.scale, 0);
  EXPECT_EQ(s.snapshots, ".");
  EXPECT_EQ(s.clockStartOfDay, 12u * 3600 * 1000);
  setenv("OVATIUM_VIDEO", "headless", 1);
  // The same struct is read into again: audio has to change from "device" to "none", so a value
  // left by an earlier read must not stick.
  ASSERT_TRUE(HostReadSettings(s, reason));
  EXPECT_EQ(s.video, "headless");
  EXPECT_EQ(s.audio, "none");
}

TEST_F(Settings, ValuesAreReadAndBadOnesRefused) {
  struct Case {
    const char* variable;
    const char* value;
    bool good;
  } cases[] = {
      {"OVATIUM_VIDEO", "window", true},
      {"OVATIUM_VIDEO", "tv", false},
      {"OVATIUM_AUDIO", "wav:out.wav", true},
      {"OVATIUM_AUDIO", "wav:", false},
      {"OVATIUM_AUDIO", "loud", false},
      {"OVATIUM_MOUSE", "off", true},
      {"OVATIUM_MOUSE", "no", false},
      {"OVATIUM_SCALE", "3", true},
      {"OVATIUM_SCALE", "0", false},
      {"OVATIUM_SCALE", "2x", false},
      {"OVATIUM_SCALE", "16", true},
      {"OVATIUM_SCALE", "17", false},
      {"OVATIUM_FULLSCREEN", "1", true},
      {"OVATIUM_FULLSCREEN", "yes", false},
      {"OVATIUM_CLOCK", "23:59:59.99", true},
      {"OVATIUM_CLOCK", "24:00:00.00", false},
      {"OVATIUM_CLOCK", "9:00:00.00", false},
      {"OVATIUM_CLOCK", "12:00:00", false},
      {"OVATIUM_CLOCK", "12:60:00.00", false},
      {"OVATIUM_CLOCK", "+1:00:00.00", false},
      {"OVATIUM_CLOCK", " 1:00:00.00", false},
      {"OVATIUM_SCALE", "+2", false},
      {"OVATIUM_SCALE", " 2", false},
      {"OVATIUM_PARTY", "on", true},
      {"OVATIUM_PARTY", "65535", true},
      {"OVATIUM_PARTY", "65536", false},
      {"OVATIUM_PARTY", "0", false},
      {"OVATIUM_PARTY", "08640", false},
      {"OVATIUM_PARTY", "yes", false},
      {"OVATIUM_PARTY_ADDRESS", "192.168.1.20", true},
      {"OVATIUM_PARTY_ADDRESS", "fe80::1", true},
      {"OVATIUM_PARTY_ADDRESS", "a/b", false},
      {"OVATIUM_PARTY_ADDRESS", "x y", false},
  };
  // One variable is set at a time and removed at the end of its turn, otherwise a refused value
  // would make the following cases fail too.
  for (const Case& c : cases) {
    setenv(c.variable, c.value, 1);
    HostSettings s;
    std::string reason;
    EXPECT_EQ(HostReadSettings(s, reason), c.good) << c.variable << "=" << c.value;
    if (!c.good) {
      // A refusal must name the variable at fault, whichever it is.
      EXPECT_NE(reason.find(c.variable), std::string::npos) << reason;
    }
    unsetenv(c.variable);
  }
  setenv("OVATIUM_CLOCK", "07:08:09.10", 1);
  HostSettings s;
  std::string reason;
  ASSERT_TRUE(HostReadSettings(s, reason));
  // The last field is hundredths, so .10 is 100 ms: 25689 seconds and 100 ms make 25689100.
  EXPECT_EQ(s.clockStartOfDay, ((7u * 60 + 8) * 60 + 9) * 1000 + 100);
  unsetenv("OVATIUM_CLOCK");
  for (auto [value, port] : {std::pair{"on", 8640}, {"off", 0}, {"9000", 9000}}) {
    setenv("OVATIUM_PARTY", value, 1);
    ASSERT_TRUE(HostReadSettings(s, reason));
    EXPECT_EQ(s.partyPort, port) << value;
  }
  unsetenv("OVATIUM_PARTY");
}

TEST_F(Settings, ABadValueEndsTheRunWithCode2) {
  // HostStart ends the process, so it runs in a child. The threadsafe style starts the test
  // program afresh for that child and runs this test from its top.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_MOUSE", "maybe", 1);
  EXPECT_EXIT(HostStart(), testing::ExitedWithCode(2), "OVATIUM_MOUSE must be on or off");
}

TEST(VirtualClock, TheTimeOfDayStartsAtTheSettingAndMovesOnWithEveryRead) {
  auto folder = ScratchFolder("clock");
  const uint64_t day = 24ull * 3600 * 1000;
  // The virtual clock may have run already in this test program: choose the start so
  // that the time of day now is 23:59:59.90 or a little before.
  uint64_t base = HostVirtualMilliseconds();
  // The second day keeps the unsigned subtraction from going below zero when base is within 100 ms
  // of a day's end. With base 255 this gives 86399645, cut to 86399640 because the setting holds
  // only hundredths; the time of day is then 23:59:59.89.
  uint64_t start = (day - 100 + day - base % day) % day;
  start -= start % 10;
  char setting[40];
  std::snprintf(setting, sizeof setting, "%02u:%02u:%02u.%02u", unsigned(start / 3600000),
                unsigned(start / 60000 % 60), unsigned(start / 1000 % 60), unsigned(start / 10 % 100));
  setenv("OVATIUM_CLOCK", setting, 1);
  StartWithScript("", folder);
  unsetenv("OVATIUM_CLOCK");   // read once, at the start
  auto hundredths = [] {
    uint16_t h, m, s, c;
    GetTime(h, m, s, c);
    return ((h * 60u + m) * 60 + s) * 100 + c;
  };
  // Taken before the time is read, since that read itself moves the clock on by 1 ms.
  uint64_t now = HostVirtualMilliseconds();
  EXPECT_EQ(hundredths(), (start + now) % day / 10);
  EXPECT_EQ(HostVirtualMilliseconds(), now + 1);
  // A loop waiting for the hundredths to change ends within ten reads.
  unsigned first = hundredths(), reads = 1;
  while (hundredths() == first && reads < 100) ++reads;
  // A hundredth is ten reads of 1 ms each; the limit of 100 in the loop keeps a clock that stands
  // still from hanging the test.
  EXPECT_LE(reads, 10u);
  Delay(200);   // past midnight: the time of day starts again
  now = HostVirtualMilliseconds();
  unsigned after = hundredths();
  EXPECT_EQ(after, (start + now) % day / 10);
  // Less than 6000 hundredths: within the first minute of the new day.
  EXPECT_LT(after, 100u * 60);
}

TEST(Snapshot, PixelValuesAreColourIndicesAndThePaletteIsTheCurrentOne) {
  auto folder = ScratchFolder("snapshot");
  ScreenClear();
  uint8_t* p = ScreenPixels();
  // Sixteen bands of 40 pixels, shifted by one colour each row: x 100, y 20 gives (2 + 20) % 16 =
  // 6.
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) p[y * ScreenWidth + x] = uint8_t((x / 40 + y) % 16);
  ScreenSetPaletteRegister(1, 63);   // colour 1 shows white now
  ScreenChanged();
  auto path = folder / "s.png";
  ASSERT_TRUE(HostWriteSnapshot(path.string()));
  test_support::IndexedImage image;
  ASSERT_TRUE(test_support::ReadIndexedPng(path.string(), image));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  // Steps of 7 and 3 still meet every band and every row shift, as 7 shares no factor with 16.
  for (int y = 0; y < ScreenHeight; y += 7)
    for (int x = 0; x < ScreenWidth; x += 3) ASSERT_EQ(image.at(x, y), (x / 40 + y) % 16) << x << "," << y;
  ASSERT_EQ(image.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    uint8_t r, g, b;
    ScreenPaletteRGB(i, r, g, b);
    EXPECT_EQ(image.palette[i], (std::array<uint8_t, 3>{r, g, b})) << i;
  }
  // Fixed colours as well, because the loop above would miss an error that ScreenPaletteRGB and
  // the picture share.
  EXPECT_EQ(image.palette[1], (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(image.palette[14], (std::array<uint8_t, 3>{255, 255, 85}));
  ScreenClear();
  // A missing folder makes the write report failure.
  EXPECT_FALSE(HostWriteSnapshot((folder / "no-such-folder" / "s.png").string()));
}

}   // namespace
