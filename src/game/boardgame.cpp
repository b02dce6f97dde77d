// SPDX-License-Identifier: GPL-2.0-or-later
// The board game as the main menu starts it: entering, the board screen and the turn loop.
#include "game/boardgame.h"

#include <string>

#include "base/picture.h"
#include "base/pointer.h"
#include "game/asking.h"
#include "game/board.h"
#include "game/help.h"
#include "game/random.h"
#include "game/options_file.h"
#include "game/settings.h"
#include "game/setup.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/game_events.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"

namespace game {

namespace {

// True until the first board screen has returned, so that its opening fanfare plays once per board
// game.
bool firstPass;

struct BoardButton {
  int16_t x;
  const char* label;
  BoardCommand command;
};
const BoardButton BoardButtons[] = {
    {35, "Roll", BoardCommand::Roll},           {110, "SetUp", BoardCommand::SetUp},
    {185, "Instr", BoardCommand::Instructions}, {260, "New", BoardCommand::New},
    {335, "Quit", BoardCommand::Quit},
};

uint8_t AskHowManyPlayers() {
  int16_t n = ui::PlayerCountDialog(135, 215, "How many players?");
  return static_cast<uint8_t>(n >= 1 && n <= MaxPlayers ? n : 1);
}

// The board as the panel shows it, for the hosts that show it elsewhere too.
void TellBoard(int winner) {
  GameBoard board;
  board.playerCount = GameSettings.playerCount;
  board.currentPlayer = CurrentPlayer;
  board.dieValue = DieValue;
  board.winner = winner;
  board.trueFalse = GameSettings.trueFalseQuestions;
  // The game counts players and colours from 1 and GameBoard from 0, hence the shift by one:
  // player 4's piece of colour 5 goes to pieces[3][4].
  for (int p = 1; p <= MaxPlayers; ++p) {
    board.names[p - 1] = GameSettings.playerNames[p].str();
    board.positions[p - 1] = PlayerState[p].position;
    for (int c = 1; c <= ColourCount; ++c) board.pieces[p - 1][c - 1] = PlayerState[p].pieces[c];
  }
  for (int c = 1; c <= ColourCount; ++c) {
    int category = GameSettings.categories[c];
    if (category >= 1 && category <= CategoryCount) board.categories[c - 1] = CategoryNames[category].str();
  }
  GameBoardNews(board);
}

// One roll: the token has moved; the square's colour decides what follows.
void PlayTurn(bool& quit) {
  // Kept in LandingColour because ActOnAnswer needs the same colour; asking LandingColourOf again
  // could pick another one for a chance square.
  LandingColour = LandingColourOf(PlayerState[CurrentPlayer].position);
  // When the square has no colour, Ask is skipped and this value stays. ActOnAnswer tests the
  // colour first, so the turn still does not pass to the next player.
  uint8_t result = AnswerWrong;
  if (LandingColour >= 1 && LandingColour <= ColourCount) Ask(GameSettings.categories[LandingColour], result);
  ActOnAnswer(result, quit);
}

}   // namespace

PieceColour LandingColourOf(int square) {
  if (square < 1 || square > SquareCount) return 0;
  PieceColour colour = BoardSquares[square].colour;
  if (colour == ChanceColour) colour = static_cast<PieceColour>(Random(ColourCount) + 1);
  return colour;
}

void ActOnAnswer(uint8_t result, bool& quit) {
  if (LandingColour == 0 || result == NoQuestion) {
    // no question: the same player rolls again
  } else if (result == AnswerWrong) {
    CurrentPlayer = CurrentPlayer >= GameSettings.playerCount ? 1 : CurrentPlayer + 1;
  } else if (result == AnswerRight) {
    AwardPiece(LandingColour);
  } else if (result == AnswerQuit) {
    quit = true;
  }
  bool won;
  CheckWinner(won, quit);
  if (won && !quit) NewGame();
}

// Just the first character of an argument counts, so "12" sets one player. Later arguments
// override earlier ones, and the call has to come after ApplyDefaultSettings, or the defaults
// could replace what it set.
void ApplyCommandLineLetters() {
  for (int i = 1; i <= ParamCount(); ++i) {
    std::string argument = ParamStr(i);
    if (argument.empty()) continue;
    switch (argument[0]) {
      case 's':
      case 'S': GameSettings.speakerEffects = true; break;
      case 'o':
      case 'O': GameSettings.speakerEffects = false; break;
      case '1':
      case '2':
      case '3':
      case '4': GameSettings.playerCount = static_cast<uint8_t>(argument[0] - '0'); break;
      case 't':
      case 'T': GameSettings.trueFalseQuestions = true; break;
      case 'm':
      case 'M': GameSettings.trueFalseQuestions = false; break;
      default: break;
    }
  }
}

BoardCommand BoardCommandFor(int16_t code, int16_t x, int16_t y, bool& accepted) {
  accepted = true;
  switch (code) {
    case 'r':
    case 'R': return BoardCommand::Roll;
    case 's':
    case 'S': return BoardCommand::SetUp;
    case 'i':
    case 'I': return BoardCommand::Instructions;
    case 'n':
    case 'N': return BoardCommand::New;
    case 'q':
    case 'Q': return BoardCommand::Quit;
    default: break;
  }
  // A click must lie in the button row. The limits below are screen columns: the panel starts at
  // 93, so the SetUp button at 110 begins at 203, and a click at x 210 gives SetUp. When accepted
  // is false the returned command means nothing.
  accepted = code == -1 && 134 < x && x < 490 && 330 < y && y < 385;
  if (x < 200) return BoardCommand::Roll;
  if (x < 275) return BoardCommand::SetUp;
  if (x < 350) return BoardCommand::Instructions;
  if (x < 425) return BoardCommand::New;
  return BoardCommand::Quit;
}

void DrawBoardScreen() {
  DrawScorePanel();
  for (const BoardButton& b : BoardButtons) ui::DrawButton(b.x, 195, b.label, true);
  setcolor(WHITE);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setusercharsize(1, 1, 1, 1);
  outtextxy(100, 232, "Click a box with the left mouse button");
}

BoardCommand BoardScreen() {
  DrawBoardScreen();
  if (firstPass && GameSettings.speakerEffects) sound::Fanfare();

  TellBoard(0);
  GameWaitBegins(GameWait::Board, CurrentPlayer);
  base::Mouse.Show();
  BoardCommand command;
  bool accepted;
  do {
    int16_t code = base::Mouse.WaitInput(base::LeftButton);
    int16_t x, y;
    base::Mouse.GetPosition(x, y);
    command = BoardCommandFor(code, x, y, accepted);
  } while (!accepted);
  base::Mouse.Hide();
  GameWaitEnds();

  // The button is found by its command and not by the click, so a key press animates it too.
  for (const BoardButton& b : BoardButtons)
    if (b.command == command) ui::PressButton(b.x, 195, b.label, true);
  // The token moves here, before the caller sees the command; PlayTurn relies on the position
  // already being the landing square.
  if (command == BoardCommand::Roll) {
    int value = RollDie();
    MoveToken(CurrentPlayer, value);
  }
  return command;
}

// quit is written only when a player holds all the pieces, so a quit chosen at the question
// otherwise survives. A yes to playing again makes it false. The closing TellBoard(0) takes the
// winner back out of the news.
void CheckWinner(bool& won, bool& quit) {
  won = false;
  for (int p = 1; p <= MaxPlayers; ++p) {
    if (!HasAllPieces(p)) continue;
    won = true;
    TellBoard(p);
    quit = !ui::YesNoDialog(35, 75, GameSettings.playerNames[p].str() + " Won!  Play Again?");
  }
  if (won) TellBoard(0);
}

void PlayBoardGame() {
  GameBoardGameNews(true);
  SetScreenViewport();
  if (!base::ShowPicture("kudo1.pic")) {
    ConsoleWriteLine("Can not load board, aborting ...");
    closegraph();
    Halt(1);
  }
  if (sound::MusicEnabled) sound::StartSong(2);
  ResetPieces();
  ApplyDefaultSettings();
  PrepareBoard();
  CurrentPlayer = 1;
  // Needs the picture on screen, the stores reserved by PrepareBoard and no tokens drawn yet,
  // since it copies the bare first square.
  SaveTokenBackgrounds();
  LoadCategoryNames();
  firstPass = true;
  Randomize();
  // Follows the defaults so that the command line wins over them. A count that is still 0
  // afterwards is asked for, and the tokens wait until the count is known.
  ApplyCommandLineLetters();
  if (GameSettings.playerCount == 0) GameSettings.playerCount = AskHowManyPlayers();
  DrawTokens();
  SetPanelViewport(true);
  setbkcolor(BLACK);
  ResetCategories();

  bool quit = false;
  do {
    if (sound::MusicEnabled) sound::KeepSongPlaying();
    BoardCommand command = BoardScreen();
    firstPass = false;
    switch (command) {
      case BoardCommand::Roll: PlayTurn(quit); break;
      case BoardCommand::SetUp: SetUpScreen(); break;
      case BoardCommand::Instructions: ShowHelpPages(); break;
      case BoardCommand::New:
        // The dialog is placed in screen coordinates, as at the start, so the viewport is widened
        // first. The new count has to be set before NewGame, which draws that many tokens.
        SetScreenViewport();
        GameSettings.playerCount = AskHowManyPlayers();
        SetPanelViewport(true);
        NewGame();
        ResetCategories();
        break;
      case BoardCommand::Quit: quit = true; break;
    }
    // Quitting from the board, a question or the winner dialog ends up here. The panel is drawn
    // again under the confirmation, and a no clears quit, so the loop goes on with the game as it
    // stands.
    if (quit) {
      DrawScorePanel();
      quit = ui::YesNoDialog(35, 135, "Do you want to Quit?");
    }
  } while (!quit);
  if (sound::MusicEnabled) sound::StopSong();
  GameBoardGameNews(false);
}

}   // namespace game
