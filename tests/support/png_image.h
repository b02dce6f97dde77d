// SPDX-License-Identifier: GPL-2.0-or-later
// Reads a snapshot PNG back: its pixel values (colour indices) and its palette.
#pragma once
#include <png.h>

#include <array>

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// Reads a palette PNG through libpng into plain vectors, so that tests can compare colour indices
// instead of RGB values. ReadIndexedPng fills an IndexedImage, and at then looks up a pixel
// without checking its bounds. A file that is missing, damaged or not of the palette kind gives
// false.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;                   // one colour index a pixel
  std::vector<std::array<uint8_t, 3>> palette;   // RGB
  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline bool ReadIndexedPng(const std::string& path, IndexedImage& image) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where the reader and the file are released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  // Pixels of 1, 2 or 4 bits are spread to one byte each, so a row takes exactly width bytes.
  png_set_packing(png);
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  image.palette.clear();
  for (int i = 0; i < count; i++)
    image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  png_read_update_info(png, info);
  image.pixels.assign(size_t(image.width) * image.height, 0);
  std::vector<png_bytep> rows(image.height);
  // The rows point into pixels, so libpng writes straight into the result.
  for (int y = 0; y < image.height; y++) rows[y] = image.pixels.data() + size_t(y) * image.width;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

}   // namespace test_support
