// SPDX-License-Identifier: GPL-2.0-or-later
// The picture loader against the plain decoder it was first written as, kept here as the
// reference: the data checked in a pass of its own, then each line decoded into one line
// buffer and copied plane by plane. Many random pictures, good and bad (runs across
// planes and past the line buffer, short data, odd plane counts and line lengths, rows
// off the screen), drawn over random colours with a random bit mask: the screen, the
// result and the plane registers must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/screen.h"
#include "support/scratch.h"

namespace base {

namespace {

namespace reference {

constexpr size_t HeaderSize = 128, LineBufferSize = 320;

struct Picture {
  const std::vector<uint8_t>& file;
  int ymin, ymax, planes, bytesPerLine;
  size_t pos = HeaderSize;
  uint8_t line[LineBufferSize] = {};

  explicit Picture(const std::vector<uint8_t>& f)
      : file(f),
        ymin(int16_t(f[6] | f[7] << 8)),
        ymax(int16_t(f[10] | f[11] << 8)),
        planes(f[65]),
        bytesPerLine(f[66] | f[67] << 8) {}

  size_t Wanted() const { return size_t(planes > 1 ? planes : 1) * bytesPerLine; }
  int Last() const { return std::min(ymax, ScreenHeight - 1); }

  bool Covered() const {
    if (planes > 4 || bytesPerLine == 0 || bytesPerLine > 80 || ymin < 0) return false;
    size_t at = HeaderSize;
    for (int row = ymin; row <= Last(); row++) {
      size_t filled = 0;
      while (filled < Wanted()) {
        if (at >= file.size()) return false;
        const uint8_t b = file[at];
        if (b >= 0xC0) {
          const size_t count = b - 0xC0;
          if (filled + count > LineBufferSize) {
            at++;
            break;
          }
          if (at + 1 >= file.size()) return false;
          filled += count;
          at += 2;
        } else {
          filled++;
          at++;
        }
      }
    }
    return true;
  }

  void DecodeLine() {
    size_t filled = 0;
    while (filled < Wanted() && pos < file.size()) {
      const uint8_t b = file[pos];
      if (b >= 0xC0) {
        const size_t count = b - 0xC0;
        if (filled + count > LineBufferSize) {
          pos++;
          return;
        }
        const uint8_t value = pos + 1 < file.size() ? file[pos + 1] : 0;
        for (size_t i = 0; i < count; i++) line[filled++] = value;
        pos += 2;
      } else {
        line[filled++] = b;
        pos++;
      }
    }
  }

  void SelectPlane(int plane) {
    PortOut(0x3C4, 2);
    PortOut(0x3C5, uint8_t(1 << (plane & 3)));
  }
  void CopyPlaneRow(int plane, int row) {
    VgaMemoryWrite(uint32_t(row) * 80, line + size_t(plane) * bytesPerLine, size_t(bytesPerLine) - 1);
  }

