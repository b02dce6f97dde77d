// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics library's state and lifetime: driver and font registration, start and
// close, results, colours, styles, viewport, current position and palette.
#include <algorithm>

#include "platform/graphics/bgi_internal.h"
#include "platform/screen.h"

// The driver and the fonts are linked in; these objects stand for them when they are
// registered, as the separately linked driver and font files did.
struct BgiDriver {
  const char* name;
  int number;
};
struct BgiFont {
  const char* name;
  int number;
};

// Registration goes by the address of these objects: the functions below compare pointers, so a
// copy with the same name and number is refused.
const BgiDriver EGAVGA_driver = {"EGA/VGA", VGA};
const BgiFont triplex_font = {"Triplex", TRIPLEX_FONT};
const BgiFont small_font = {"Small", SMALL_FONT};
const BgiFont sansserif_font = {"SansSerif", SANS_SERIF_FONT};
const BgiFont gothic_font = {"Gothic", GOTHIC_FONT};
const BgiFont simplex_font = {"Simplex", SIMPLEX_FONT};
const BgiFont tscr_font = {"Triplex Script", TRIPLEX_SCR_FONT};

BgiState bgi;

namespace {

// The last column and row, not the counts; every box and viewport edge in this code is inclusive.
constexpr int MaxX = ScreenWidth - 1;
constexpr int MaxY = ScreenHeight - 1;
// Stores the code for graphresult and also returns it, so that a caller can pass it on as its own
// return value or write it into the caller's driver variable.
int Fail(int code) {
  bgi.result = code;
  return code;
}

}   // namespace

// Puts every setting back to its BgiState default except the drawing colour, which becomes
// MAXCOLORS. The result and the started flag are carried across the assignment, so a pending error
// can still be read afterwards.
void BgiResetState() {
  const int result = bgi.result;
  const bool initialised = bgi.initialised;
  bgi = BgiState{};
  bgi.result = result;
  bgi.initialised = initialised;
  bgi.color = MAXCOLORS;
}

// The box in screen coordinates that drawing may touch, edges included. With clipping off it is
// the whole screen, so shapes may then leave the viewport but not the pixel buffer.
ClipBox BgiClip() {
  if (!bgi.view.clip) return {0, 0, MaxX, MaxY};
  return {std::max(0, bgi.view.left), std::max(0, bgi.view.top), std::min(MaxX, bgi.view.right),
          std::min(MaxY, bgi.view.bottom)};
}

// --- Lifetime ----------------------------------------------------------------------

int registerbgidriver(const BgiDriver* driver) {
  if (driver != &EGAVGA_driver) return Fail(grInvalidDriver);
  bgi.result = grOk;
  return driver->number;
}

int registerbgifont(const BgiFont* font) {
  const BgiFont* known[] = {&triplex_font, &small_font,   &sansserif_font,
                            &gothic_font,  &simplex_font, &tscr_font};
  if (!font || std::find(std::begin(known), std::end(known), font) == std::end(known))
    return Fail(grInvalidFont);
  bgi.result = grOk;
  return font->number;
}

// The outcome goes to graphresult, and a refused driver or mode also overwrites *graphdriver with
// the error code. A refused call returns before the screen or any other setting is touched. DETECT
// fills in both variables and then passes the same checks as an explicit request.
void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
  if (!graphdriver || !graphmode) {
    Fail(grError);
    return;
  }
  if (*graphdriver == DETECT) {
    *graphdriver = VGA;
    *graphmode = VGAHI;
  }
  if (*graphdriver != VGA) {
    *graphdriver = Fail(grInvalidDriver);
    return;
  }
  // The linked-in driver only knows the one mode the game draws in.
  if (*graphmode != VGAHI) {
    *graphdriver = Fail(grInvalidMode);
    return;
  }
  ScreenClear();
  bgi.initialised = true;
  BgiResetState();
  // The reset keeps the old result, so an error from before the start has to be cleared here.
  bgi.result = grOk;
}

void closegraph() {
  bgi.initialised = false;
  BgiResetState();
}

// Reading clears the result: a second call in a row gives grOk, so a caller that wants both to
// test the code and to print it must keep it in a variable.
int graphresult() {
  const int result = bgi.result;
  bgi.result = grOk;
  return result;
}

std::string grapherrormsg(int errorcode) {
  switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics are not started";
    case grNotDetected: return "No graphics adapter found";
    case grFileNotFound: return "Display driver not found";
    case grInvalidDriver: return "Display driver not usable";
    case grNoLoadMem: return "Not enough memory for the display driver";
    case grNoScanMem: return "Not enough memory to fill a shape";
    case grNoFloodMem: return "Not enough memory to flood an area";
    case grFontNotFound: return "Font not found";
    case grNoFontMem: return "Not enough memory for the font";
    case grInvalidMode: return "Graphics mode not offered by the display driver";
    case grError: return "Graphics operation failed";
    case grIOerror: return "Graphics input/output failure";
    case grInvalidFont: return "Font not usable";
    case grInvalidFontNum: return "No font of that number";
    default: return "Graphics failure " + std::to_string(errorcode);
  }
}

int getgraphmode() {
  if (!bgi.initialised) return Fail(grNoInitGraph);
  return VGAHI;
}

int getmaxx() { return MaxX; }
int getmaxy() { return MaxY; }
int getmaxcolor() { return MAXCOLORS; }

// --- Colours and styles ------------------------------------------------------------

