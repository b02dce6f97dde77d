// SPDX-License-Identifier: GPL-2.0-or-later
// The party's room: joining and coming back, and which phone's action becomes which
// input on which screen. The game's news is told here as the screens would tell it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/game_events.h"
#include "platform/host/game_news.h"
#include "platform/host/party_room.h"

namespace {

class Room : public ::testing::Test {
 protected:
  void SetUp() override {
    GameWaitEnds();
    GameBoardGameNews(false);
    PartyRoomWires wires;
    wires.send = [this](uint32_t c, const std::string& text) { said[c].push_back(text); };
    wires.broadcast = [this](const std::string&) { ++broadcasts; };
    wires.close = [this](uint32_t c) { closed.push_back(c); };
    PartyRoomOpen("ROOM", wires, [this] { return "token" + std::to_string(++tokens); });
  }
  void TearDown() override { PartyRoomClose(); }

  // The board game with two players, player `turn` to move, its board screen waiting.
  void BoardWaits(int turn, int count = 2, const char* names[] = nullptr) {
    GameBoardGameNews(true);
    GameBoard board;
    board.playerCount = count;
    board.currentPlayer = turn;
    for (int p = 0; p < 4; ++p) board.names[p] = names ? names[p] : "Player " + std::to_string(p + 1);
    GameBoardNews(board);
    GameWaitBegins(GameWait::Board, turn);
  }
  static uint32_t LastSerial();
  // What the next look hands over, as text: "r", "click 115 465", "" for nothing.
  std::string Next(bool phones = true) {
    std::vector<PartyInput> inputs;
    bool fromPhone = false;
    if (!PartyRoomNextInput(inputs, fromPhone, phones)) return "";
    std::string text = fromPhone ? "" : "names:";
    for (const PartyInput& in : inputs) {
      if (in.click) text += "click " + std::to_string(in.x) + " " + std::to_string(in.y);
      else text += in.character == 13 ? std::string("<enter>") : std::string(1, char(in.character));
    }
    return text;
  }
  void Hear(uint32_t c, const std::string& frame) { PartyRoomHear(c, frame); }
  std::string Do(const std::string& action) { return "do " + std::to_string(LastSerial()) + " " + action; }
  void Seat(uint32_t c, int seat, const std::string& name) {
    Hear(c, "join ROOM " + std::to_string(seat) + " " + name);
    ASSERT_EQ(PartyRoomSeat(seat).connection, c);
  }

