// SPDX-License-Identifier: GPL-2.0-or-later
// One look of a button, raised or pressed, without the press's pause: the press
// operations are built on it, and tests look at the pressed look through it.
#pragma once
#include <cstdint>
#include <string>

namespace ui {

enum class ButtonKind { Button, LetterBox, SmallButton };

void DrawButtonLook(ButtonKind kind, int16_t x, int16_t y, const std::string& label, bool underline,
                    bool pressed);

}   // namespace ui
