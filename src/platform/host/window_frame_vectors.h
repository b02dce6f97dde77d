// SPDX-License-Identifier: GPL-2.0-or-later
// The window frame's conversions in the vector instructions of x86 processors, chosen
// when the program runs: SSSE3's byte shuffle looks up sixteen colour indices at once in
// a byte of each of the palette's sixteen colours, and AVX2 and AVX-512 do two and four
// such lookups abreast.
// Where the build or the processor has neither (the web page, other processors),
// FrameVectorsHere says None and the frame converts without them.
#pragma once
#include <cstdint>
#include <vector>

// The vector instructions the conversion uses: None is the portable conversion every
// build has; Shuffles SSSE3's byte shuffle; Wide AVX2's registers of 256 bits; Widest
// AVX-512's of 512.
enum class FrameVectors : uint8_t { None, Shuffles, Wide, Widest };
// The most this processor and build have.
FrameVectors FrameVectorsHere();

// At a scale that is no whole number, the picture's columns in blocks of 16, each half of
// a block drawn from the 16 screen columns from its base: its columns' taps as places
// among those, first and second of each column, and the weights of their colours in the
// same order (256 - weight and weight; 255 and 1 for a column of one colour), 16 bytes a
// half. A half holds columns 0-3 and 8-11, the other 4-7 and 12-15, as the vector unit
// interleaves them, and both halves have one base; split (at a scale below about 1.07,
// where 12 columns' taps reach past 16 screen columns) a half holds eight columns in a
// row, from a base of its own.
struct FrameBlocks {
  std::vector<int16_t> base;            // two a block
  std::vector<uint8_t> taps, weights;   // 32 bytes a block
  bool split = false;
  uint8_t biased[3][16] = {};   // the palette's blue, green and red bytes less 128
};

// Screen pixels in[0] to in[n - 1] as colours of the palette (its byte planes) into out,
// each repeat times (1 or 2) across; takes whole groups of sixteen and returns how many
// it took, the rest being the caller's.
int ShufflePixels(FrameVectors vectors, const uint8_t planes[4][16], const uint8_t* in, int n, uint32_t* out,
                  int repeat);

// Blocks b0 to b1 of the picture's columns converted across from screen row in into row
// (each block's 16 columns at row + 16 * block).
void ConvertBlocks(FrameVectors vectors, const FrameBlocks& blocks, const uint8_t* in, int b0, int b1,
                   uint32_t* row);

// Two rows of n colours mixed into out, weight (1 to 255, of 256) on the second, rounded
// as the portable mix rounds; takes whole groups of four and returns how many it took.
int MixRowsVectors(FrameVectors vectors, uint32_t* out, const uint32_t* a, const uint32_t* b, int n,
                   int weight);
