// SPDX-License-Identifier: GPL-2.0-or-later
// Bevelled push buttons in three sizes. A button is only pixels: the screen that
// draws one remembers where it is and calls the press operation for the one chosen.
#include "ui/buttons.h"
#include "ui/buttonlooks.h"

#include "platform/bgi.h"
#include "platform/clock.h"

namespace ui {

namespace {

// How one size of button is laid out; offsets from its top-left corner.
struct ButtonShape {
  int width, height;
  int fontSize;
  bool doubleLabel;         // the label drawn twice, one pixel apart, for bolder strokes
  int labelX, labelY;       // raised look
  int pressedX, pressedY;   // pressed look
  bool centredUnderscore;   // the letter box centres its underscore on the box
  int underscoreX, underscoreY;
};

constexpr ButtonShape Button60 = {60, 25, 5, true, 30, 4, 32, 5, false, 30, 5};
constexpr ButtonShape LetterBox = {30, 25, 5, true, 15, 4, 15, 4, true, 16, 5};
constexpr ButtonShape Small40 = {40, 18, 4, false, 20, 3, 20, 3, false, 20, 4};

// Only the exact label "Quit" gets the warning colour.
int FaceColour(const std::string& label) { return label == "Quit" ? LIGHTRED : LIGHTGRAY; }

// Text style, the filled face and its outline colour: the part both looks share.
void DrawFace(const ButtonShape& s, int x, int y, const std::string& label) {
  settextstyle(SMALL_FONT, HORIZ_DIR, s.fontSize);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, FaceColour(label));
  const int corners[8] = {x, y, x + s.width, y, x + s.width, y + s.height, x, y + s.height};
  fillpoly(4, corners);
}

void DrawLabel(const ButtonShape& s, int x, int y, const std::string& label) {
  outtextxy(x, y, label);
  if (s.doubleLabel) outtextxy(x + 1, y, label);
}

// The bevel, one pixel inside the outline: light top and left, dark bottom and right
// when raised; swapped when pressed.
void DrawBevel(const ButtonShape& s, int x, int y, int topLeft, int bottomRight) {
  const int right = x + s.width - 1, bottom = y + s.height - 1;
  setcolor(topLeft);
  line(x + 1, y + 1, right, y + 1);
  line(x + 1, y + 1, x + 1, bottom);
  setcolor(bottomRight);
  line(x + 1, bottom, right, bottom);
  line(right, y + 1, right, bottom);
}

void DrawRaised(const ButtonShape& s, int x, int y, const std::string& label, bool underline) {
  DrawFace(s, x, y, label);
  rectangle(x, y, x + s.width, y + s.height);
  DrawLabel(s, x + s.labelX, y + s.labelY, label);
  if (underline) {
    // With centred text, this puts the underscore's left end under the label's first letter.
    int ux = x + s.underscoreX;
    if (!s.centredUnderscore) ux = ux - textwidth(label) / 2 + textwidth("_") / 2;
    outtextxy(ux, y + s.underscoreY, "_");
  }
  DrawBevel(s, x, y, WHITE, DARKGRAY);
}

void DrawPressed(const ButtonShape& s, int x, int y, const std::string& label) {
  DrawFace(s, x, y, label);
  setcolor(DARKGRAY);
  rectangle(x, y, x + s.width, y + s.height);
  DrawLabel(s, x + s.pressedX, y + s.pressedY, label);
  DrawBevel(s, x, y, DARKGRAY, WHITE);
}

// The pressed look for a moment, then the raised look again. No input is read
// meanwhile: keys typed now stay in the keyboard buffer for the caller.
void Press(const ButtonShape& s, int x, int y, const std::string& label, bool underline) {
  DrawPressed(s, x, y, label);
  Delay(150);
  DrawRaised(s, x, y, label, underline);
}

const ButtonShape& ShapeOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::LetterBox: return LetterBox;
    case ButtonKind::SmallButton: return Small40;
    default: return Button60;
  }
}

}   // namespace

void DrawButtonLook(ButtonKind kind, int16_t x, int16_t y, const std::string& label, bool underline,
                    bool pressed) {
  const ButtonShape& s = ShapeOf(kind);
  if (pressed) {
    DrawPressed(s, x, y, label);
  } else {
    DrawRaised(s, x, y, label, underline);
  }
}

void DrawButton(int16_t x, int16_t y, const std::string& label, bool underline) {
  DrawRaised(Button60, x, y, label, underline);
}

void PressButton(int16_t x, int16_t y, const std::string& label, bool underline) {
  Press(Button60, x, y, label, underline);
}

void DrawLetterBox(int16_t x, int16_t y, const std::string& label, bool underline) {
  DrawRaised(LetterBox, x, y, label, underline);
}

void PressLetterBox(int16_t x, int16_t y, const std::string& label, bool underline) {
  Press(LetterBox, x, y, label, underline);
}

void DrawSmallButton(int16_t x, int16_t y, const std::string& label, bool underline) {
  DrawRaised(Small40, x, y, label, underline);
}

void PressSmallButton(int16_t x, int16_t y, const std::string& label, bool underline) {
  Press(Small40, x, y, label, underline);
}

}   // namespace ui
