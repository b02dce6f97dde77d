// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon, drawn for its size rather than shrunk from a picture: a gold record
// whose label is the board game's score token, five slices in the five piece colours.
// Small sizes keep the disc and the coloured label only; grooves, the label's rim and the
// spindle hole come in where there are pixels enough to show them.
//
// Usage: make_icon --theme FOLDER SIZE...   FOLDER/SIZExSIZE/apps/ovatium.png for each size
//        make_icon --png FILE SIZE          one PNG
//        make_icon --source FILE SIZE       a C++ source holding the pixels, for the window
// The PNGs are RGBA; any size from 16 to 1024 pixels.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int MinSize = 16, MaxSize = 1024;
constexpr double Pi = 3.14159265358979323846;

struct Colour {
  double r, g, b, a;
};

// The piece colours as the game's palette shows them: light red, light blue, yellow,
// light green, light magenta, clockwise from the top as on the score token.
constexpr Colour Pieces[5] = {
    {255, 85, 85, 1}, {85, 85, 255, 1}, {255, 255, 85, 1}, {85, 255, 85, 1}, {255, 85, 255, 1}};
constexpr Colour Outline = {60, 38, 0, 1};
constexpr Colour Groove = {150, 105, 10, 1};
constexpr Colour LabelRim = {40, 25, 0, 1};

Colour Mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colour at a point of the icon, the icon being the square -1..1 across, or nothing
// (alpha 0) outside the disc. size is the icon's size in pixels, which decides the details.
Colour At(double x, double y, int size) {
  const double r = std::hypot(x, y);
  const double px = 2.0 / size;   // one pixel, in these units
  const double disc = 1 - px * 0.5;
  if (r > disc) return {0, 0, 0, 0};
  // A dark rim a pixel wide keeps the disc apart from a light background.
  const double rim = std::max(px, 0.03);
  if (r > disc - rim) return Outline;
  // The label: large, so that its colours read at 16 pixels.
  const double label = 0.56;
  if (r < label) {
    const double hole = size >= 32 ? 0.07 : 0;
    if (r < hole) return {0, 0, 0, 0};
    if (size >= 32 && r > label - std::max(px, 0.025)) return LabelRim;
    double angle = std::atan2(x, -y);   // 0 at the top, growing clockwise
    if (angle < 0) angle += 2 * Pi;
    int slice = int(angle / (2 * Pi / 5)) % 5;
    // Thin dark cuts between the slices, where there is room for them.
    if (size >= 48) {
      const double edge = std::fmod(angle, 2 * Pi / 5);
      const double gap = std::min(edge, 2 * Pi / 5 - edge) * r;
      if (gap < std::max(px * 0.5, 0.012) && r > hole + px) return LabelRim;
    }
    return Pieces[slice];
  }
  // The gold: lit from the top left, a sheen across it, and grooves where they show.
  const double light = 0.5 + 0.5 * (-x * 0.6 - y * 0.8) / r;
  Colour gold = Mix({176, 122, 14, 1}, {255, 222, 110, 1}, light);
  const double sheen = std::exp(-std::pow((x - y) * 2.2, 2)) * 0.35;
  gold = Mix(gold, {255, 250, 215, 1}, sheen);
  if (size >= 48) {
    const double spacing = std::max(3 * px, 0.05);
    const double ring = std::fmod(r - label, spacing) / spacing;
    if (ring < 0.5 * px / spacing + 0.12) gold = Mix(gold, Groove, 0.55);
  }
  return gold;
}

// Each pixel is the average of 8 by 8 samples across it; colours are averaged by their
// coverage, so that edges fade into transparency without darkening.
std::vector<uint8_t> Draw(int size) {
  constexpr int Samples = 8;
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          double x = (px + (sx + 0.5) / Samples) / size * 2 - 1;
          double y = (py + (sy + 0.5) / Samples) / size * 2 - 1;
          Colour c = At(x, y, size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* out = &rgba[(size_t(py) * size + px) * 4];
      if (a > 0) {
        out[0] = uint8_t(std::lround(r / a));
        out[1] = uint8_t(std::lround(g / a));
        out[2] = uint8_t(std::lround(b / a));
      }
      out[3] = uint8_t(std::lround(a * 255 / (Samples * Samples)));
    }
  }
  return rgba;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++) png_write_row(png, &rgba[size_t(y) * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// The pixels as a C++ source: the window sets them as its icon.
bool WriteSource(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f,
               "// The window's icon, %dx%d RGBA pixels, written by tools/icon. Do not edit.\n"
               "#include \"platform/host/window_icon.h\"\n\n"
               "const int WindowIconSize = %d;\n"
               "const unsigned char WindowIconPixels[] = {",
               size, size, size);
  for (size_t i = 0; i < rgba.size(); ++i) std::fprintf(f, "%s%u,", i % 16 ? "" : "\n", unsigned(rgba[i]));
  std::fprintf(f, "\n};\n");
  return std::fclose(f) == 0;
}

int SizeOf(const char* text) {
  char* end = nullptr;
  long size = std::strtol(text, &end, 10);
  if (!*text || *end || size < MinSize || size > MaxSize) {
    std::fprintf(stderr, "make_icon: no icon of size %s (%d to %d)\n", text, MinSize, MaxSize);
    std::exit(2);
  }
  return int(size);
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_icon --theme FOLDER SIZE...\n"
               "       make_icon --png FILE SIZE\n"
               "       make_icon --source FILE SIZE\n");
  return 2;
}

}   // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string mode = argv[1];
  const std::filesystem::path target = argv[2];
  if (mode == "--theme") {
    for (int i = 3; i < argc; i++) {
      int size = SizeOf(argv[i]);
      std::filesystem::path dir = target / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::error_code error;
      std::filesystem::create_directories(dir, error);
      if (!WritePng(dir / "ovatium.png", Draw(size), size)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / "ovatium.png").c_str());
        return 1;
      }
    }
    return 0;
  }
  if (argc != 4) return Usage();
  int size = SizeOf(argv[3]);
  bool written;
  if (mode == "--png") written = WritePng(target, Draw(size), size);
  else if (mode == "--source") written = WriteSource(target, Draw(size), size);
  else return Usage();
  if (!written) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
