// SPDX-License-Identifier: GPL-2.0-or-later
// What the program is doing, told to the hosts that show the game somewhere besides its
// screen (the phones of a party, a page's own keyboard). The program tells and goes on:
// nothing here waits, draws or changes the game, and with no host listening a call only
// keeps the news.
//
// A screen's wait for the players begins where it shows the pointer and ends where it
// hides it; no two waits are ever open at once, and between them nothing waits.
#pragma once
#include <cstdint>
#include <string>

enum class GameWait : uint8_t {
  MainMenu,      // the main menu's four buttons
  Board,         // the board screen: Roll, SetUp, Instr, New, Quit
  Question,      // a question's answer boxes (GameQuestionNews says which question)
  Verdict,       // the answer dialog (value 1 right, 0 wrong; texts its two lines), or the
                 // notice that no question could be made (value 2)
  YesNo,         // a yes/no question, its message the text
  PlayerCount,   // "How many players?"
  TextPrompt,    // a line editor: a player's name (value the player 1-4) or a search (0)
  SetUp,         // the set-up screen
};

// The board game as its centre panel shows it.
struct GameBoard {
  int playerCount = 0;     // 1-4
  int currentPlayer = 0;   // 1-4
  int dieValue = 0;        // 1-6
  int winner = 0;          // while the winner's question is asked: that player
  bool trueFalse = false;
  std::string names[4];        // players 1-4
  bool pieces[4][5] = {};      // players 1-4, Red to Violet
  int positions[4] = {};       // players 1-4: squares 1-22
  std::string categories[5];   // the category names of Red to Violet
};

// The question the current player is answering.
struct GameQuestion {
  int player = 0;   // 1-4
  int colour = 0;   // 1-5
  std::string category;
  std::string lines[2];
  bool trueFalse = false;
  std::string choices[4];   // multiple choice: 1-4; true/false: the shown statement first
};

// A wait begins: value and the texts as each GameWait says.
void GameWaitBegins(GameWait wait, int value = 0, const std::string& text = "",
                    const std::string& secondText = "");
void GameWaitEnds();
void GameBoardNews(const GameBoard& board);
void GameQuestionNews(const GameQuestion& question);
// The board game is entered (true) or left for the main menu (false).
void GameBoardGameNews(bool playing);
