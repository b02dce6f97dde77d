// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics library the program draws with, under its classic names.
// Everything draws into the emulated VGA screen (screen.h).
#pragma once
#include <cstdint>
#include <string>

// Drivers, modes, results.
constexpr int DETECT = 0;
constexpr int VGA = 9;
constexpr int VGAHI = 2;
enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};

// Fonts by number.
constexpr int DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4,
              SIMPLEX_FONT = 6, TRIPLEX_SCR_FONT = 7;
constexpr int HORIZ_DIR = 0, VERT_DIR = 1;
constexpr int USER_CHAR_SIZE = 0;
constexpr int LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2;
constexpr int BOTTOM_TEXT = 0, TOP_TEXT = 2;

// Fill patterns and line styles.
constexpr int EMPTY_FILL = 0, SOLID_FILL = 1, CLOSE_DOT_FILL = 11, USER_FILL = 12;
constexpr int SOLID_LINE = 0;
constexpr int NORM_WIDTH = 1, THICK_WIDTH = 3;
constexpr int COPY_PUT = 0;

// Colours.
enum COLORS {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};
constexpr int MAXCOLORS = 15;

struct viewporttype {
  int left, top, right, bottom, clip;
};
struct fillsettingstype {
  int pattern, color;
};
struct linesettingstype {
  int linestyle;
  unsigned upattern;
  int thickness;
};
struct textsettingstype {
  int font, direction, charsize, horiz, vert;
};
struct palettetype {
  unsigned char size;
  signed char colors[MAXCOLORS + 1];
};

// The built-in display driver and stroked fonts, linked into the program.
struct BgiDriver;
struct BgiFont;
extern const BgiDriver EGAVGA_driver;
extern const BgiFont triplex_font, small_font, sansserif_font, gothic_font, simplex_font, tscr_font;

// Lifetime.
int registerbgidriver(const BgiDriver* driver);   // driver number, or a negative result
int registerbgifont(const BgiFont* font);         // font number, or a negative result
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
int graphresult();   // the last result, then grOk again
std::string grapherrormsg(int errorcode);
int getgraphmode();
int getmaxx();
int getmaxy();
int getmaxcolor();

// State.
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();
void setfillstyle(int pattern, int color);
void getfillsettings(fillsettingstype* fillinfo);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(linesettingstype* lineinfo);
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* viewport);
void clearviewport();
void cleardevice();
void moveto(int x, int y);
int getx();
int gety();

// Text.
void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextjustify(int horiz, int vert);
void gettextsettings(textsettingstype* texttypeinfo);
void outtext(const std::string& text);
void outtextxy(int x, int y, const std::string& text);
int textwidth(const std::string& text);
int textheight(const std::string& text);

// Shapes.
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void fillpoly(int numpoints, const int* polypoints);
void circle(int x, int y, int radius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void fillellipse(int x, int y, int xradius, int yradius);

// Images: a saved block starts with its width and height; imagesize fits 16 bits
// (0xFFFF when the block would not).
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Palette.
palettetype* getdefaultpalette();
void getpalette(palettetype* palette);
void setallpalette(const palettetype* palette);
void setpalette(int colornum, int color);
