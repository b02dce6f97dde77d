// SPDX-License-Identifier: GPL-2.0-or-later
// The pieces every picture of the award night is made of: dithered light and shade,
// stage props, stars and lettering. All of it draws with the game's graphics library
// into the emulated screen, on the whole screen as viewport.
#pragma once
#include <string>

// Ordered dithering on a 4x4 matrix counted on the screen, so that neighbouring areas
// line up. Level 0-16 is how many of the 16 pixels of a cell take the foreground; level 2
// is the library's close-dot pattern, level 8 a checkerboard. Every level repeats every
// four pixels across, so a dithered row run-length encodes as well as a plain one.
bool DitherBit(int x, int y, int level);

// A filled rectangle in bg with fg on the pixels of the level.
void DitherBar(int left, int top, int right, int bottom, int fg, int bg, int level);
// Puts fg on the level's pixels of a row span and leaves the others: light laid over art.
void DotSpan(int y, int x0, int x1, int fg, int level);
// Top-to-bottom blend through the given colours, in dithered bands.
void VerticalGradient(int left, int top, int right, int bottom, const int* colours, int count);
// A spotlight beam: light dots over the triangle from the lamp down to a span of a row.
void Beam(int lampX, int lampY, int footLeft, int footRight, int footY, int colour, int level);
// A pool of light on the floor: dots over an ellipse.
void LightPool(int cx, int cy, int rx, int ry, int colour, int level);

// Stars: a dot, or a four-pointed sparkle with a white heart.
void Sparkle(int x, int y, int size, int colour);
// Scattered stars in a rectangle; the same seed gives the same sky.
void StarField(int left, int top, int right, int bottom, int count, unsigned seed);

// Stage props.
void Record(int cx, int cy, int radius, int labelColour);
void Trophy(int cx, int baseY, int height);   // a golden gramophone on a plinth
void Note(int x, int y, int colour);          // an eighth note, head at (x, y)
void SpotLamp(int x, int y, bool facingRight);
// A tied-back stage curtain from the screen's side (outer) to the stage (inner).
void Curtain(int outer, int inner, int top, int bottom, int tieY);
void Valance(int left, int right, int top, int depth);
void StageFloor(int left, int right, int top, int bottom);
void Footlights(int left, int right, int y);

// Lettering in the stroked fonts. font, size as settextstyle; size 0 takes the user
// factors mx/dx, my/dy. Justification centre/top.
struct Lettering {
  int font, size, mx, dx, my, dy;
};
void SetLettering(const Lettering& style);
// The text in colour with a shadow in shadowColour offset by (1..depth, 1..depth).
void ShadowText(int x, int y, const std::string& text, const Lettering& style, int colour, int shadowColour,
                int depth);
// A neon tube: a dotted halo and a wide glow in outer, a narrower glow in inner and a
// bright core, each layer the strokes drawn again at every offset within its radius.
void NeonText(int x, int y, const std::string& text, const Lettering& style, int outer, int inner, int core);
// A neon tube bent into a rectangle, in the same layers.
void NeonFrame(int left, int top, int right, int bottom, int outer, int inner, int core);
