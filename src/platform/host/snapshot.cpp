// SPDX-License-Identifier: GPL-2.0-or-later
// The screen as an 8-bit palette PNG: pixel values are the colour indices, the
// palette is the one showing now, so a test can read indices straight back.
#include "platform/host/snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/screen.h"
#include "platform/system/system.h"

namespace {

// libpng's error and warning lines would reach standard error beside the game's own: its
// error is kept for the reason instead, and its warnings (about nothing that stops the
// writing) are dropped.
void KeepPngError(png_structp png, png_const_charp message) {
  auto* kept = static_cast<std::string*>(png_get_error_ptr(png));
  if (kept && kept->empty()) *kept = message;
  png_longjmp(png, 1);
}
void DropPngWarning(png_structp, png_const_charp) {}

// What a failed write leaves is taken away: a file of ours, never what a link points to.
void RemoveUnwritten(const std::string& path) {
  if (SystemKindOf(path) == SystemPathKind::File) SystemRemoveFile(path);
}

}   // namespace

bool HostWriteSnapshot(const std::string& path) {
  std::string reason;
  return HostWriteSnapshot(path, reason);
}

bool HostWriteSnapshot(const std::string& path, std::string& reason) {
  errno = 0;
  FILE* out = SystemOpenFile(path, "wb");
  if (!out) {
    reason = std::strerror(errno ? errno : EIO);
    return false;
  }
  std::string pngError;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, KeepPngError, DropPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(out);
    RemoveUnwritten(path);
    reason = std::strerror(ENOMEM);
    return false;
  }
  errno = 0;
  if (setjmp(png_jmpbuf(png))) {
    // A write that failed says why in errno (a full disk); anything else in libpng's words.
    const int error = errno;
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    RemoveUnwritten(path);
    reason = error ? std::strerror(error) : pngError;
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
  // A full disk may only show when the last bytes go out.
  errno = 0;
  int error = std::fflush(out) == 0 ? 0 : (errno ? errno : EIO);
  if (std::fclose(out) != 0 && !error) error = errno ? errno : EIO;
  if (error) {
    RemoveUnwritten(path);
    reason = std::strerror(error);
    return false;
  }
  return true;
}
