// SPDX-License-Identifier: GPL-2.0-or-later
// The room: seats, the phones' actions judged against the screen that waits, the names
// typed in through the set-up screen, and the state every phone reads.
#include "platform/host/party_room.h"

#include <chrono>
#include <deque>

#include "platform/host/game_news.h"

namespace {

std::string code;
PartyRoomWires wires;
std::function<std::string()> newToken;
PartySeat seats[PartySeats + 1];
uint32_t seatChanges = 0;

// An action waiting to be judged: the screen may be another by the time the game looks.
struct Asked {
  uint32_t connection;
  int seat;
  PartyMessage message;
};
std::deque<Asked> asked;
constexpr size_t MaxAsked = 8;   // a phone has one tap to make at a time; more is noise

uint32_t usedWait = 0;   // the wait that something already acted on

// Wrong room codes: a connection gets three tries, and the room turns every join away for
// a while after twenty in a minute, so the code cannot be found by trying them all.
constexpr int TriesPerConnection = 3, WrongCodesAMinute = 20;
std::deque<std::chrono::steady_clock::time_point> wrongCodes;
struct Tries {
  uint32_t connection;
  int wrong;
};
std::vector<Tries> tries;

// Typing the phones' names in: the steps through the set-up screen.
enum class Naming { Idle, OpenSetUp, Names, CloseSetUp };
Naming naming = Naming::Idle;
bool namesWanted = false;                 // a name changed, or a board game began with the defaults
std::string namesTyped[PartySeats + 1];   // what the last round typed, so it never repeats itself
bool wasPlaying = false;

void Send(uint32_t connection, const std::string& text) {
  if (wires.send) wires.send(connection, text);
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 32 || c > 126) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

void Refuse(uint32_t connection, const char* why) {
  Send(connection, std::string("{\"t\":\"refused\",\"why\":\"") + why + "\"}");
}

int SeatOf(uint32_t connection) {
  for (int s = 1; s <= PartySeats; ++s)
    if (seats[s].connection == connection) return s;
  return 0;
}

// Compared in full whatever the first difference, so that timing tells nothing of a token.
bool SameToken(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return false;
  unsigned diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= unsigned(a[i] ^ b[i]);
  return diff == 0;
}

void Joined(uint32_t connection, int seat) {
  Send(connection, "{\"t\":\"joined\",\"seat\":" + std::to_string(seat) + ",\"token\":" +
                       Quoted(seats[seat].token) + ",\"name\":" + Quoted(seats[seat].name) + "}");
}

void SeatsChanged() {
  ++seatChanges;
  PartyRoomTell();
}

bool CodeTurnedAway(uint32_t connection) {
  const auto now = std::chrono::steady_clock::now();
  while (!wrongCodes.empty() && now - wrongCodes.front() > std::chrono::minutes(1)) wrongCodes.pop_front();
  return wrongCodes.size() >= WrongCodesAMinute || [&] {
    for (const Tries& t : tries)
      if (t.connection == connection) return t.wrong >= TriesPerConnection;
    return false;
  }();
}

void WrongCode(uint32_t connection) {
  wrongCodes.push_back(std::chrono::steady_clock::now());
  for (Tries& t : tries)
    if (t.connection == connection) {
      if (++t.wrong >= TriesPerConnection && wires.close) wires.close(connection);
      return;
    }
  tries.push_back({connection, 1});
}

void Join(uint32_t connection, const PartyMessage& m) {
  if (CodeTurnedAway(connection)) return Refuse(connection, "busy");
  if (m.code != code) {
    Refuse(connection, "code");
    return WrongCode(connection);
  }
  if (SeatOf(connection)) return Refuse(connection, "seated");
  PartySeat& seat = seats[m.seat];
  if (seat.connection) return Refuse(connection, "taken");
  // A seat whose phone is away may be taken over; its old token opens nothing now.
  seat.name = m.name;
  seat.token = newToken();
  seat.connection = connection;
  namesWanted = true;
  Joined(connection, m.seat);
  SeatsChanged();
}

void Back(uint32_t connection, const PartyMessage& m) {
  int found = 0;
  for (int s = 1; s <= PartySeats; ++s)
    if (SameToken(seats[s].token, m.token)) found = s;
  if (!found) return Refuse(connection, "token");
  const int held = SeatOf(connection);
  if (held && held != found) return Refuse(connection, "seated");
  PartySeat& seat = seats[found];
  if (seat.connection && seat.connection != connection) {
    // The same phone again (a reload, a new connection after a lock): the old one goes.
    Refuse(seat.connection, "elsewhere");
    if (wires.close) wires.close(seat.connection);
  }
  seat.connection = connection;
  Joined(connection, found);
  SeatsChanged();
}

// The input each action is on its screen, and whether the seat may make it now.
bool InputFor(const Asked& a, const GameNewsState& news, PartyInput& input) {
  const PartyMessage& m = a.message;
  if (!news.waiting || m.wait != news.serial || news.serial == usedWait || naming != Naming::Idle)
    return false;
  const int turn = news.board.currentPlayer;
  auto key = [&](char c) {
    input = PartyInput{};
    input.character = uint8_t(c);
    return true;
  };
  switch (m.action) {
    case PartyAction::Start:
      if (news.wait != GameWait::MainMenu) return false;
      input = PartyInput{true, 0, 0, 115, 465};   // the "Board Game" button: the menu has no keys
      return true;
    case PartyAction::Count: return news.wait == GameWait::PlayerCount && key(char('0' + m.number));
    case PartyAction::Roll:
      return news.wait == GameWait::Board && a.seat == turn && a.seat <= news.board.playerCount && key('r');
    case PartyAction::Answer:
      return news.wait == GameWait::Question && !news.question.trueFalse && a.seat == news.value &&
             key(char('0' + m.number));
    case PartyAction::True:
    case PartyAction::False:
      return news.wait == GameWait::Question && news.question.trueFalse && a.seat == news.value &&
             key(m.action == PartyAction::True ? 't' : 'f');
    case PartyAction::Ok: return news.wait == GameWait::Verdict && a.seat == turn && key('o');
    case PartyAction::Yes:
    case PartyAction::No:
      return news.wait == GameWait::YesNo && news.board.winner != 0 && a.seat == news.board.winner &&
             key(m.action == PartyAction::Yes ? 'y' : 'n');
  }
  return false;
}

// The name that goes into player p's box: the phone's, or the one it has.
std::string NameFor(int p, const GameNewsState& news) {
  if (p >= 1 && p <= PartySeats && !seats[p].name.empty()) return seats[p].name;
  return news.board.names[p - 1];
}

bool NamesDiffer(const GameNewsState& news) {
  for (int p = 1; p <= news.board.playerCount && p <= PartySeats; ++p)
    if (NameFor(p, news) != news.board.names[p - 1]) return true;
  return false;
}

void Key(std::vector<PartyInput>& inputs, uint8_t character, uint8_t scan = 0) {
  PartyInput in;
  in.character = character;
  in.scan = scan;
  inputs.push_back(in);
}

// The next step of typing the names in, when one is due on the screen waiting now.
bool NamingStep(const GameNewsState& news, std::vector<PartyInput>& inputs) {
  if (!news.waiting || news.serial == usedWait) return false;
  switch (naming) {
    case Naming::Idle: {
      if (!namesWanted || news.wait != GameWait::Board) return false;
      namesWanted = false;
      if (!NamesDiffer(news)) return false;
      // Once the same names were typed and did not take, they are not typed again.
      bool same = true;
      for (int p = 1; p <= news.board.playerCount; ++p) same = same && namesTyped[p] == NameFor(p, news);
      if (same) return false;
      Key(inputs, 's');
      naming = Naming::OpenSetUp;
      return true;
    }
    case Naming::OpenSetUp:
      if (news.wait != GameWait::SetUp) break;
      Key(inputs, 'p');
      naming = Naming::Names;
      return true;
    case Naming::Names: {
      if (news.wait != GameWait::TextPrompt || news.value < 1) break;
      const int p = news.value;
      const std::string name = NameFor(p, news);
      namesTyped[p] = name;
      for (char c : name) Key(inputs, uint8_t(c));
      Key(inputs, 13, 0x1C);
      if (p >= news.board.playerCount) naming = Naming::CloseSetUp;
      return true;
    }
    case Naming::CloseSetUp:
      if (news.wait != GameWait::SetUp) break;
      Key(inputs, 'o');
      naming = Naming::Idle;
      return true;
  }
  // Someone at the big screen went elsewhere: the names wait for the next board screen.
  naming = Naming::Idle;
  namesWanted = true;
  return false;
}

}   // namespace

