// SPDX-License-Identifier: GPL-2.0-or-later
// The program's news (platform/game_events.h) kept for the hosts, and handed on to those
// listening.
#include "platform/host/game_news.h"

#include <algorithm>
#include <vector>

namespace {

// Holds one current copy of the news: a report first overwrites its part of the state, then calls
// the listeners, which get no arguments and read the result through GameNewsNow.
GameNewsState news;
std::vector<void (*)()> listeners;

// Walks the vector itself, so a listener must not add or remove listeners while being called.
void Changed() {
  for (auto* listener : listeners) listener();
}

}   // namespace

void GameWaitBegins(GameWait wait, int value, const std::string& text, const std::string& secondText) {
  news.waiting = true;
  news.wait = wait;
  news.value = value;
  news.text = text;
  news.secondText = secondText;
  ++news.serial;
  Changed();
}

// An end without an open wait tells nobody; otherwise the wait's texts and serial stay readable.
void GameWaitEnds() {
  if (!news.waiting) return;
  news.waiting = false;
  Changed();
}

void GameBoardNews(const GameBoard& board) {
  news.board = board;
  Changed();
}

void GameQuestionNews(const GameQuestion& question) {
  news.question = question;
  Changed();
}

void GameBoardGameNews(bool playing) {
  news.playing = playing;
  Changed();
}

const GameNewsState& GameNewsNow() { return news; }

// A function added twice is kept once, so one GameNewsForget is enough.
void GameNewsListen(void (*changed)()) {
  if (std::find(listeners.begin(), listeners.end(), changed) == listeners.end()) listeners.push_back(changed);
}

void GameNewsForget(void (*changed)()) { std::erase(listeners, changed); }
