// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu: its picture, four large buttons and where each leads.
#include <string>

#include "awards/awards.h"
#include "awards/browsers.h"
#include "base/picture.h"
#include "base/pointer.h"
#include "game/boardgame.h"
#include "platform/bgi.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/game_events.h"
#include "shell/startup.h"
#include "sound/music.h"

namespace shell {

namespace {

int16_t MenuX, MenuY;   // where the last click or key was
bool QuitChosen;

constexpr int16_t ButtonWidth = 120, ButtonHeight = 25, ButtonTop = 452;

struct MenuButton {
  int16_t x;
  const char* caption;
  int16_t hitLeft, hitRight;
};
const MenuButton Buttons[] = {
    {50, "Board Game", 50, 180},
    {190, "Kudora", 181, 320},
    {330, "MTV", 321, 460},
    {470, "Quit", 461, 590},
};

void DrawLook(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption, bool pressed) {
  int right = x + width, bottom = y + height;
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  settextjustify(CENTER_TEXT, 1);
  int edge = pressed ? DARKGRAY : BLACK;
  setcolor(edge);
  setfillstyle(SOLID_FILL, caption == "Quit" ? LIGHTRED : LIGHTGRAY);
  const int corners[] = {x, y, right, y, right, bottom, x, bottom};
  fillpoly(4, corners);
  rectangle(x, y, right, bottom);
  int textX = x + width / 2 + (pressed ? 2 : 0), textY = y + height / 2 - 2;
  outtextxy(textX, textY, caption);
  outtextxy(textX + 1, textY, caption);
  setcolor(pressed ? DARKGRAY : WHITE);
  line(x + 1, y + 1, right - 1, y + 1);
  line(x + 1, y + 1, x + 1, bottom - 1);
  setcolor(pressed ? WHITE : DARKGRAY);
  line(x + 1, bottom - 1, right - 1, bottom - 1);
  line(right - 1, y + 1, right - 1, bottom - 1);
}

// The menu picture is the first file the program opens after the award lists, so an
// award list that could not be opened shows here. Saying which one is missing spares
// the player a hunt for a picture that is there.
[[noreturn]] void MenuPictureFailed() {
  std::string missing = awards::MissingAwardList();
  if (!missing.empty()) ConsoleWriteLine("Can not open the award list " + missing);
  ConsoleWriteLine("Can not load board, aborting ...");
  closegraph();
  Halt(1);
}

}   // namespace

void DrawMenuButton(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption) {
  DrawLook(x, y, width, height, caption, false);
}

void PressMenuButton(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption) {
  DrawLook(x, y, width, height, caption, true);
  Delay(150);
  DrawMenuButton(x, y, width, height, caption);
}

bool DrawMainMenu() {
  setviewport(0, 0, 639, 479, 1);
  if (!base::ShowPicture("kudo4.pic")) return false;
  // The picture leaves the rightmost eight columns alone.
  setfillstyle(SOLID_FILL, BLACK);
  bar(632, 0, 639, 479);
  for (const auto& b : Buttons) DrawMenuButton(b.x, ButtonTop, ButtonWidth, ButtonHeight, b.caption);
  return true;
}

void MainMenu() {
  do {
    QuitChosen = false;
    if (!DrawMainMenu()) MenuPictureFailed();
    if (sound::MusicEnabled) sound::StartSong(1);

    GameWaitBegins(GameWait::MainMenu);
    base::Mouse.Show();
    do {
      base::Mouse.WaitInput(base::LeftButton);
      base::Mouse.GetPosition(MenuX, MenuY);
    } while (!base::PointerDevice::InRect(50, 450, 590, 480, MenuX, MenuY));
    base::Mouse.Hide();
    GameWaitEnds();
    if (sound::MusicEnabled) sound::StopSong();

    for (int i = 0; i < 4; i++) {
      const MenuButton& b = Buttons[i];
      if (!base::PointerDevice::InRect(b.hitLeft, 450, b.hitRight, 480, MenuX, MenuY)) continue;
      PressMenuButton(b.x, ButtonTop, ButtonWidth, ButtonHeight, b.caption);
      switch (i) {
        case 0: game::PlayBoardGame(); break;
        case 1: awards::MusicBrowser(); break;
        case 2: awards::VideoBrowser(); break;
        default: QuitChosen = true; break;
      }
      break;
    }
  } while (!QuitChosen);
}

}   // namespace shell
