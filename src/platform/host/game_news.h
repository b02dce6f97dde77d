// SPDX-License-Identifier: GPL-2.0-or-later
// The program's news (game_events.h) as the hosts read it (platform-internal): what waits
// now, the board and the question last told, and who wants to hear of a change.
#pragma once
#include <cstdint>
#include <string>

#include "platform/game_events.h"

struct GameNewsState {
  bool waiting = false;   // a screen waits for the players
  GameWait wait = GameWait::MainMenu;
  int value = 0;
  std::string text, secondText;
  uint32_t serial = 0;    // counts the waits begun: an action meant for one wait is for it alone
  bool playing = false;   // in the board game
  GameBoard board;
  GameQuestion question;
};

const GameNewsState& GameNewsNow();
// Called on the game's thread after every change of the news; one listener a host part.
void GameNewsListen(void (*changed)());
void GameNewsForget(void (*changed)());
