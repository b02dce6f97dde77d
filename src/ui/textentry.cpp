// A one-line editor for graphics mode: characters drawn with the current stroked
// font as they are typed, an underscore as cursor, Backspace, Enter, and a beep
// for characters past the limit.
#include "ui/textentry.h"

#include "platform/bgi.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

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

}  // namespace

void WriteAt(int x, int y, const std::string& text, int background) {
  FillBehind(x, y, text, background);
  outtextxy(x, y, text);
}

void WriteText(const std::string& text, int background) {
  FillBehind(getx(), gety(), text, background);
  outtext(text);
}

void WriteChar(char character, int background) { WriteText(std::string(1, character), background); }

void EditLine(std::string& text, int x, int y, int background, uint16_t limit) {
  text.clear();
  uint16_t count = 0;
  if (limit == 0) return;
  moveto(x, y);
  WriteAt(getx(), gety(), Cursor, background);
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
    if (key == BackspaceKey) {
      if (count > 0) {
        const std::string last(1, text.back());
        const int w = textwidth(last);
        EraseAt(getx() - w, gety(), last + Cursor, background);
        moveto(getx() - w, gety());
        text.pop_back();
        count--;
      }
    } else if (count < limit) {
      EraseAt(getx(), gety(), Cursor, background);
      text.push_back(char(key));
      count++;
      WriteChar(char(key), background);
    } else {
      // The refusal is part of the editor, not a game effect: it sounds even with
      // the game's sound option off.
      Sound(220);
      Delay(200);
      NoSound();
    }
    if (count < limit) WriteAt(getx(), gety(), Cursor, background);
  }
}
