// SPDX-License-Identifier: GPL-2.0-or-later
// The headless screen with graphics and fonts, the pointer on a mouse driver, a board
// ready for a new game, and input handed over from a script one event at a time.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/picture.h"
#include "base/pointer.h"
#include "game/board.h"
#include "game/settings.h"
#include "platform/bgi.h"
#include "platform/host/headless.h"
#include "platform/host/services.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/startup.h"
#include "support/headless.h"
#include "support/screen.h"

namespace game {

namespace setup_test {

using test_support::CopyScreen;
using test_support::Pixels;
using test_support::Region;
using test_support::StartScreen;

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr char Marker = '~';

  void SetUp() override {
    StartScreen();
    KeyboardClear();
    base::Mouse.Reset();   // no presses counted, pointer hidden
    MouseMovedTo(0, 0);
    HostInputFound();
    setviewport(0, 0, 639, 479, 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    setbkcolor(BLACK);

    LoadCategoryNames();
    ResetCategories();
    GameSettings.trueFalseQuestions = false;
    GameSettings.speakerEffects = false;   // no fanfare in a new game
    GameSettings.playerCount = 3;
    for (int p = 1; p <= MaxPlayers; ++p) GameSettings.playerNames[p] = "Player " + std::to_string(p);
    PrepareBoard();
    SaveTokenBackgrounds();
    ResetPieces();
    CurrentPlayer = 1;
    for (int p = 1; p <= GameSettings.playerCount; ++p) DrawToken(p);
    SetPanelViewport(true);
  }

  static void Script(const std::string& lines, const std::string& closing) {
    std::string error;
    ASSERT_TRUE(LoadMarkedScript(lines + "\nmove 0 0", Marker, closing, error)) << error;
  }
  static bool UsedUpToMarker() { return InputUsedUpTo(Marker); }

  static uint64_t Now() { return HostVirtualMilliseconds(); }
};

}   // namespace setup_test

}   // namespace game
