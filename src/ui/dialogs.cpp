// SPDX-License-Identifier: GPL-2.0-or-later
// Small modal dialog boxes: a white box with a thick coloured outline and a title
// bar. Each saves the screen under its box and puts it back before it returns.
#include "ui/dialogs.h"

#include "base/pointer.h"
#include "base/savedarea.h"
#include "platform/bgi.h"
#include "platform/game_events.h"
#include "sound/effects.h"
#include "ui/buttons.h"
#include "ui/textentry.h"

namespace ui {

namespace {

const std::string Caption = "Ovatium";
constexpr int BoxWidth = 360;
constexpr int NamedPlayers = 4;   // the name box has a caption for players 1 to 4

// The screen under a box, with the one-pixel margin the thick outline reaches into.
struct SavedScreen {
  int left = 0, top = 0;
  base::SavedArea area;
};

SavedScreen SaveUnder(int x, int y, int height) {
  SavedScreen saved;
  saved.left = x - 1;
  saved.top = y - 1;
  base::KeepArea(saved.area, x - 1, y - 1, x + BoxWidth + 1, y + height + 1);
  return saved;
}

void Restore(SavedScreen& saved) {
  base::PutBackArea(saved.area, saved.left, saved.top);
  base::ReleaseArea(saved.area);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void DrawCentred(int x, int y, const std::string& text, int colour, int size) {
  setcolor(colour);
  settextstyle(SMALL_FONT, HORIZ_DIR, size);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(x, y, text);
}

void DrawCaption(int x, int y) { DrawCentred(x + BoxWidth / 2, y, Caption, WHITE, 6); }

// Drawn twice, a pixel apart, for bolder strokes.
void DrawMessage(int x, int y, const std::string& message) {
  DrawCentred(x + BoxWidth / 2, y + 30, message, BLACK, 6);
  outtextxy(x + BoxWidth / 2 + 1, y + 30, message);
}

// The longest titles in the award lists are wider than the verdict box: such a line is
// drawn narrower, just enough to keep it off the frame, at its full height.
constexpr int VerdictWidth = BoxWidth - 10;

// Thickened downwards: a second copy one pixel lower.
void DrawVerdictLine(int y, const std::string& line) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  const int width = textwidth(line);
  if (width > VerdictWidth) {
    // Size 6 is five thirds of the font's own size; only the width across is cut.
    int across = 5 * VerdictWidth;
    setusercharsize(across, 3 * width, 5, 3);
    while (textwidth(line) > VerdictWidth && across > 1) setusercharsize(--across, 3 * width, 5, 3);
  }
  outtextxy(230, y, line);
  outtextxy(230, y + 1, line);
}

bool Inside(int x1, int y1, int x2, int y2, int x, int y) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }

// One event of a dialog's wait: a click or a key, with the pointer where it rests.
struct DialogEvent {
  int16_t code;
  int x, y;
};

DialogEvent NextEvent(bool inViewport) {
  DialogEvent event;
  event.code = base::Mouse.WaitInput(base::LeftButton);
  int16_t px = 0, py = 0;
  base::Mouse.GetPosition(px, py);
  event.x = px;
  event.y = py;
  if (inViewport) {
    // The pointer speaks screen pixels; the box was drawn in the viewport's.
    viewporttype view;
    getviewsettings(&view);
    event.x -= view.left;
    event.y -= view.top;
  }
  return event;
}

bool IsKey(int16_t code, char lower) { return code == lower || code == lower - 'a' + 'A'; }

}   // namespace

void DrawDialogFrame(int16_t x, int16_t y, int16_t height, int colour) {
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setcolor(colour);
  setfillstyle(SOLID_FILL, WHITE);
  const int corners[8] = {x, y, x + BoxWidth, y, x + BoxWidth, y + height, x, y + height};
  fillpoly(4, corners);
  setfillstyle(SOLID_FILL, colour);
  bar(x, y, x + BoxWidth, y + 20);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
}

bool YesNoDialog(int16_t x, int16_t y, const std::string& message) {
  SavedScreen saved = SaveUnder(x, y, 100);
  DrawDialogFrame(x, y, 100, LIGHTBLUE);
  DrawMessage(x, y, message);
  DrawButton(x + 50, y + 65, "Yes", true);
  DrawButton(x + 255, y + 65, "No", true);
  DrawCaption(x, y);

  // The areas reach 15 pixels above the buttons; any key acts as a click where the
  // pointer rests, except the shortcut letters, which answer wherever it is.
  DialogEvent event;
  bool inYes = false, inNo = false;
  GameWaitBegins(GameWait::YesNo, 0, message);
  base::Mouse.Show();
  do {
    event = NextEvent(true);
    inYes = Inside(x + 50, y + 50, x + 110, y + 90, event.x, event.y);
    inNo = Inside(x + 255, y + 50, x + 315, y + 90, event.x, event.y);
  } while (!inYes && !inNo && !IsKey(event.code, 'y') && !IsKey(event.code, 'n'));
  base::Mouse.Hide();
  GameWaitEnds();

  bool yes;
  if (IsKey(event.code, 'y')) {
    yes = true;
  } else if (IsKey(event.code, 'n')) {
    yes = false;
  } else {
    yes = inYes;
  }
  if (yes) {
    PressButton(x + 50, y + 65, "Yes", true);
  } else {
    PressButton(x + 255, y + 65, "No", true);
  }
  Restore(saved);
  return yes;
}

