// SPDX-License-Identifier: GPL-2.0-or-later
// The stroked fonts as compiled tables, made at build time from the Hershey outlines
// by tools/fontgen. Coordinates are the outlines' own units: x right, y down, the
// glyph's left and right edges give its advance.
#pragma once
#include <cstdint>

constexpr int StrokeFirstChar = 32;    // the tables hold the printable characters
constexpr int StrokeGlyphCount = 95;   // 32 (space) to 126 (tilde)
constexpr int8_t StrokePenUp = -128;   // an (x, y) pair of these lifts the pen

struct StrokeGlyph {
  uint32_t first;   // index of its first (x, y) pair in the face's points
  uint16_t count;   // number of pairs
  int8_t left, right;
};

struct StrokeFace {
  const char* name;            // the Hershey face it came from
  const StrokeGlyph* glyphs;   // StrokeGlyphCount entries
  const int8_t* points;        // x, y, x, y, ...
  int8_t capTop;               // top of the capitals ("H")
  int8_t baseline;             // bottom of the capitals
  int8_t top;                  // highest point of any glyph
  int8_t bottom;               // lowest point of any glyph (descenders, "_")
};

// In font-number order: Triplex, Small, SansSerif, Gothic, Simplex, Triplex Script.
constexpr int StrokeFaceCount = 6;
extern const StrokeFace StrokeFaces[StrokeFaceCount];
