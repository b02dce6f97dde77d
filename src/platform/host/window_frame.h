// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture of the screen (platform-internal; the web page keeps its canvas
// with it too, at scale 1): the 640x480 colour indices scaled into the window's own
// pixels, as large as fits with the aspect kept, and kept up to date by rectangles: of
// each run of screen rows that changed since the last frame only the columns from the
// first to the last changed one are converted, and the parts of the window they cover
// are all the window has to send.
// At a scale that is not a whole number the picture is blown up by the next whole
// number with hard edges and brought down smoothly, so pixels stay square and sharp
// without the uneven widths of a plain nearest-pixel scale. Such a picture is made a
// screen row at a time: each row needed is converted across once (the columns that blend
// two screen pixels worked out once per size), and the picture's rows are copies of one
// converted row or blends of two. A converted row is made of screen column x's parts:
// the run of the picture's columns whose taps start at x, which only the colours of x and
// of the one after it decide. Runs of one shape (their taps' weights) share a table of
// every pair of colours, made once per size and palette. Where the processor has vector
// instructions for it (window_frame_vectors.h), the colours are looked up sixteen at a
// time instead, and a converted row is made of blocks of sixteen columns, each drawn from
// sixteen screen columns by a shuffle and a multiply by the columns' weights.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/window_frame_vectors.h"
#include "platform/screen.h"

// Where the picture sits in a width x height window: as large as fits, aspect kept.
struct FramePlacement {
  double x, y, w, h;
};
FramePlacement PlaceFrame(int width, int height);

struct FrameRect {
  int x, y, w, h;
};

// How one pixel of the window along one axis samples the screen: a blend of two screen
// pixels, weight (of 256) on the second.
struct FrameTap {
  int16_t first, second;
  int16_t weight;
};

struct WindowFrame {
  // At most these (the tests ask for fewer to check each conversion); ResizeFrame lowers
  // it to what the processor has.
  FrameVectors vectors = FrameVectors::Widest;
  int width = 0, height = 0;                  // the window, in its pixels
  int left = 0, top = 0, w = 0, h = 0;        // the picture within the window
  int whole = 0;                              // the scale when it is a whole number, else 0
  std::vector<FrameTap> across, down;         // a tap for each column and row of the picture
  std::vector<int> firstRow, lastRow;         // the picture's rows each screen row reaches
  std::vector<int> firstColumn, lastColumn;   // and its columns each screen column reaches
  std::vector<uint32_t> rows[2];              // screen rows converted across, for a fraction
  // A screen column's run: its first column in the picture, where its table starts in
  // runColours, and 1 if a column after it exists (the second colour of its pairs).
  struct Run {
    int32_t start, table, next;
  };
  std::vector<Run> runs;              // for each screen column; none: too many shapes
  int runCopy = 0;                    // columns copied a run: 2, 4 or 8, the longest run or more
  std::vector<int16_t> runWeights;    // each shape's weights, RunLength a shape
  std::vector<uint32_t> runColours;   // each shape's runs for all 256 pairs of colours; at scale 1
                                      // and 2, the window's pixels of each pair of screen pixels
  // With vectors, at a scale that is no whole number, its columns' blocks (none below a
  // scale of about 0.5, and without vectors: its runs instead); at a whole scale, each
  // colour's blue, green, red and top bytes.
  FrameBlocks blocks;
  uint8_t planes[4][16] = {};
  uint32_t tablesPalette[16] = {};   // the palette the tables above were made in
  bool tablesMade = false;
  uint8_t shown[ScreenWidth * ScreenHeight] = {};   // the screen as the frame shows it
  uint32_t palette[16] = {};
  bool drawn = false;   // false: nothing is shown yet
};

// The longest run of one screen column that a table holds (scales up to 7), and the most
// shapes a size may have before its rows are converted column by column instead.
constexpr int RunLength = 8;
constexpr int RunShapes = 16;

// A window of a new size: the next update draws everything.
void ResizeFrame(WindowFrame& frame, int width, int height);

// Brings the window's pixels (0x00RRGGBB, pitch pixels a row, as the last update left
// them) up to date with the screen in the given palette; with everything set (or a new
// palette, or a new size) the whole window is drawn again, borders included. The parts
// of the window that changed are left in changed, none when it already showed the screen.
void UpdateFrame(WindowFrame& frame, const uint8_t* screen, const uint32_t palette[16], bool everything,
                 uint32_t* pixels, int pitch, std::vector<FrameRect>& changed);
