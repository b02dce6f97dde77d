// SPDX-License-Identifier: GPL-2.0-or-later
// The game played from the sofa: the whole program in a window (SDL's dummy video, no
// display needed) with SDL's virtual game controller plugged in once it runs. The
// controller steers the pointer with its left stick, clicks "OK" on the welcome notice
// with A, opens the Kudora browser from the menu, leaves it, quits, and ends the farewell
// screen with B. The controller acts on what the screen shows, never on a clock, so a
// slow machine only makes the run longer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/scratch.h"

namespace shell {

namespace {

// A screen, told by spots of flat colour (palette indices) only it has there.
struct Spot {
  int x, y;
  uint8_t colour;
};
struct Step {
  const char* screen;
  Spot look[2];
  int targetX, targetY;   // where the pointer goes, then the button is pressed
  int button;             // SDL's controller button
};

const Step Steps[] = {
    {"the welcome notice", {{160, 400, 15}, {480, 400, 15}}, 320, 441, SDL_CONTROLLER_BUTTON_A},
    {"the main menu", {{60, 458, 7}, {480, 458, 12}}, 250, 465, SDL_CONTROLLER_BUTTON_A},
    {"the Kudora browser", {{0, 240, 13}, {520, 450, 12}}, 540, 460, SDL_CONTROLLER_BUTTON_A},
    {"the main menu again", {{60, 458, 7}, {480, 458, 12}}, 530, 465, SDL_CONTROLLER_BUTTON_A},
    // "Click mouse or hit any key": the right button will do.
    {"the farewell screen", {{160, 400, 0}, {480, 400, 0}}, -1, -1, SDL_CONTROLLER_BUTTON_B},
};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];

// The controller's side, run by SDL on every joystick update of the game's own loop.
struct Player {
  SDL_Joystick* joystick = nullptr;
  int step = 0;
  enum { Looking, Steering, Pressing } phase = Looking;
  int held = 0;
  std::ofstream log;
};
Player player;

bool Shows(const Step& s) {
  if (!MousePointerVisible()) return false;   // not waiting for the player yet
  for (const Spot& spot : s.look)
    if ((ScreenPixels()[spot.y * ScreenWidth + spot.x] & 15) != spot.colour) return false;
  return true;
}

// A push that grows with the distance, out of the stick's rest (8000) however near.
Sint16 Push(int distance) {
  if (distance == 0) return 0;
  int magnitude = 12000 + std::abs(distance) * 600;
  if (magnitude > 32767) magnitude = 32767;
  return Sint16(distance < 0 ? -magnitude : magnitude);
}

void Update(void*) {
  if (!player.joystick || player.step >= StepCount) return;
  const Step& s = Steps[player.step];
  switch (player.phase) {
    case Player::Looking:
      if (!Shows(s)) return;
      player.log << "saw " << s.screen << std::endl;
      player.phase = s.targetX >= 0 ? Player::Steering : Player::Pressing;
      return;
    case Player::Steering: {
      int x, y;
      MousePosition(x, y);
      int dx = s.targetX - x, dy = s.targetY - y;
      bool there = std::abs(dx) <= 3 && std::abs(dy) <= 3;
      SDL_JoystickSetVirtualAxis(player.joystick, SDL_CONTROLLER_AXIS_LEFTX, there ? 0 : Push(dx));
      SDL_JoystickSetVirtualAxis(player.joystick, SDL_CONTROLLER_AXIS_LEFTY, there ? 0 : Push(dy));
      if (there) {
        player.log << "pointer at " << x << "," << y << std::endl;
        player.phase = Player::Pressing;
      }
      return;
    }
    case Player::Pressing:
      // Down for a few updates, then up: a click.
      ++player.held;
      SDL_JoystickSetVirtualButton(player.joystick, s.button, player.held <= 3);
      if (player.held > 6) {
        player.held = 0;
        player.phase = Player::Looking;
        ++player.step;
      }
      return;
  }
}

[[noreturn]] void PlayInChild(const std::string& logPath) {
  if (chdir(GAME_DIR) != 0) _exit(120);
  setenv("OVATIUM_VIDEO", "window", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_MOUSE", "on", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // A window on no display never has the keyboard's focus, and SDL keeps a controller from
  // a window without it.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  static char program[] = "ovatium", noMusic[] = "-";
  static char* argv[] = {program, noMusic, nullptr};
  DosSetCommandLine(2, argv);
  HostStart();
  player.log.open(logPath);
  // Plugged in once the game runs: the window must find it by itself.
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.Update = Update;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    player.log << "no virtual controller: " << SDL_GetError() << std::endl;
    _exit(121);
  }
  player.joystick = SDL_JoystickOpen(index);
  RunProgram();
}

TEST(GamepadPlay, TheControllerPlaysFromTheWelcomeIntoABrowserAndOut) {
  std::string logPath = test_support::ScratchPath("ovatium-gamepad-play.log").string();
  std::remove(logPath.c_str());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) PlayInChild(logPath);
  // A run that stalls is a controller that did not reach its screen: the log says where.
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(logPath);
  std::stringstream log;
  log << in.rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << "the game did not end; it got this far:\n" << log.str();
  EXPECT_EQ(WEXITSTATUS(status), 0) << log.str();
  for (const Step& s : Steps)
    EXPECT_NE(log.str().find(std::string("saw ") + s.screen), std::string::npos) << s.screen << "\n"
                                                                                 << log.str();
}

}   // namespace

}   // namespace shell
