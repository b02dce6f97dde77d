// SPDX-License-Identifier: GPL-2.0-or-later
// The join address as a QR code (platform-internal), made by libqrencode.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PartyQr {
  int size = 0;                   // modules a side, without the quiet zone
  std::vector<uint8_t> modules;   // size x size, row by row: 1 dark
  bool Dark(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && modules[y * size + x]; }
};

// False when the text cannot be encoded (far too long).
bool PartyMakeQr(const std::string& text, PartyQr& qr);