void OkDialog(int16_t x, int16_t y) {
  SavedScreen saved = SaveUnder(x, y, 100);
  DrawDialogFrame(x, y, 100, LIGHTBLUE);
  DrawMessage(x, y, "Click the OK button to continue");
  DrawButton(x + 150, y + 65, "OK", true);
  DrawCaption(x, y);

  DialogEvent event;
  base::Mouse.Show();
  do {
    event = NextEvent(true);
  } while (!Inside(x + 150, y + 50, x + 210, y + 90, event.x, event.y) && !IsKey(event.code, 'o'));
  base::Mouse.Hide();
  Restore(saved);
}

void AnswerDialog(bool right, const std::string& line1, const std::string& line2, bool speakerEffects) {
  constexpr int x = 50, y = 190;
  SavedScreen saved = SaveUnder(x, y, 130);
  DrawDialogFrame(x, y, 130, right ? GREEN : RED);
  DrawCaption(x, y);
  setcolor(BLACK);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  if (line2.empty()) {
    DrawVerdictLine(235, line1);
  } else {
    DrawVerdictLine(220, line1);
    DrawVerdictLine(250, line2);
  }
  DrawButton(200, 285, "OK", true);
  // The verdict's tune plays out before the player can click it away.
  if (speakerEffects) {
    if (right) {
      sound::CorrectChime();
    } else {
      sound::WrongBuzz();
    }
  }

  DialogEvent event;
  GameWaitBegins(GameWait::Verdict, right ? 1 : 0, line1, line2);
  base::Mouse.Show();
  do {
    event = NextEvent(true);
  } while (!Inside(200, 285, 260, 310, event.x, event.y) && !IsKey(event.code, 'o'));
  base::Mouse.Hide();
  GameWaitEnds();
  PressButton(200, 285, "OK", true);
  Restore(saved);
}

int16_t PlayerCountDialog(int16_t x, int16_t y, const std::string& message) {
  SavedScreen saved = SaveUnder(x, y, 100);
  DrawDialogFrame(x, y, 100, LIGHTBLUE);
  DrawMessage(x, y, message);
  for (int n = 1; n <= 4; n++) DrawButton(x + 24 + 84 * (n - 1), y + 65, std::string(1, char('0' + n)), true);
  DrawCaption(x, y);

  // Only the digits or a click in the button row count; the row is split midway
  // between neighbouring buttons. Called on the whole screen, so the pointer's
  // pixels are the box's.
  int16_t number = 0;
  GameWaitBegins(GameWait::PlayerCount, 0, message);
  base::Mouse.Show();
  while (number == 0) {
    const DialogEvent event = NextEvent(false);
    if (event.code >= '1' && event.code <= '4') {
      number = int16_t(event.code - '0');
    } else if (event.code == -1 && Inside(x + 24, y + 65, x + 340, y + 90, event.x, event.y)) {
      const int u = event.x - x;
      number = u <= 96 ? 1 : u <= 180 ? 2 : u <= 264 ? 3 : 4;
    }
  }
  base::Mouse.Hide();
  GameWaitEnds();
  PressButton(x + 24 + 84 * (number - 1), y + 65, std::string(1, char('0' + number)), true);
  Restore(saved);

  // Left on screen on purpose: the next screen takes a while to appear and paints over it.
  DrawDialogFrame(x, y, 100, BLUE);
  DrawCentred(x + BoxWidth / 2, y + 40, "One moment please ...", BLACK, 6);
  outtextxy(x + BoxWidth / 2 + 1, y + 40, "One moment please ...");
  DrawCaption(x, y);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  return number;
}

void TextPromptDialog(int16_t x, int16_t y, const std::string& message, std::string& text) {
  SavedScreen saved = SaveUnder(x, y, 100);
  DrawDialogFrame(x, y, 100, BLUE);
  DrawCaption(x, y);
  DrawCentred(x + BoxWidth / 2, y + 85, "Type up to 30 characters and hit enter to continue", GREEN, 4);
  DrawCentred(x + BoxWidth / 2, y + 25, message, BLACK, 5);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  // Thirty wide letters are wider than the box: past its right side the line moves
  // left over the white face, so that all of it stays in the box and is put back.
  GameWaitBegins(GameWait::TextPrompt, 0, message);
  EditLine(text, x + 130, y + 55, WHITE, 30, x + 10, x + BoxWidth - 10);
  GameWaitEnds();
  Restore(saved);
}

bool PlayerNameDialog(int n, std::string& name) {
  constexpr int x = 50, y = 90;
  SavedScreen saved = SaveUnder(x, y, 100);
  DrawDialogFrame(x, y, 100, BLUE);
  const bool named = n >= 1 && n <= NamedPlayers;
  if (named) {
    DrawCentred(230, 90, "Player " + std::to_string(n), WHITE, 6);
    DrawCentred(230, 175, "Type up to 12 letters and hit enter to continue", GREEN, 4);
    DrawCentred(230, 115, "Enter Player's name", BLACK, 6);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    name.clear();
    GameWaitBegins(GameWait::TextPrompt, n, "Enter Player's name");
    EditLine(name, 180, 145, WHITE, 12);
    GameWaitEnds();
  }
  Restore(saved);
  return named;
}

}   // namespace ui
