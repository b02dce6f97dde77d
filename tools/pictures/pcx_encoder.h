// SPDX-License-Identifier: GPL-2.0-or-later
// Writes a 640x480 16-colour screen as a PCX picture the game (and any PCX reader) can
// show: 4 bit planes of 1 bit a pixel, 80 bytes a plane line, run-length encoded, with a
// complete header whose colour map holds the standard palette.
//
// Each plane line is encoded on its own, so a run never reaches into the next plane or
// the next scan line: the game's loader ends a line at 320 bytes and would lose a run
// that crossed it, and readers that decode plane by plane stay happy too.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pcx {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int Planes = 4;
constexpr int BytesPerPlaneLine = Width / 8;   // 80
constexpr int HeaderSize = 128;
constexpr int MaxRun = 63;   // a count byte holds 6 bits

// The standard 16-colour palette, RGB.
constexpr uint8_t StandardPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

inline void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t(value >> 8);
}

inline std::vector<uint8_t> Header() {
  std::vector<uint8_t> header(HeaderSize, 0);
  header[0] = 10;   // ZSoft
  header[1] = 5;    // version 3.0 and later: the colour map is meant
  header[2] = 1;    // run-length encoding
  header[3] = 1;    // bits a pixel in each plane
  PutWord(header, 4, 0);
  PutWord(header, 6, 0);
  PutWord(header, 8, Width - 1);
  PutWord(header, 10, Height - 1);
  PutWord(header, 12, Width);   // resolution fields: the screen's own size
  PutWord(header, 14, Height);
  for (int c = 0; c < 16; c++)
    for (int k = 0; k < 3; k++) header[16 + 3 * c + k] = StandardPalette[c][k];
  header[65] = Planes;
  PutWord(header, 66, BytesPerPlaneLine);
  PutWord(header, 68, 1);   // colour palette
  return header;
}

// One run of count equal bytes (count >= 1). A single byte below C0h stands for itself;
// anything else needs a count byte, so a lone C0h-FFh becomes C1h and the byte.
inline void AppendRun(std::vector<uint8_t>& out, uint8_t value, int count) {
  while (count > 0) {
    int n = count < MaxRun ? count : MaxRun;
    if (n == 1 && value < 0xC0) {
      out.push_back(value);
    } else {
      out.push_back(uint8_t(0xC0 | n));
      out.push_back(value);
    }
    count -= n;
  }
}

inline void AppendPlaneLine(std::vector<uint8_t>& out, const uint8_t* bytes, int n) {
  int i = 0;
  while (i < n) {
    int j = i + 1;
    while (j < n && bytes[j] == bytes[i]) j++;
    AppendRun(out, bytes[i], j - i);
    i = j;
  }
}

// Bit p of byte k of plane p's line is bit p of the colours of pixels 8k..8k+7, the
// leftmost pixel in bit 7.
inline void SplitPlanes(const uint8_t* row, uint8_t planes[Planes][BytesPerPlaneLine]) {
  for (int p = 0; p < Planes; p++)
    for (int k = 0; k < BytesPerPlaneLine; k++) {
      uint8_t byte = 0;
      for (int j = 0; j < 8; j++) byte = uint8_t(byte << 1 | ((row[8 * k + j] >> p) & 1));
      planes[p][k] = byte;
    }
}

// pixels: Width x Height colour indices, row after row; only the low 4 bits count.
inline std::vector<uint8_t> EncodePicture(const uint8_t* pixels) {
  std::vector<uint8_t> out = Header();
  uint8_t planes[Planes][BytesPerPlaneLine];
  for (int y = 0; y < Height; y++) {
    SplitPlanes(pixels + size_t(y) * Width, planes);
    for (int p = 0; p < Planes; p++) AppendPlaneLine(out, planes[p], BytesPerPlaneLine);
  }
  return out;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}   // namespace pcx