  std::map<uint32_t, std::vector<std::string>> said;
  std::vector<uint32_t> closed;
  int broadcasts = 0, tokens = 0;
};

uint32_t Room::LastSerial() { return GameNewsNow().serial; }

TEST_F(Room, JoiningAndComingBack) {
  Hear(1, "join ROOM 1 Ann");
  EXPECT_EQ(said[1].back(), R"({"t":"joined","seat":1,"token":"token1","name":"Ann"})");
  EXPECT_GT(broadcasts, 0);
  // A seat with a phone on it is not to be had; nor a second seat for the same phone.
  Hear(2, "join ROOM 1 Bob");
  EXPECT_EQ(said[2].back(), R"({"t":"refused","why":"taken"})");
  Hear(1, "join ROOM 2 Ann");
  EXPECT_EQ(said[1].back(), R"({"t":"refused","why":"seated"})");
  Hear(3, "back " + std::string(PartyTokenLength, 'f'));
  EXPECT_EQ(said[3].back(), R"({"t":"refused","why":"token"})");
  PartyRoomGone(1);
  EXPECT_EQ(PartyRoomSeat(1).connection, 0u);
  EXPECT_EQ(PartyRoomSeat(1).name, "Ann") << "the seat waits for its phone";
  // Away, the seat may be taken over; the old token then opens nothing.
  Hear(2, "join ROOM 1 Bob");
  EXPECT_EQ(PartyRoomSeat(1).connection, 2u);
  EXPECT_EQ(PartyRoomSeat(1).token, "token2");
}

TEST_F(Room, TheSameTokenTakesTheSeatFromTheOldConnection) {
  PartyRoomWires wires;
  std::vector<std::string> toFour;
  wires.send = [&](uint32_t c, const std::string& text) {
    if (c == 4) toFour.push_back(text);
  };
  wires.close = [this](uint32_t c) { closed.push_back(c); };
  const std::string token(PartyTokenLength, 'a');
  PartyRoomOpen("ROOM", wires, [&] { return token; });
  Hear(3, "join ROOM 2 Cy");
  Hear(4, "back " + token);
  EXPECT_EQ(PartyRoomSeat(2).connection, 4u);
  EXPECT_EQ(closed, std::vector<uint32_t>{3});
  ASSERT_FALSE(toFour.empty());
  EXPECT_EQ(toFour.back(), R"({"t":"joined","seat":2,"token":")" + token + R"(","name":"Cy"})");
}

TEST_F(Room, WrongCodesJoinNothing) {
  Hear(5, "join ROOF 1 Eve");
  Hear(5, "join ROOM 1 Eve");
  EXPECT_EQ(PartyRoomSeat(1).connection, 5u) << "a slip is forgiven";
  PartyRoomGone(5);
  for (int i = 0; i < 3; ++i) Hear(6, "join ROOX 2 Eve");
  EXPECT_EQ(closed, std::vector<uint32_t>{6}) << "the third wrong code closes the connection";
  Hear(6, "join ROOM 2 Eve");
  EXPECT_EQ(said[6].back(), R"({"t":"refused","why":"busy"})");
  EXPECT_EQ(PartyRoomSeat(2).connection, 0u);
  // Twenty wrong codes a minute, from anyone: every join waits.
  for (uint32_t c = 10; c < 30; ++c) Hear(c, "join AAAA 3 Mal");
  Hear(40, "join ROOM 3 Sue");
  EXPECT_EQ(said[40].back(), R"({"t":"refused","why":"busy"})");
}

TEST_F(Room, EachActionOnItsScreenForItsSeat) {
  Seat(1, 1, "Player 1");
  Seat(2, 2, "Player 2");
  struct Case {
    GameWait wait;
    int value;   // the wait's value (a question's player, a verdict's right)
    int turn;    // the board's current player
    int winner;
    bool trueFalse;
    uint32_t from;   // the connection (1: seat 1, 2: seat 2, 9: no seat)
    const char* action;
    const char* input;   // "" dropped
  };
  const Case cases[] = {
      {GameWait::Board, 1, 1, 0, false, 1, "roll", "r"},
      {GameWait::Board, 1, 1, 0, false, 2, "roll", ""},   // not seat 2's turn
      {GameWait::Board, 1, 1, 0, false, 9, "roll", ""},   // no seat at all
      {GameWait::Board, 2, 2, 0, false, 1, "answer 1", ""},
      {GameWait::Question, 2, 2, 0, false, 2, "answer 3", "3"},
      {GameWait::Question, 2, 2, 0, false, 1, "answer 3", ""},   // another seat's question
      {GameWait::Question, 2, 2, 0, false, 2, "true", ""},       // not a true/false question
      {GameWait::Question, 1, 1, 0, true, 1, "false", "f"},
      {GameWait::Question, 1, 1, 0, true, 1, "answer 2", ""},
      {GameWait::Verdict, 0, 1, 0, false, 1, "ok", "o"},
      {GameWait::Verdict, 0, 1, 0, false, 2, "ok", ""},
      {GameWait::Verdict, 0, 1, 0, false, 1, "roll", ""},   // a screen not showing
      {GameWait::YesNo, 0, 1, 2, false, 2, "yes", "y"},
      {GameWait::YesNo, 0, 1, 2, false, 1, "no", ""},    // only the winner answers
      {GameWait::YesNo, 0, 1, 0, false, 1, "yes", ""},   // "Do you want to Quit?" is the big screen's
      {GameWait::PlayerCount, 0, 1, 0, false, 2, "count 2", "2"},
      {GameWait::PlayerCount, 0, 1, 0, false, 9, "count 2", ""},
      {GameWait::MainMenu, 0, 1, 0, false, 2, "start", "click 115 465"},
      {GameWait::SetUp, 0, 1, 0, false, 1, "ok", ""},
  };
  for (const Case& c : cases) {
    GameBoardGameNews(true);
    GameBoard board;
    board.playerCount = 2;
    board.currentPlayer = c.turn;
    board.winner = c.winner;
    board.names[0] = "Player 1";
    board.names[1] = "Player 2";
    GameBoardNews(board);
    GameQuestion q;
    q.trueFalse = c.trueFalse;
    GameQuestionNews(q);
    GameWaitBegins(c.wait, c.value);
    PartyRoomTell();
    Next();   // the names are as the phones have them: no typing
    Hear(c.from, Do(c.action));
    EXPECT_EQ(Next(), c.input) << int(c.wait) << " " << c.action << " from " << c.from;
    GameWaitEnds();
  }
}

TEST_F(Room, OneActionAWaitAndOnlyForTheWaitItWasMeantFor) {
  Seat(1, 1, "Player 1");
  BoardWaits(1);
  Next();
  const std::string roll = Do("roll");
  Hear(1, roll);
  Hear(1, roll);   // a double tap
  EXPECT_EQ(Next(), "r");
  EXPECT_EQ(Next(), "");
  // The same screen again, a new wait: the old tap is for the old one.
  GameWaitEnds();
  GameWaitBegins(GameWait::Board, 1);
  Hear(1, roll);
  EXPECT_EQ(Next(), "");
  Hear(1, Do("roll"));
  EXPECT_EQ(Next(), "r");
  // Between waits (the die rolling) nothing acts.
  GameWaitBegins(GameWait::Board, 1);
  const std::string early = Do("roll");
  GameWaitEnds();
  Hear(1, early);
  EXPECT_EQ(Next(), "");
}

TEST_F(Room, ThePhonesNamesAreTypedThroughTheSetUpScreen) {
  Seat(1, 1, "Ann");
  Seat(2, 2, "Bob");
  const char* defaults[] = {"Player 1", "Player 2", "Player 3", "Player 4"};
  BoardWaits(1, 2, defaults);
  PartyRoomTell();
  Hear(1, Do("roll"));   // the names go first: this tap was for a screen that moves on
  EXPECT_EQ(Next(false), "names:s");
  GameWaitBegins(GameWait::SetUp);
  EXPECT_EQ(Next(), "names:p");
  GameWaitBegins(GameWait::TextPrompt, 1);
  EXPECT_EQ(Next(), "names:Ann<enter>");
  GameWaitBegins(GameWait::TextPrompt, 2);
  EXPECT_EQ(Next(), "names:Bob<enter>");
  GameWaitBegins(GameWait::SetUp);
  EXPECT_EQ(Next(), "names:o");
  const char* typed[] = {"Ann", "Bob", "Player 3", "Player 4"};
  BoardWaits(1, 2, typed);
  EXPECT_EQ(Next(), "") << "the names are in, and the old tap is gone";
  // A seat without a phone keeps the name it has; a player at the big screen who goes
  // elsewhere in the middle stops the typing until the next board screen.
  Hear(2, "name Bo");
  BoardWaits(1, 3, typed);
  EXPECT_EQ(Next(), "names:s");
  GameWaitBegins(GameWait::SetUp);
  EXPECT_EQ(Next(), "names:p");
  GameWaitBegins(GameWait::TextPrompt, 1);
  EXPECT_EQ(Next(), "names:Ann<enter>");
  GameWaitBegins(GameWait::TextPrompt, 2);
  EXPECT_EQ(Next(), "names:Bo<enter>");
  GameWaitBegins(GameWait::TextPrompt, 3);
  EXPECT_EQ(Next(), "names:Player 3<enter>");
  GameWaitBegins(GameWait::Board, 1);   // not the set-up screen it expects
  EXPECT_EQ(Next(), "");
  // The names it typed are in (each box takes its name at Enter): nothing more to type.
  const char* retyped[] = {"Ann", "Bo", "Player 3", "Player 4"};
  BoardWaits(1, 3, retyped);
  EXPECT_EQ(Next(), "");
  // A new board game starts from the default names: in they go again.
  GameBoardGameNews(false);
  PartyRoomTell();
  BoardWaits(1, 2, defaults);
  PartyRoomTell();
  EXPECT_EQ(Next(), "names:s");
}

TEST_F(Room, TheStateTellsNoTokenAndQuotesWhatPhonesTyped) {
  Hear(1, R"(join ROOM 1 A"b\c)");
  const std::string state = PartyRoomState();
  EXPECT_NE(state.find(R"({"name":"A\"b\\c","phone":true})"), std::string::npos) << state;
  EXPECT_EQ(state.find("token"), std::string::npos);
}

}   // namespace
