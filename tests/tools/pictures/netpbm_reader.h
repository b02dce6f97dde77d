// SPDX-License-Identifier: GPL-2.0-or-later
// Decodes a PCX picture with netpbm's pcxtoppm, an independent reader, and turns its
// RGB pixels back into colour indices of the standard palette (255: not a palette colour).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/pcx_encoder.h"
#include "support/scratch.h"

namespace pictures_test {

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;   // colour indices, row after row
  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline uint8_t PaletteIndexOf(uint8_t r, uint8_t g, uint8_t b) {
  for (int c = 0; c < 16; c++)
    if (pcx::StandardPalette[c][0] == r && pcx::StandardPalette[c][1] == g && pcx::StandardPalette[c][2] == b)
      return uint8_t(c);
  return 255;
}

// A file of this test process's own: tests may run side by side.
inline std::string ScratchPath(const std::string& name) {
  return test_support::ScratchPath("pictures-" + std::to_string(getpid()) + "-" + name).string();
}

// Reads a binary PPM (P6, maxval 255) as pcxtoppm writes it.
inline bool ReadPpm(const std::string& path, DecodedPicture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> picture.width >> picture.height >> maxval;
  if (!in || magic != "P6" || maxval != 255 || picture.width <= 0 || picture.height <= 0) {
    error = "not a P6 picture with maxval 255";
    return false;
  }
  in.get();   // the single white space after the header
  std::vector<char> rgb(size_t(picture.width) * picture.height * 3);
  in.read(rgb.data(), std::streamsize(rgb.size()));
  if (size_t(in.gcount()) != rgb.size()) {
    error = "pixel data cut short";
    return false;
  }
  picture.pixels.resize(size_t(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); i++)
    picture.pixels[i] = PaletteIndexOf(uint8_t(rgb[3 * i]), uint8_t(rgb[3 * i + 1]), uint8_t(rgb[3 * i + 2]));
  return true;
}

inline bool DecodeWithPcxtoppm(const std::string& pcxPath, DecodedPicture& picture, std::string& error) {
  std::string base = pcxPath.substr(pcxPath.find_last_of('/') + 1);
  std::string ppm = ScratchPath(base + ".ppm"), log = ScratchPath(base + ".log");
  std::string command = "pcxtoppm '" + pcxPath + "' > '" + ppm + "' 2> '" + log + "'";
  if (std::system(command.c_str()) != 0) {
    std::ifstream messages(log);
    error = "pcxtoppm failed: " + std::string(std::istreambuf_iterator<char>(messages), {});
    return false;
  }
  bool read = ReadPpm(ppm, picture, error);
  std::remove(ppm.c_str());
  std::remove(log.c_str());
  return read;
}

}   // namespace pictures_test
