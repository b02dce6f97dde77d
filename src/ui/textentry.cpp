// SPDX-License-Identifier: GPL-2.0-or-later
// A one-line editor for graphics mode: characters drawn with the current stroked
// font as they are typed, an underscore as cursor, Backspace, Enter, and a beep
// for characters past the limit.
#include "ui/textentry.h"

#include "platform/bgi.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace ui {

namespace {

constexpr uint8_t EnterKey = 13;
constexpr uint8_t BackspaceKey = 8;
const std::string Cursor = "_";

// A box in the background colour behind the text, as big as the text says it is.
void FillBehind(int x, int y, const std::string& text, int background) {
  fillsettingstype saved;
  getfillsettings(&saved);
  setfillstyle(SOLID_FILL, background);
  bar(x, y, x + textwidth(text), y + textheight(text));
  setfillstyle(saved.pattern, saved.color);
}

// Paints the text in the background colour, which wipes it out.
void EraseAt(int x, int y, const std::string& text, int background) {
  const int colour = getcolor();
  setcolor(background);
  WriteAt(x, y, text, background);
  setcolor(colour);
}

}   // namespace

void WriteAt(int x, int y, const std::string& text, int background) {
  FillBehind(x, y, text, background);
  outtextxy(x, y, text);
}

void WriteText(const std::string& text, int background) {
  FillBehind(getx(), gety(), text, background);
  outtext(text);
}

void WriteChar(char character, int background) { WriteText(std::string(1, character), background); }

namespace {

// What of the line is on screen: from where, and from which character of the text.
struct LineView {
  int start;
  size_t first;
  bool operator==(const LineView&) const = default;
};

// The line (the text, and the cursor when it shows) starts at x while it fits before
// right; past that it ends at right, and what would then pass left is not shown.
LineView Place(const std::string& text, bool cursor, int x, int left, int right) {
  const int tail = cursor ? textwidth(Cursor) : 0;
  LineView view{x, 0};
  int width = textwidth(text) + tail;
  if (right == INT_MAX || x + width <= right) return view;
  while (view.first < text.size() && right - width < left)
    width -= textwidth(std::string(1, text[view.first++]));
  view.start = right - width;
  return view;
}

}   // namespace

void EditLine(std::string& text, int x, int y, int background, uint16_t limit, int left, int right) {
  text.clear();
  if (limit == 0) return;
  moveto(x, y);
  WriteAt(getx(), gety(), Cursor, background);
  LineView view{x, 0};
  for (;;) {
    const uint8_t key = ReadKey();
    if (key == EnterKey) {
      EraseAt(getx(), gety(), Cursor, background);
      return;
    }
    if (key == 0) {
      // Arrows, function keys and the like have no character: they would only put
      // an invisible byte into a name, so the editor drops them with their scan code.
      ReadKey();
      continue;
    }
    if (key != BackspaceKey && text.size() == limit) {
      // The refusal is part of the editor, not a game effect: it sounds even with
      // the game's sound option off.
      Sound(220);
      Delay(200);
      NoSound();
      continue;
    }
    if (key == BackspaceKey && text.empty()) continue;

    std::string edited = text;
    if (key == BackspaceKey) edited.pop_back();
    else edited.push_back(char(key));
    const LineView moved = Place(edited, edited.size() < limit, x, left, right);
    if (view == LineView{x, 0} && moved == view) {
      // The line stays where it began: only its end changes.
      if (key == BackspaceKey) {
        const std::string last(1, text.back());
        const int w = textwidth(last);
        EraseAt(getx() - w, gety(), last + Cursor, background);
        moveto(getx() - w, gety());
      } else {
        EraseAt(getx(), gety(), Cursor, background);
        WriteChar(char(key), background);
      }
    } else {
      // The line moves within its field: off with the old one, on with the new.
      EraseAt(view.start, y, text.substr(view.first) + (text.size() < limit ? Cursor : ""), background);
      const std::string shown = edited.substr(moved.first);
      WriteAt(moved.start, y, shown, background);
      moveto(moved.start + textwidth(shown), y);
    }
    text = edited;
    view = moved;
    if (text.size() < limit) WriteAt(getx(), gety(), Cursor, background);
  }
}

}   // namespace ui
