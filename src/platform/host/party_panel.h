// SPDX-License-Identifier: GPL-2.0-or-later
// The party's panel beside the picture in the window (platform-internal): the join
// address as a QR code and as text, the room code, and the four seats with their names
// and whether a phone is on each. It takes the right of the window; the picture keeps its
// own pixels at the left. In a window the panel widens it; in full screen it takes the
// side bars beside the 4:3 picture.
#pragma once
#include <cstdint>

// The panel's width in a window of width x height: 0 without party mode.
int PartyPanelWidth(int width, int height);
// What the panel adds to a window at this scale when it opens.
int PartyPanelExtraWidth(int scale);
// Whether what the panel shows has changed since it was last drawn.
bool PartyPanelDue();
// Draws the panel into width x height pixels (0x00RRGGBB), pitch pixels a row.
void PartyPanelDraw(uint32_t* pixels, int pitch, int width, int height);