void setcolor(int color) { bgi.color = color & MAXCOLORS; }
int getcolor() { return bgi.color; }

// Pixels of colour 0 are the background; choosing another background colour points
// palette entry 0 at it, as the adapter did.
void setbkcolor(int color) {
  // The mask keeps the index inside the default palette: with MAXCOLORS at 15, colour 17 becomes
  // 1.
  bgi.bkcolor = color & MAXCOLORS;
  ScreenSetPaletteRegister(0, ScreenDefaultPalette[bgi.bkcolor]);
}
int getbkcolor() { return bgi.bkcolor; }

void setfillstyle(int pattern, int color) {
  // Checked before either field is written, so a refused pattern leaves the old colour in place
  // too.
  if (pattern < EMPTY_FILL || pattern > USER_FILL) {
    Fail(grError);
    return;
  }
  bgi.fillPattern = pattern;
  bgi.fillColor = color & MAXCOLORS;
}

void getfillsettings(fillsettingstype* fillinfo) {
  if (fillinfo) *fillinfo = {bgi.fillPattern, bgi.fillColor};
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  if (thickness != NORM_WIDTH && thickness != THICK_WIDTH && thickness != 0) {
    Fail(grError);
    return;
  }
  bgi.lineStyle = linestyle;
  bgi.linePattern = upattern;
  // A thickness of 0 is accepted and stored as NORM_WIDTH, which is what getlinesettings then
  // reports.
  bgi.thickness = thickness == THICK_WIDTH ? THICK_WIDTH : NORM_WIDTH;
}

void getlinesettings(linesettingstype* lineinfo) {
  if (lineinfo) *lineinfo = {bgi.lineStyle, bgi.linePattern, bgi.thickness};
}

// --- Viewport and position ---------------------------------------------------------

void setviewport(int left, int top, int right, int bottom, int clip) {
  // Equal edges pass, giving a viewport one pixel wide or high.
  if (left < 0 || top < 0 || right > MaxX || bottom > MaxY || left > right || top > bottom) {
    Fail(grError);
    return;
  }
  bgi.view = {left, top, right, bottom, clip ? 1 : 0};
  // The position counts from the viewport's corner, so 0, 0 is its top left pixel wherever it
  // lies.
  bgi.cpX = 0;
  bgi.cpY = 0;
}

void getviewsettings(viewporttype* viewport) {
  if (viewport) *viewport = bgi.view;
}

void clearviewport() {
  // Taken from the viewport itself rather than BgiClip, so the clip flag makes no difference. The
  // right edge is inclusive and std::fill stops before its end, hence the + 1: edges 10 and 19
  // clear ten pixels a row.
  const ClipBox box{bgi.view.left, bgi.view.top, bgi.view.right, bgi.view.bottom};
  uint8_t* pixels = ScreenPixels();
  for (int y = box.top; y <= box.bottom; ++y)
    std::fill(pixels + y * ScreenWidth + box.left, pixels + y * ScreenWidth + box.right + 1, 0);
  bgi.cpX = 0;
  bgi.cpY = 0;
  ScreenChanged();
}

// Clears the whole screen whatever the viewport, which stays set; the position returns to the
// viewport's corner.
void cleardevice() {
  uint8_t* pixels = ScreenPixels();
  std::fill(pixels, pixels + ScreenWidth * ScreenHeight, 0);
  bgi.cpX = 0;
  bgi.cpY = 0;
  ScreenChanged();
}

// Stored unchecked, relative to the viewport. outtext starts here and, for left-justified
// horizontal text, moves x on by the text's width.
void moveto(int x, int y) {
  bgi.cpX = x;
  bgi.cpY = y;
}
int getx() { return bgi.cpX; }
int gety() { return bgi.cpY; }

// --- Palette -----------------------------------------------------------------------

palettetype* getdefaultpalette() {
  // Handed out fresh each time, so a caller that writes into it spoils nothing.
  static palettetype palette;
  // All callers share this one object, so a later call also overwrites what an earlier caller
  // changed through its pointer.
  palette.size = MAXCOLORS + 1;
  std::copy(std::begin(ScreenDefaultPalette), std::end(ScreenDefaultPalette), palette.colors);
  return &palette;
}

// Reads the registers as they stand now, with any changes made since the start, where
// getdefaultpalette gives the fixed table.
void getpalette(palettetype* palette) {
  if (!palette) return;
  palette->size = MAXCOLORS + 1;
  for (int i = 0; i <= MAXCOLORS; ++i)
    palette->colors[i] = static_cast<signed char>(ScreenPaletteRegister(i));
}

void setallpalette(const palettetype* palette) {
  if (!palette) return;
  // Caps the count at the registers there are; a size of 4 sets entries 0 to 3, and zero or less
  // sets none.
  const int n = std::min<int>(palette->size, MAXCOLORS + 1);
  // An entry of -1 keeps that register as it is.
  for (int i = 0; i < n; ++i)
    if (palette->colors[i] >= 0) ScreenSetPaletteRegister(i, palette->colors[i]);
}

void setpalette(int colornum, int color) {
  // An index out of range is refused, not masked as colours are elsewhere. Setting entry 0 here
  // changes the background on screen, while getbkcolor goes on reporting the colour last given to
  // setbkcolor.
  if (colornum < 0 || colornum > MAXCOLORS) {
    Fail(grError);
    return;
  }
  ScreenSetPaletteRegister(colornum, color);
}
