// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the game's five pictures with its own graphics library and writes them as PCX
// files into the folder given on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "pcx_encoder.h"
#include "pictures.h"
#include "platform/bgi.h"
#include "platform/screen.h"

namespace {

// The game refuses a picture file larger than this.
constexpr size_t LargestPicture = 65535;

// The name is joined to the output folder, and draw paints straight onto the shared emulated
// screen.
struct Picture {
  const char* name;
  void (*draw)();
};

const Picture Pictures[] = {
    {"neon2.pic", DrawTitlePicture},        {"kudo4.pic", DrawMenuPicture},
    {"kudo1.pic", DrawBoardPicture},        {"kudo5.pic", DrawMusicBrowserPicture},
    {"kudo6.pic", DrawVideoBrowserPicture},
};

// The driver and fonts are registered before initgraph, which returns nothing itself, so success
// is read from graphresult. A negative registration result stops the start early.
bool StartDrawing() {
  if (registerbgidriver(&EGAVGA_driver) < 0) return false;
  const BgiFont* fonts[] = {&gothic_font,  &sansserif_font, &small_font,
                            &triplex_font, &simplex_font,   &tscr_font};
  for (const BgiFont* font : fonts)
    if (registerbgifont(font) < 0) return false;
  // VGAHI is 640x480 in 16 colours, the size the PCX encoder assumes.
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  return graphresult() == grOk;
}

// Run before each picture so that colours, fonts and pixels left by the previous one cannot leak
// in.
void ResetDrawingState() {
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  cleardevice();
  setcolor(WHITE);
  setbkcolor(BLACK);
  setfillstyle(SOLID_FILL, WHITE);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
}

}   // namespace

// Returns 2 for a wrong argument count and 1 at the first failure; pictures already written stay
// in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!StartDrawing()) {
    std::fprintf(stderr, "graphics could not be started: %s\n", grapherrormsg(graphresult()).c_str());
    return 1;
  }
  for (const Picture& picture : Pictures) {
    ResetDrawingState();
    picture.draw();
    std::vector<uint8_t> file = pcx::EncodePicture(ScreenPixels());
    std::string path = std::string(argv[1]) + "/" + picture.name;
    // Size depends on how well rows pack: an all-black screen takes 4 bytes a plane line (runs of
    // 63 and 17), so 128 + 480 * 4 * 4 = 7808. Checking before writing keeps an oversized file off
    // the disk.
    if (file.size() > LargestPicture) {
      std::fprintf(stderr, "%s would take %zu bytes, more than the game reads (%zu)\n", picture.name,
                   file.size(), LargestPicture);
      return 1;
    }
    if (!pcx::WriteFile(path, file)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %zu bytes\n", picture.name, file.size());
  }
  closegraph();
  return 0;
}
