// SPDX-License-Identifier: GPL-2.0-or-later
// The resident FM-music driver: an emulated OPL2 chip with a CMF event player,
// reached through a software interrupt between 80h and BFh like the real one.
#pragma once
#include <atomic>
#include <cstdint>

// What a driver call carries: BX the function, AX/CX/DX the values, and for the
// functions that take one, the address (status byte, instrument block, music block).
struct FmRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  const void* address = nullptr;
};

// The interrupt vectors 80h-BFh: the five bytes at offset 103h of the segment the
// vector points into (all zero for a free vector).
void ReadVectorSignature(uint8_t vector, uint8_t bytes[5]);
// Calls the program behind the vector. Functions: 1 status byte address
// (address = std::atomic<uint8_t>* or nullptr), 2 instruments (CX count, address),
// 4 clock rate (AX = 1193180 div ticks per second), 5 transpose (AX semitones),
// 6 play (address of the music block; AX = 0 playing), 7 stop (AX = 0 stopped),
// 8 reset (AX = 0).
void CallFmInterrupt(uint8_t vector, FmRegisters& regs);
