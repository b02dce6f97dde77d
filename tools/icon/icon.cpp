// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop icon: the title picture as the game shows it, cut to the square around its
// neon sign and scaled down by area averaging, written as an RGB PNG for each size asked.
// Usage: make_icon GAME-FOLDER OUTPUT-FOLDER SIZE...  (writes SIZExSIZE/apps/ovatium.png)
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/picture.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace {

// The neon sign of the title art spans x 132 to 508 from y 72; the square keeps it whole
// with the trophy and the records beneath it, and stops short of the curtains' valance.
constexpr int CropLeft = 124, CropTop = 48, CropSize = 392;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

std::vector<Rgb> ScreenRgb() {
  Rgb palette[16];
  for (int i = 0; i < 16; i++) {
    uint8_t r, g, b;
    ScreenPaletteRGB(i, r, g, b);
    palette[i] = {double(r), double(g), double(b)};
  }
  std::vector<Rgb> out(size_t(ScreenWidth) * ScreenHeight);
  const uint8_t* pixels = ScreenPixels();
  for (size_t i = 0; i < out.size(); i++) out[i] = palette[pixels[i] & 15];
  return out;
}

// Each output pixel is the average of the source area it covers, edge pixels weighed by
// the part of them that lies inside.
std::vector<uint8_t> Scale(const std::vector<Rgb>& screen, int size) {
  std::vector<uint8_t> rgb(size_t(size) * size * 3);
  const double step = double(CropSize) / size;
  for (int oy = 0; oy < size; oy++) {
    for (int ox = 0; ox < size; ox++) {
      double y0 = oy * step, y1 = y0 + step, x0 = ox * step, x1 = x0 + step;
      Rgb sum;
      double weight = 0;
      for (int sy = int(y0); sy < y1 && sy < CropSize; sy++) {
        double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        for (int sx = int(x0); sx < x1 && sx < CropSize; sx++) {
          double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
          const Rgb& p = screen[size_t(CropTop + sy) * ScreenWidth + CropLeft + sx];
          sum.r += p.r * w;
          sum.g += p.g * w;
          sum.b += p.b * w;
          weight += w;
        }
      }
      uint8_t* o = &rgb[(size_t(oy) * size + ox) * 3];
      o[0] = uint8_t(sum.r / weight + 0.5);
      o[1] = uint8_t(sum.g / weight + 0.5);
      o[2] = uint8_t(sum.b / weight + 0.5);
    }
  }
  return rgb;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int size) {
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
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++) png_write_row(png, &rgb[size_t(y) * size * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}   // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icon GAME-FOLDER OUTPUT-FOLDER SIZE...\n");
    return 2;
  }
  std::filesystem::path output = std::filesystem::absolute(argv[2]);
  // The picture loader reads from the current directory, like the game.
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  unsetenv("OVATIUM_SCRIPT");
  HostStart();
  base::DetectDisplay();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (!base::ShowPicture("neon2.pic")) {
    std::fprintf(stderr, "make_icon: cannot show neon2.pic in %s\n", argv[1]);
    return 1;
  }
  std::vector<Rgb> screen = ScreenRgb();
  for (int i = 3; i < argc; i++) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > CropSize) {
      std::fprintf(stderr, "make_icon: no icon of size %s\n", argv[i]);
      return 2;
    }
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path dir = output / name / "apps";
    std::filesystem::create_directories(dir);
    if (!WritePng(dir / "ovatium.png", Scale(screen, size), size)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / "ovatium.png").c_str());
      return 1;
    }
  }
  closegraph();
  return 0;
}
