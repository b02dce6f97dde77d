// SPDX-License-Identifier: GPL-2.0-or-later
// The random player's checks of one finished run.
#include "run_checks.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The keypad's arrow and the block it saves: 13 pixels square.
constexpr int ArrowBox = 13;

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}   // namespace

std::string OutputFault(int exitCode, const std::string& err) {
  // This test comes before the exact comparison, which would otherwise call a sanitizer report
  // just unexpected output.
  if (Contains(err, "Sanitizer") || Contains(err, "runtime error:")) return "a sanitizer report";
  // Exit code 3 must come with exactly this line, newline included, so silence is a fault there
  // too; any other code must leave standard error empty.
  std::string expected = exitCode == 3 ? "input script ended\n" : "";
  if (err != expected) return "unexpected output on standard error";
  return "";
}

MenuMatch CompareWithMenu(const test_support::IndexedImage& menu, const test_support::IndexedImage& shot,
                          bool arrowAllowed, std::string& how) {
  if (shot.width != menu.width || shot.height != menu.height) {
    how = "a snapshot of " + std::to_string(shot.width) + "x" + std::to_string(shot.height);
    return MenuMatch::Differs;
  }
  int differing = 0;
  // The box starts inside out, so the first differing pixel sets all four edges.
  int left = shot.width, top = shot.height, right = -1, bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.at(x, y) == menu.at(x, y)) continue;
      ++differing;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      if (y > bottom) bottom = y;
    }
  }
  // Any other screen differs from the menu almost everywhere; a menu with a fault in
  // it differs in a corner at most.
  if (differing > shot.width * shot.height / 20) return MenuMatch::Other;
  // The palette is judged only once few enough pixels differ (at most 15360 of 640x480), so
  // another screen may have its own palette.
  bool paletteSame = shot.palette == menu.palette;
  if (differing == 0 && paletteSame) return MenuMatch::Same;
  // The edges are inclusive: differences in columns 100 to 112 span 13 pixels and pass, 100 to 113
  // do not.
  if (paletteSame && arrowAllowed && right - left < ArrowBox && bottom - top < ArrowBox)
    return MenuMatch::Same;
  char text[160];
  if (differing == 0) {
    std::snprintf(text, sizeof text, "the main menu's palette differs from the first one drawn");
  } else {
    std::snprintf(text, sizeof text,
                  "the main menu differs from the first one drawn in %d pixels within (%d, %d)-(%d, %d)%s",
                  differing, left, top, right, bottom, paletteSame ? "" : ", and its palette");
  }
  how = text;
  return MenuMatch::Differs;
}

std::string WavFault(const std::string& path) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return "no recording " + path;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "cannot read the recording " + path;
  unsigned char header[44];
  size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  // Header numbers are little-endian: bytes 44, 1, 0, 0 give 300. Each byte is widened before its
  // shift, so a high top byte cannot overflow a signed int.
  auto word = [&](int at) {
    return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
           uint32_t(header[at + 3]) << 24;
  };
  // The length is tested first, so a short file's unread header bytes are never looked at.
  if (got != sizeof header || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 36, "data", 4) != 0)
    return "the recording has no WAV header";
  // The first size leaves out 8 bytes and the second the whole 44-byte header: a file of 1044
  // bytes must say 1036 and 1000.
  if (word(4) != size - 8 || word(40) != size - 44)
    return "the recording's header says " + std::to_string(word(40)) + " data bytes, the file holds " +
           std::to_string(size - 44);
  return "";
}
