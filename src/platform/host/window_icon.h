// SPDX-License-Identifier: GPL-2.0-or-later
// The window's icon (platform-internal): WindowIconSize pixels square, four bytes a pixel
// in the order red, green, blue, alpha, drawn by the build's icon program (tools/icon).
#pragma once

extern const int WindowIconSize;
extern const unsigned char WindowIconPixels[];
