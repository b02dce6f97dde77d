// SPDX-License-Identifier: GPL-2.0-or-later
// A block of the screen kept aside to be put back later: under a dialog box, beside the
// question window, under a token, under the keypad arrow. Coordinates are the current
// viewport's, as the graphics library's getimage and putimage take them.
#pragma once

namespace base {

struct SavedArea {
  unsigned char* image = nullptr;   // the block as getimage keeps it; none without memory
  unsigned size = 0;                // bytes held at image
};

// Memory for a block the size of (left, top)-(right, bottom), taken once and kept for
// later blocks of that size or smaller. False when none can be had, or when the block is
// too large for imagesize to describe: the area then stays empty.
bool ReserveArea(SavedArea& area, int left, int top, int right, int bottom);
// Keeps the block (left, top)-(right, bottom), reserving memory first when needed. An
// area without memory keeps nothing, and putting it back does nothing: the screen is
// simply not restored. This is the one answer to memory running short.
void KeepArea(SavedArea& area, int left, int top, int right, int bottom);
// Puts the kept block back with its top left corner at (left, top), in copy mode.
void PutBackArea(const SavedArea& area, int left, int top);
// Gives the memory back; the area is empty again.
void ReleaseArea(SavedArea& area);

}   // namespace base