  // What the loader's Draw did: true when the picture was drawn.
  bool Draw() {
    if (!Covered()) return false;
    for (int row = ymin; row <= Last(); row++) {
      DecodeLine();
      for (int p = 0; p < (planes > 1 ? planes : 4); p++) {
        SelectPlane(p);
        CopyPlaneRow(planes > 1 ? p : 0, row);   // one plane goes into all four
      }
    }
    PortOut(0x3C4, 2);
    PortOut(0x3C5, 0x0F);
    PortOut(0x3CE, 8);
    PortOut(0x3CF, 0xFF);
    return true;
  }
};

}   // namespace reference

namespace fs = std::filesystem;

class PictureReference : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool started = false;
    if (!started) {
      DetectDisplay();
      int d = VGA, m = VGAHI;
      initgraph(&d, &m, "");
      started = true;
    }
    dir = test_support::ScratchFolder("picture-reference");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // A picture of random shape whose lines are random literals and runs; some runs cross
  // planes, some would pass the line buffer, and the data may stop short.
  std::vector<uint8_t> RandomPicture(std::string& about) {
    const int planes = OneIn(2) ? 4 : Between(0, 5);
    const int bytesPerLine = OneIn(2) ? 80 : Between(0, 90);
    int ymin = OneIn(2) ? 0 : Between(-5, 470), ymax = OneIn(2) ? 479 : ymin + Between(-2, 200);
    if (OneIn(10)) ymax = Between(480, 700);
    std::vector<uint8_t> file(HeaderSizeBytes, 0);
    file[0] = 10;
    file[6] = uint8_t(ymin);
    file[7] = uint8_t(ymin >> 8);
    file[10] = uint8_t(ymax);
    file[11] = uint8_t(ymax >> 8);
    file[65] = uint8_t(planes);
    file[66] = uint8_t(bytesPerLine);
    file[67] = uint8_t(bytesPerLine >> 8);
    const size_t wanted = size_t(std::max(planes, 1)) * bytesPerLine;
    const int lines = std::max(0, std::min(ymax, 479) - std::max(ymin, 0) + 1);
    for (int l = 0; l < lines && file.size() < 60000; l++) {
      size_t filled = 0;
      while (filled < wanted) {
        if (OneIn(3)) {
          const uint8_t v = uint8_t(Between(0, 255));
          if (v >= 0xC0) {
            file.push_back(0xC1);   // a literal of C0h or more has to be a run of one
            filled++;
          } else {
            filled++;
          }
          file.push_back(v);
        } else {
          const int count = OneIn(40) ? Between(50, 63) : Between(0, 20);
          file.push_back(uint8_t(0xC0 + count));
          if (filled + count > 320) break;   // the line ends on the run byte
          file.push_back(uint8_t(Between(0, 255)));
          filled += count;
        }
      }
    }
    if (OneIn(6)) file.resize(HeaderSizeBytes + Between(0, int(file.size() - HeaderSizeBytes)));
    // Now and then the data stops right after a run byte, its value missing.
    if (OneIn(6))
      for (size_t at = file.size(); at-- > HeaderSizeBytes;)
        if (file[at] >= 0xC0) {
          file.resize(at + 1);
          break;
        }
    about = "planes " + std::to_string(planes) + ", " + std::to_string(bytesPerLine) +
            " bytes a line, rows " + std::to_string(ymin) + " to " + std::to_string(ymax) + ", " +
            std::to_string(file.size()) + " bytes";
    return file;
  }

  static constexpr size_t HeaderSizeBytes = 128;
  std::mt19937 random{1994};
  fs::path dir;
};

TEST_F(PictureReference, SameScreenAsThePlainDecoder) {
  std::vector<uint8_t> noise(ScreenWidth * ScreenHeight), ours;
  int drawn = 0;
  for (int i = 0; i < 400; i++) {
    std::string about;
    const std::vector<uint8_t> file = RandomPicture(about);
    for (size_t p = 0; p < noise.size(); p += 8) {
      uint64_t bits = std::uniform_int_distribution<uint64_t>()(random);
      for (int k = 0; k < 8; ++k, bits >>= 4) noise[p + k] = bits & 0x0F;
    }
    const uint8_t bitMask = OneIn(3) ? uint8_t(Between(0, 255)) : 0xFF;

    std::memcpy(ScreenPixels(), noise.data(), noise.size());
    PortOut(0x3CE, 8);
    PortOut(0x3CF, bitMask);
    const std::string path = (dir / "p.pcx").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    PcxPicture* picture = PcxPicture::Init();
    ASSERT_NE(picture, nullptr);
    picture->Load(path);
    const bool shown = picture->Status == PcxOk;
    delete picture;
    ours.assign(ScreenPixels(), ScreenPixels() + noise.size());
    PortOut(0x3CE, 8);
    const uint8_t ourMask = PortIn(0x3CF);

    std::memcpy(ScreenPixels(), noise.data(), noise.size());
    PortOut(0x3CE, 8);
    PortOut(0x3CF, bitMask);
    reference::Picture theirs(file);
    const bool theyShow = theirs.Draw();
    PortOut(0x3CE, 8);
    ASSERT_EQ(shown, theyShow) << about;
    SCOPED_TRACE(std::string(shown ? "shown" : "refused") + " with bit mask " + std::to_string(bitMask));
    ASSERT_EQ(ourMask, PortIn(0x3CF)) << about;
    for (size_t p = 0; p < noise.size(); p++)
      ASSERT_EQ(int(ours[p]), int(ScreenPixels()[p]))
          << about << ": pixel (" << p % ScreenWidth << ", " << p / ScreenWidth << ")";
    drawn += shown;
  }
  EXPECT_GT(drawn, 100) << "too few of the pictures were good enough to draw";
  PortOut(0x3CE, 8);
  PortOut(0x3CF, 0xFF);
}

}   // namespace

}   // namespace base
