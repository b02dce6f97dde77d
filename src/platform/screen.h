// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated VGA: 640x480 in 16 colours, its plane registers and its palette.
// Drawing code sees colour indices; only the host turns them into RGB.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int PlaneBytesPerRow = ScreenWidth / 8;   // 80

// The screen as colour indices 0-15, row after row. Whoever writes here calls
// ScreenChanged() so that the host knows to present it.
uint8_t* ScreenPixels();
void ScreenChanged();
uint32_t ScreenChangeCount();   // rises with every change; the host compares it
void ScreenClear();             // all pixels 0, registers and palette as after power-up

// I/O ports of the sequencer (3C4h index, 3C5h data) and the graphics controller
// (3CEh index, 3CFh data). Only the map mask (sequencer 2) and the bit mask
// (graphics controller 8) do anything; other indices are stored and ignored.
void PortOut(uint16_t port, uint8_t value);
uint8_t PortIn(uint16_t port);

// A CPU write of n bytes into video memory at segment A000h, offset: each byte goes to
// the planes the map mask enables, and only the bits the bit mask selects change.
// Bytes that would fall past the end of a plane are dropped.
void VgaMemoryWrite(uint32_t offset, const uint8_t* bytes, size_t n);
// The same for up to four planes at once: plane p gets planes[p][0..n) where the map mask
// enables it (and may be null where it does not). The screen ends as after one
// VgaMemoryWrite a plane with only that plane enabled, but is passed over once.
void VgaMemoryWritePlanes(uint32_t offset, const uint8_t* const planes[4], size_t n);

// The video BIOS stand-ins used to detect the adapter.
uint8_t BiosDataByte(uint16_t offset);                          // segment 0040h
void VideoBiosCall(uint16_t& ax, uint16_t& bx, uint16_t& cx);   // interrupt 10h

// The 16 palette registers hold EGA colour codes 0-63 (rgbRGB bits). The BIOS loads these
// at mode set: 0-5 as they are, brown is 20, and the bright colours are 56-63.
constexpr uint8_t ScreenDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
void ScreenSetPaletteRegister(int index, int egaColour);
int ScreenPaletteRegister(int index);
// The RGB that palette register index shows now (for presentation and snapshots).
void ScreenPaletteRGB(int index, uint8_t& r, uint8_t& g, uint8_t& b);
