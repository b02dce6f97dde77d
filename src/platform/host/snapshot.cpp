// SPDX-License-Identifier: GPL-2.0-or-later
// The screen as an 8-bit palette PNG: pixel values are the colour indices, the
// palette is the one showing now, so a test can read indices straight back.
#include "platform/host/snapshot.h"

#include <png.h>

#include <cstdio>

#include "platform/screen.h"
#include "platform/system/system.h"

bool HostWriteSnapshot(const std::string& path) {
  FILE* out = SystemOpenFile(path, "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(out);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    SystemRemoveFile(path);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    uint8_t r, g, b;
    ScreenPaletteRGB(i, r, g, b);
    palette[i].red = r;
    palette[i].green = g;
    palette[i].blue = b;
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const uint8_t* pixels = ScreenPixels();
  png_byte row[ScreenWidth];
  for (int y = 0; y < ScreenHeight; ++y) {
    // Indices above 15 would point past the palette; the screen holds only 4 bits.
    for (int x = 0; x < ScreenWidth; ++x) row[x] = pixels[y * ScreenWidth + x] & 0x0F;
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  bool ok = std::fclose(out) == 0;
  if (!ok) SystemRemoveFile(path);
  return ok;
}
