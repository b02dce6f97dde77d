// What the parts of the graphics library share: its state and the pixel-level helpers
// that clip to the screen and, when asked, to the viewport.
#pragma once
#include <cstdint>

#include "platform/bgi.h"

struct BgiState {
  bool initialised = false;
  int result = grOk;
  int color = 15;
  int bkcolor = 0;
  int fillPattern = SOLID_FILL;
  int fillColor = 15;
  int lineStyle = SOLID_LINE;
  unsigned linePattern = 0xFFFF;
  int thickness = NORM_WIDTH;
  viewporttype view{0, 0, 639, 479, 1};
  int cpX = 0, cpY = 0;
  // Text.
  int font = DEFAULT_FONT;
  int direction = HORIZ_DIR;
  int charSize = 1;
  int horiz = LEFT_TEXT;
  int vert = TOP_TEXT;
  bool userSize = false;          // setusercharsize is in force
  int multX = 1, divX = 1, multY = 1, divY = 1;
};

extern BgiState bgi;

// The graphics defaults of a fresh start: viewport, colours, styles, text, position.
void BgiResetState();

// The area drawing may touch, in screen coordinates, bounds included.
struct ClipBox { int left, top, right, bottom; };
ClipBox BgiClip();

// How far from the screen coordinates are followed. The classic library had 16-bit
// coordinates; anything beyond this is cut off, so wild values cannot stall a loop.
constexpr int Reach = 16384;
bool WithinReach(int x1, int y1, int x2, int y2);

// Viewport-relative pixel helpers; all clip.
void BgiPlot(const ClipBox& clip, int x, int y, int colour);
void BgiFillSpan(const ClipBox& clip, int y, int x1, int x2);          // fill pattern and colour
void BgiLine(const ClipBox& clip, int x1, int y1, int x2, int y2, int colour, int thickness);