void PartyRoomOpen(const std::string& roomCode, const PartyRoomWires& w, std::function<std::string()> token) {
  code = roomCode;
  wires = w;
  newToken = std::move(token);
  for (PartySeat& s : seats) s = PartySeat();
  for (std::string& n : namesTyped) n.clear();
  asked.clear();
  tries.clear();
  wrongCodes.clear();
  naming = Naming::Idle;
  namesWanted = false;
  wasPlaying = false;
  usedWait = 0;
  ++seatChanges;
}

void PartyRoomClose() { wires = PartyRoomWires(); }

const std::string& PartyRoomCode() { return code; }

const PartySeat& PartyRoomSeat(int seat) { return seats[seat >= 1 && seat <= PartySeats ? seat : 0]; }

void PartyRoomHear(uint32_t connection, std::string_view frame) {
  PartyMessage m;
  if (!PartyReadMessage(frame, m)) return;
  switch (m.kind) {
    case PartyMessageKind::Ping: Send(connection, "{\"t\":\"pong\"}"); break;
    case PartyMessageKind::Join: Join(connection, m); break;
    case PartyMessageKind::Back: Back(connection, m); break;
    case PartyMessageKind::Name: {
      const int seat = SeatOf(connection);
      if (!seat) return Refuse(connection, "unseated");
      seats[seat].name = m.name;
      namesWanted = true;
      Joined(connection, seat);
      SeatsChanged();
      break;
    }
    case PartyMessageKind::Do: {
      const int seat = SeatOf(connection);
      if (!seat) return;
      if (asked.size() >= MaxAsked) asked.pop_front();
      asked.push_back({connection, seat, m});
      break;
    }
  }
}

