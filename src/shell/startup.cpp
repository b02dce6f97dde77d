// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up in its fixed order, the keyboard-usage screen and the farewell.
#include "shell/startup.h"

#include "awards/awards.h"
#include "base/picture.h"
#include "base/pointer.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "sound/music.h"
#include "ui/dialogs.h"

namespace shell {

namespace {

void FailRegistration(const char* name) {
  ConsoleWriteLine(std::string(name) + ": " + grapherrormsg(graphresult()));
  Halt(1);
}

[[noreturn]] void Farewell() {
  base::Mouse.Reset();
  if (!base::ShowPicture("neon2.pic")) {
    ConsoleWriteLine("Can not load board, aborting ...");
    closegraph();
    Halt(1);
  }
  WaitClickOrKey();
  closegraph();
  if (sound::MusicEnabled) sound::StopSong();
  Halt(0);
}

}   // namespace

void StartGraphics() {
  // The display driver and the fonts are linked into the program; nothing is read
  // from disk. The first registration that fails stops the start-up.
  if (registerbgidriver(&EGAVGA_driver) < 0) FailRegistration("EGA/VGA");
  if (registerbgifont(&gothic_font) < 0) FailRegistration("Gothic");
  if (registerbgifont(&sansserif_font) < 0) FailRegistration("SansSerif");
  if (registerbgifont(&small_font) < 0) FailRegistration("Small");
  if (registerbgifont(&triplex_font) < 0) FailRegistration("Triplex");
  if (registerbgifont(&simplex_font) < 0) FailRegistration("Simplex");
  if (registerbgifont(&tscr_font) < 0) FailRegistration("Triple Script");
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  int result = graphresult();
  if (result != grOk) {
    ConsoleWriteLine("Graphics error: " + grapherrormsg(result));
    ConsoleWriteLine("Program aborted ...");
    Halt(1);
  }
}

void ShowKeyboardUsage() {
  setfillstyle(SOLID_FILL, LIGHTMAGENTA);
  bar(130, 60, 510, 460);
  setfillstyle(SOLID_FILL, WHITE);
  bar(140, 95, 500, 450);

  settextjustify(CENTER_TEXT, 1);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
  setcolor(RED);
  outtextxy(325, 110, "Keyboard Usage");
  setcolor(BLACK);
  outtextxy(320, 70, "Ovatium");

  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  settextjustify(LEFT_TEXT, 1);
  setcolor(BLACK);
  static const struct {
    int y;
    const char* text;
  } lines[] = {
      {140, "   No mouse was detected on your system"},
      {155, "so you must use the keyboard to emulate "},
      {170, "a mouse.   Please make sure your \"Num Lock\""},
      {185, "key is turned off. "},
      {200, "   To move the cursor you will use the "},
      {215, "arrow keys, normally on the numeric pad"},
      {230, "of your keyboard.  Movement is as follows:"},
      {255, "   4 (<-) moves the mouse left"},
      {270, "   6 (->) moves the mouse right"},
      {285, "   8 (up arrow) moves the mouse up"},
      {300, "   2 (down arrow) moves the mouse down"},
      {315, "   1,7,9,3 move the mouse diagonally"},
      {335, "   0 (Ins key) is the left button"},
      {350, "   . (Del key) is the right button"},
      {370, "   - decreases mouse movement"},
      {385, "   + increases mouse movement"},
  };
  for (const auto& l : lines) outtextxy(150, l.y, l.text);

  settextjustify(CENTER_TEXT, 1);
  setcolor(GREEN);
  outtextxy(320, 430, "Press a mouse buttom to continue ...");

  base::Mouse.Show();
  while (!base::Mouse.WasPressed(base::EitherButton)) {
  }
  base::Mouse.Hide();
}

namespace {

// Any key ends the wait, and is left unread. Without a mouse driver the keypad's
// buttons are keys themselves, and asking the emulation about a press would read and
// drop whatever other key came meanwhile; so it is asked only about presses it has
// already counted.
bool ClickOrKeyWaiting() {
  if (KeyPressed()) return true;
  if (base::Mouse.DriverPresent) return base::Mouse.WasPressed(base::EitherButton);
  return base::Mouse.LeftPresses > 0 || base::Mouse.RightPresses > 0;
}

}   // namespace

void WaitClickOrKey() {
  setcolor(RED);
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  outtextxy(320, 460, "Click mouse or hit any key to continue ...");
  base::Mouse.Show();
  while (!ClickOrKeyWaiting()) {
  }
  base::Mouse.Hide();
}

void RunProgram() {
  base::DetectDisplay();
  StartGraphics();
  base::Mouse.Setup();
  base::Mouse.Reset();
  // The driver's reset hides its pointer; the keypad arrow is our own drawing and
  // stays up. Taken off here, the music question is not drawn over it, so the saved
  // black background never comes back onto the dialog when the arrow first moves.
  if (!base::Mouse.DriverPresent) base::Mouse.Hide();
  sound::MusicOptIn(ui::YesNoDialog);
  if (base::Mouse.Setup()) base::Mouse.Show();
  base::Mouse.SetPosition(75, 375);
  base::Mouse.Hide();
  if (!base::Mouse.DriverPresent) ShowKeyboardUsage();
  base::ShowPicture("neon2.pic");
  awards::LoadAwardTables();
  ui::OkDialog(140, 365);
  MainMenu();
  Farewell();
}

}   // namespace shell
