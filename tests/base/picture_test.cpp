// SPDX-License-Identifier: GPL-2.0-or-later
// The picture loader: header fields, run-length decoding, plane copies and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/screen.h"

namespace base {

namespace {

namespace fs = std::filesystem;

struct PcxSpec {
  int ymin = 0, ymax = 479, planes = 4, bytesPerLine = 80;
};

std::vector<uint8_t> Header(const PcxSpec& s) {
  std::vector<uint8_t> h(128, 0);
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 1;
  h[6] = s.ymin & 0xFF;
  h[7] = (s.ymin >> 8) & 0xFF;
  h[8] = 0x7F;
  h[9] = 0x02;   // Xmax 639
  h[10] = s.ymax & 0xFF;
  h[11] = (s.ymax >> 8) & 0xFF;
  h[65] = uint8_t(s.planes);
  h[66] = s.bytesPerLine & 0xFF;
  h[67] = (s.bytesPerLine >> 8) & 0xFF;
  return h;
}

// A picture whose every scan line holds, plane by plane, the given bytes (in runs, so
// that a full screen stays well under the size limit).
std::vector<uint8_t> Picture(const PcxSpec& s, const std::vector<uint8_t>& planeBytes, int lines) {
  std::vector<uint8_t> file = Header(s);
  for (int l = 0; l < lines; l++)
    for (int p = 0; p < std::max(1, s.planes); p++)
      for (int left = s.bytesPerLine; left > 0;) {
        int run = std::min(left, 63);
        file.push_back(uint8_t(0xC0 + run));
        file.push_back(planeBytes[p % planeBytes.size()]);
        left -= run;
      }
  return file;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool started = false;
    if (!started) {
      DetectDisplay();
      int d = VGA, m = VGAHI;
      initgraph(&d, &m, "");
      started = true;
    }
    IOResult();
    std::memset(ScreenPixels(), 0, ScreenWidth * ScreenHeight);
    dir = fs::temp_directory_path() / ("ovatium-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p.string();
  }
  uint8_t Pixel(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }
  fs::path dir;
};

TEST_F(PictureTest, DetectsTheEmulatedVga) { EXPECT_TRUE(VgaPresent); }

TEST_F(PictureTest, FourPlanesCombineIntoColourIndices) {
  // Plane p holds bit p: planes FF, 00, FF, 00 give colour 5 everywhere drawn.
  std::string f = Write("p.pcx", Picture({}, {0xFF, 0x00, 0xFF, 0x00}, 480));
  ASSERT_TRUE(ShowPicture(f));
  EXPECT_EQ(Pixel(0, 0), 5);
  EXPECT_EQ(Pixel(631, 479), 5);
}

TEST_F(PictureTest, RightmostEightColumnsAreNeverWritten) {
  std::memset(ScreenPixels(), 9, ScreenWidth * ScreenHeight);
  std::string f = Write("p.pcx", Picture({}, {0xFF, 0xFF, 0xFF, 0xFF}, 480));
  ASSERT_TRUE(ShowPicture(f));
  for (int y : {0, 240, 479}) {
    EXPECT_EQ(Pixel(631, y), 15);
    for (int x = 632; x < 640; x++) EXPECT_EQ(Pixel(x, y), 9) << x << "," << y;
  }
}

TEST_F(PictureTest, OnePlaneIsBlackAndWhite) {
  PcxSpec s;
  s.planes = 1;
  std::string f = Write("p.pcx", Picture(s, {0xF0}, 480));
  ASSERT_TRUE(ShowPicture(f));
  EXPECT_EQ(Pixel(0, 10), 15);
  EXPECT_EQ(Pixel(3, 10), 15);
  EXPECT_EQ(Pixel(4, 10), 0);
  EXPECT_EQ(Pixel(7, 10), 0);
}

TEST_F(PictureTest, YminAndYmaxBoundTheRowsDrawn) {
  std::memset(ScreenPixels(), 3, ScreenWidth * ScreenHeight);
  PcxSpec s;
  s.ymin = 100;
  s.ymax = 599;   // drawn down to row 479; the file holds only the lines needed for that
  std::string f = Write("p.pcx", Picture(s, {0xFF, 0, 0, 0}, 380));
  ASSERT_TRUE(ShowPicture(f));
  EXPECT_EQ(Pixel(10, 99), 3);
  EXPECT_EQ(Pixel(10, 100), 1);
  EXPECT_EQ(Pixel(10, 479), 1);
}

TEST_F(PictureTest, RunBytes) {
  // One plane, 80 bytes a line: C1 05 gives one 05; C0 xx gives nothing; 3F is literal.
  PcxSpec s;
  s.planes = 1;
  s.ymax = 0;
  std::vector<uint8_t> file = Header(s);
  for (uint8_t b : {0xC1, 0x05, 0xC0, 0xFF, 0x3F}) file.push_back(b);
  for (int i = 0; i < 78; i++) file.push_back(0x00);
  ASSERT_TRUE(ShowPicture(Write("p.pcx", file)));
  const uint8_t expect05[8] = {0, 0, 0, 0, 0, 15, 0, 15};
  for (int x = 0; x < 8; x++) EXPECT_EQ(Pixel(x, 0), expect05[x]) << x;
  const uint8_t expect3F[8] = {0, 0, 15, 15, 15, 15, 15, 15};
  for (int x = 0; x < 8; x++) EXPECT_EQ(Pixel(8 + x, 0), expect3F[x]) << x;
}

TEST_F(PictureTest, ARunPastTheLineBufferEndsTheLineWithoutItsValue) {
  // Four planes, one row: 315 bytes of FF in runs, four literal 00s, then a run of two
  // that would overflow the 320-byte line. The line ends on that run byte, so the file
  // may end right there: it needs no value byte.
  PcxSpec s;
  s.ymax = 0;
  std::vector<uint8_t> file = Header(s);
  for (int i = 0; i < 5; i++) {
    file.push_back(0xFF);
    file.push_back(0xFF);
  }
  for (int i = 0; i < 4; i++) file.push_back(0x00);
  file.push_back(0xC2);
  ASSERT_TRUE(ShowPicture(Write("p.pcx", file)));
  EXPECT_EQ(Pixel(0, 0), 15);
  EXPECT_EQ(Pixel(600, 0), 7) << "plane 3 from byte 75 on holds the literal zeros";
}

TEST_F(PictureTest, RefusalsDrawNothingAndLeaveTheDefaultPalette) {
  std::vector<uint8_t> big = Picture({}, {0x11}, 480);
  big.resize(65536, 0);
  std::vector<uint8_t> truncated = Picture({}, {0x11}, 480);
  truncated.resize(truncated.size() / 2);
  PcxSpec tooWide;
  tooWide.bytesPerLine = 200;
  PcxSpec fivePlanes;
  fivePlanes.planes = 5;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"65536 bytes", big},
      {"data ends before the last row", truncated},
      {"shorter than its header", std::vector<uint8_t>(50, 0xC5)},
      {"bytes per line past a screen line", Picture(tooWide, {0x11}, 2)},
      {"more than four planes", Picture(fivePlanes, {0x11}, 480)},
      {"garbage runs", std::vector<uint8_t>(300, 0xFF)},
  };
  for (auto& c : cases) {
    std::memset(ScreenPixels(), 6, ScreenWidth * ScreenHeight);
    setpalette(1, 63);
    EXPECT_FALSE(ShowPicture(Write("bad.pcx", c.bytes))) << c.name;
    EXPECT_EQ(Pixel(0, 0), 6) << c.name;
    EXPECT_EQ(Pixel(300, 300), 6) << c.name;
    palettetype pal;
    getpalette(&pal);
    EXPECT_EQ(pal.colors[1], getdefaultpalette()->colors[1]) << c.name;
  }
}

TEST_F(PictureTest, MissingFileAndPendingErrorBothFailTheOpen) {
  EXPECT_FALSE(ShowPicture((dir / "missing.pcx").string()));
  EXPECT_EQ(IOResult(), 0) << "the loader takes the error it asked for";
  // An error left pending by an earlier file operation is taken as the failure to open.
  std::string f = Write("p.pcx", Picture({}, {0xFF, 0, 0, 0}, 480));
  TextFile t;
  TextReset(t, (dir / "no-such-list.dat").string());
  EXPECT_FALSE(ShowPicture(f));
  EXPECT_TRUE(ShowPicture(f)) << "the pending error was cleared by the failed open";
}

}   // namespace

}   // namespace base