void PartyRoomGone(uint32_t connection) {
  std::erase_if(asked, [connection](const Asked& a) { return a.connection == connection; });
  std::erase_if(tries, [connection](const Tries& t) { return t.connection == connection; });
  const int seat = SeatOf(connection);
  if (!seat) return;
  seats[seat].connection = 0;   // away: the seat and its token wait for the phone
  SeatsChanged();
}

bool PartyRoomNextInput(std::vector<PartyInput>& inputs, bool& fromPhone, bool phones) {
  inputs.clear();
  const GameNewsState& news = GameNewsNow();
  if (news.playing && news.board.playerCount > 0 && NamingStep(news, inputs)) {
    usedWait = news.serial;
    fromPhone = false;
    return true;
  }
  while (phones && !asked.empty()) {
    const Asked a = asked.front();
    asked.pop_front();
    PartyInput input;
    if (!InputFor(a, news, input)) continue;
    inputs.push_back(input);
    usedWait = news.serial;
    fromPhone = true;
    return true;
  }
  return false;
}

void PartyRoomTell() {
  const bool playing = GameNewsNow().playing;
  if (playing && !wasPlaying) {
    // A board game begins with the default names: the phones' go in afresh.
    for (std::string& n : namesTyped) n.clear();
    namesWanted = true;
  }
  wasPlaying = playing;
  if (wires.broadcast) wires.broadcast(PartyRoomState());
}

uint32_t PartyRoomSeatChanges() { return seatChanges; }

int PartyRoomPhones() {
  int n = 0;
  for (int s = 1; s <= PartySeats; ++s) n += seats[s].connection != 0;
  return n;
}

std::string PartyRoomState() {
  const GameNewsState& news = GameNewsNow();
  static const char* const WaitNames[] = {"menu",  "board",       "question", "verdict",
                                          "yesno", "playercount", "prompt",   "setup"};
  std::string s = "{\"t\":\"state\",\"wait\":";
  s += news.waiting ? Quoted(WaitNames[int(news.wait)]) : "null";
  s += ",\"serial\":" + std::to_string(news.serial);
  s += ",\"value\":" + std::to_string(news.value);
  s += ",\"text\":" + Quoted(news.text) + ",\"text2\":" + Quoted(news.secondText);
  s += ",\"playing\":" + std::string(news.playing ? "true" : "false");
  s += ",\"naming\":" + std::string(naming != Naming::Idle ? "true" : "false");
  const GameBoard& b = news.board;
  s += ",\"board\":{\"count\":" + std::to_string(b.playerCount) +
       ",\"turn\":" + std::to_string(b.currentPlayer) + ",\"die\":" + std::to_string(b.dieValue) +
       ",\"winner\":" + std::to_string(b.winner) + ",\"tf\":" + (b.trueFalse ? "true" : "false") +
       ",\"names\":[";
  for (int p = 0; p < 4; ++p) s += (p ? "," : "") + Quoted(b.names[p]);
  s += "],\"pieces\":[";
  for (int p = 0; p < 4; ++p) {
    s += p ? ",[" : "[";
    for (int c = 0; c < 5; ++c) s += std::string(c ? "," : "") + (b.pieces[p][c] ? "1" : "0");
    s += "]";
  }
  s += "],\"squares\":[";
  for (int p = 0; p < 4; ++p) s += (p ? "," : "") + std::to_string(b.positions[p]);
  s += "],\"categories\":[";
  for (int c = 0; c < 5; ++c) s += (c ? "," : "") + Quoted(b.categories[c]);
  const GameQuestion& q = news.question;
  s += "]},\"question\":{\"player\":" + std::to_string(q.player) + ",\"colour\":" + std::to_string(q.colour) +
       ",\"category\":" + Quoted(q.category) + ",\"lines\":[" + Quoted(q.lines[0]) + "," +
       Quoted(q.lines[1]) + "],\"tf\":" + (q.trueFalse ? "true" : "false") + ",\"choices\":[";
  for (int c = 0; c < 4; ++c) s += (c ? "," : "") + Quoted(q.choices[c]);
  s += "]},\"seats\":[";
  for (int seat = 1; seat <= PartySeats; ++seat)
    s += std::string(seat > 1 ? "," : "") + "{\"name\":" + Quoted(seats[seat].name) +
         ",\"phone\":" + (seats[seat].connection ? "true" : "false") + "}";
  return s + "]}";
}
