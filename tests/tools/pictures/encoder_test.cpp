// SPDX-License-Identifier: GPL-2.0-or-later
// The picture encoder of the build: its header, its run-length coding and what an
// independent reader makes of its files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "pictures/pcx_encoder.h"
#include "tools/pictures/netpbm_reader.h"

namespace {

using pictures_test::DecodedPicture;
using Screen = std::vector<uint8_t>;

// Checks the PCX encoder from several sides: its header field by field, its run coding on short
// runs, and whole pictures made by formula. For the pictures, a screen of one colour index a pixel
// is encoded, TakeCensus walks the coded bytes, and pcxtoppm decodes the written file for a pixel
// by pixel comparison. The outside decoder matters because a reader built on the encoder's own
// ideas could share its mistakes. Screens are built either from colours or from the plane bytes
// the coding works on.
Screen MakeScreen(const std::function<uint8_t(int x, int y)>& colour) {
  Screen screen(size_t(pcx::Width) * pcx::Height);
  // The mask keeps a colour to the four bits that the four planes can hold.
  for (int y = 0; y < pcx::Height; y++)
    for (int x = 0; x < pcx::Width; x++) screen[size_t(y) * pcx::Width + x] = colour(x, y) & 15;
  return screen;
}

// A screen whose plane bytes are given: bit p of the colour of pixel 8k + j is bit 7 - j
// of plane p's byte k.
Screen ScreenFromPlaneBytes(const std::function<uint8_t(int plane, int k, int y)>& byte) {
  return MakeScreen([&](int x, int y) {
    // Pixel x = 10 lies in byte 1 of its line, at bit 7 - 2 = 5. That bit of plane p becomes bit p
    // of the colour.
    uint8_t c = 0;
    for (int p = 0; p < 4; p++) c |= uint8_t(((byte(p, x / 8, y) >> (7 - x % 8)) & 1) << p);
    return c;
  });
}

// Walks the image data as the game's loader does, plane line by plane line, and reports
// whether every run ends inside the plane line it started in; also counts the two codings
// the fixtures are meant to exercise.
struct RunCensus {
  bool runsStayInLines = true;
  bool endsExactly = false;
  int literalHighBytes = 0;   // C1h followed by a byte of C0h or more
  int fullRuns = 0;           // count byte FFh: 63 repeats
};

RunCensus TakeCensus(const std::vector<uint8_t>& file) {
  RunCensus census;
  size_t at = pcx::HeaderSize;
  // Once a run has crossed a line end the later lines no longer start where they should, so the
  // walk stops there.
  for (int line = 0; line < pcx::Height * pcx::Planes && census.runsStayInLines; line++) {
    int filled = 0;
    while (filled < pcx::BytesPerPlaneLine) {
      // Data that ends too early returns with endsExactly still false.
      if (at >= file.size()) return census;
      uint8_t b = file[at++];
      int count = 1;
      // A byte of C0h or more is a count in its low six bits, and the value follows. Anything
      // lower is a pixel byte that stands for itself.
      if (b >= 0xC0) {
        count = b & 0x3F;
        if (at >= file.size()) return census;
        uint8_t value = file[at++];
        if (count == 1 && value >= 0xC0) census.literalHighBytes++;
        if (count == 63) census.fullRuns++;
      }
      filled += count;
    }
    // A run that crosses the end leaves more than 80 here: 63 and then 20 would give 83.
    if (filled != pcx::BytesPerPlaneLine) census.runsStayInLines = false;
  }
  // Bytes left over after the last line make this false.
  census.endsExactly = at == file.size();
  return census;
}

TEST(PictureEncoder, HeaderIsCompleteAndHoldsTheStandardPalette) {
  Screen black = MakeScreen([](int, int) { return 0; });
  std::vector<uint8_t> file = pcx::EncodePicture(black.data());
  ASSERT_GE(file.size(), size_t(pcx::HeaderSize));
  // PCX words are stored low byte first.
  auto word = [&](int at) { return file[at] | file[at + 1] << 8; };
  struct Field {
    const char* name;
    int offset;
    int width;
    int value;
  };
  const Field fields[] = {
      {"manufacturer", 0, 1, 10},   {"version", 1, 1, 5},       {"encoding", 2, 1, 1},
      {"bits a pixel", 3, 1, 1},    {"Xmin", 4, 2, 0},          {"Ymin", 6, 2, 0},
      {"Xmax", 8, 2, 639},          {"Ymax", 10, 2, 479},       {"horizontal dpi", 12, 2, 640},
      {"vertical dpi", 14, 2, 480}, {"reserved", 64, 1, 0},     {"planes", 65, 1, 4},
      {"bytes a line", 66, 2, 80},  {"palette type", 68, 2, 1},
  };
  for (const Field& f : fields) EXPECT_EQ(f.width == 1 ? file[f.offset] : word(f.offset), f.value) << f.name;
  const uint8_t palette[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  // Sixteen colours of three bytes fill offsets 16 to 63, right up to the reserved byte at 64.
  for (int c = 0; c < 16; c++)
    for (int k = 0; k < 3; k++) EXPECT_EQ(file[16 + 3 * c + k], palette[c][k]) << "colour " << c;
  for (int at = 70; at < pcx::HeaderSize; at++) EXPECT_EQ(file[at], 0) << "filler byte " << at;
}

TEST(PictureEncoder, RunCodingOfSingleBytes) {
  struct Case {
    const char* name;
    uint8_t value;
    int count;
    std::vector<uint8_t> coded;
  };
  // A lone byte of C0h or more would be read as a count, so it needs C1h in front. The 80 bytes of
  // a plane line split into 63 and 17, coded FFh and D1h (C0h + 17).
  const Case cases[] = {
      {"plain byte stands for itself", 0x05, 1, {0x05}},
      {"byte BFh is still plain", 0xBF, 1, {0xBF}},
      {"lone C0h gets a count", 0xC0, 1, {0xC1, 0xC0}},
      {"lone FFh gets a count", 0xFF, 1, {0xC1, 0xFF}},
      {"two equal bytes are a run", 0x05, 2, {0xC2, 0x05}},
      {"63 fit one count", 0x00, 63, {0xFF, 0x00}},
      {"64 need a second count", 0x00, 64, {0xFF, 0x00, 0x00}},
      {"80, a whole plane line", 0xAA, 80, {0xFF, 0xAA, 0xD1, 0xAA}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    pcx::AppendRun(out, c.value, c.count);
    EXPECT_EQ(out, c.coded) << c.name;
  }
}

// The two flags name codings that the screen must bring about, so that a changed formula cannot
// quietly stop testing them. False only means that the coding is not required.
struct SyntheticScreen {
  const char* name;
  std::function<Screen()> make;
  bool needsHighLiterals, needsFullRuns;
};

TEST(PictureEncoder, SyntheticScreensRoundTripThroughPcxtoppm) {
  const SyntheticScreen screens[] = {
      {"bands of all sixteen colours", [] { return MakeScreen([](int, int y) { return uint8_t(y / 30); }); },
       false, true},
      {"lone bytes of C0h and more between plain ones",
       [] {
         return ScreenFromPlaneBytes([](int p, int k, int y) {
           // Odd bytes are C0h or more and even ones lower, so no two neighbours are equal and no
           // run forms. Each odd byte must then be coded as C1h and itself.
           return uint8_t(k % 2 ? 0xC0 + (k * 7 + y + p) % 64 : (k * 13 + y * 3 + p) % 0xC0);
         });
       },
       true, false},
      {"runs of 63, 64 and 17 in every plane",
       [] {
         return ScreenFromPlaneBytes([](int p, int k, int y) {
           int split = 63 + (y + p) % 2;
           return uint8_t(k < split ? 0xF0 - p : 0x0F + y % 7);
         });
       },
       false, true},
      {"pseudo-random pixels",
       [] {
         // The fixed seed gives the same picture on every run, so a failure can be repeated. The
         // shift takes higher bits because the low bits of such a generator repeat quickly.
         uint32_t state = 12345;
         return MakeScreen([&](int, int) {
           state = state * 1103515245u + 12345u;
           return uint8_t(state >> 16);
         });
       },
       true, false},
      {"one-pixel stripes and close dots",
       [] {
         return MakeScreen([](int x, int y) {
           // Across the stripes plane 3 alternates between 00h and FFh, which gives the lone high
           // bytes, while plane 0 is 55h along the whole line, which gives the full runs.
           if (y < 240) return uint8_t(x % 16);
           bool dot = y % 2 == 0 && x % 4 == (y % 4 == 0 ? 0 : 2);
           return uint8_t(dot ? 14 : 1);
         });
       },
       true, true},
  };
  for (const SyntheticScreen& s : screens) {
    SCOPED_TRACE(s.name);
    Screen screen = s.make();
    std::vector<uint8_t> file = pcx::EncodePicture(screen.data());
    RunCensus census = TakeCensus(file);
    EXPECT_TRUE(census.runsStayInLines);
    EXPECT_TRUE(census.endsExactly);
    if (s.needsHighLiterals) {
      EXPECT_GT(census.literalHighBytes, 0);
    }
    if (s.needsFullRuns) {
      EXPECT_GT(census.fullRuns, 0);
    }

    std::string path = pictures_test::ScratchPath("synthetic.pcx");
    ASSERT_TRUE(pcx::WriteFile(path, file));
    DecodedPicture decoded;
    std::string error;
    ASSERT_TRUE(pictures_test::DecodeWithPcxtoppm(path, decoded, error)) << error;
    std::remove(path.c_str());
    ASSERT_EQ(decoded.width, pcx::Width);
    ASSERT_EQ(decoded.height, pcx::Height);
    // The count goes up inside the condition, and only for pixels that differ, so the position
    // kept is that of the first one. One message then stands for the whole picture.
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < pcx::Height; y++)
      for (int x = 0; x < pcx::Width; x++)
        if (decoded.at(x, y) != screen[size_t(y) * pcx::Width + x] && wrong++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << firstX << ", " << firstY << ")";
  }
}

}   // namespace
