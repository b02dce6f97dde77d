// SPDX-License-Identifier: GPL-2.0-or-later
// The party's message reader and its room on any frames a phone could send: a frame is
// read whole or refused, what is read keeps its shape, and no frames, in any order, hand
// the game more than one input a wait or any input for a wait that is not open.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_events.h"
#include "platform/host/game_news.h"
#include "platform/host/party_message.h"
#include "platform/host/party_room.h"

namespace {

void CheckShape(const PartyMessage& m) {
  auto printable = [](const std::string& s) {
    for (char c : s)
      if (c < 32 || c > 126) return false;
    return true;
  };
  switch (m.kind) {
    case PartyMessageKind::Join:
      if (m.code.size() != PartyCodeLength || m.seat < 1 || m.seat > 4) std::abort();
      [[fallthrough]];
    case PartyMessageKind::Name:
      if (m.name.empty() || m.name.size() > PartyNameLimit || !printable(m.name) || m.name.front() == ' ')
        std::abort();
      break;
    case PartyMessageKind::Back:
      if (m.token.size() != PartyTokenLength) std::abort();
      break;
    case PartyMessageKind::Do:
      if ((m.action == PartyAction::Count || m.action == PartyAction::Answer) &&
          (m.number < 1 || m.number > 4))
        std::abort();
      break;
    case PartyMessageKind::Ping: break;
  }
}

}   // namespace

// The input: frames separated by newlines, each from connection (its first byte % 4) + 1,
// with "#" for the open wait's number; a frame whose second byte is "!" opens the next
// wait after it. The board game waits on its board screen, seat 1 to roll, the code "ROOM".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  {
    PartyMessage m;
    if (PartyReadMessage(all, m)) CheckShape(m);
  }
  int tokens = 0;
  PartyRoomOpen("ROOM", PartyRoomWires(), [&tokens] {
    std::string t = std::to_string(++tokens);
    t.resize(PartyTokenLength, 'a');
    return t;
  });
  GameBoardGameNews(true);
  GameBoard board;
  board.playerCount = 2;
  board.currentPlayer = 1;
  for (int p = 0; p < 4; ++p) board.names[p] = "Player " + std::to_string(p + 1);
  GameBoardNews(board);
  GameWaitBegins(GameWait::Board, 1);
  PartyRoomHear(1, "join ROOM 1 Player 1");
  uint32_t handedFor = 0;   // the wait the last phone's input was for
  size_t from = 0;
  while (from <= all.size()) {
    size_t end = all.find('\n', from);
    if (end == std::string_view::npos) end = all.size();
    std::string_view frame = all.substr(from, end - from);
    from = end + 1;
    if (frame.empty()) continue;
    const uint32_t connection = uint8_t(frame[0]) % 4 + 1;
    // "#" stands for the number of the wait open now, which a run cannot know beforehand.
    std::string text(frame.substr(1));
    for (size_t at; (at = text.find('#')) != std::string::npos;)
      text.replace(at, 1, std::to_string(GameNewsNow().serial));
    PartyRoomHear(connection, text);
    std::vector<PartyInput> inputs;
    bool fromPhone = false;
    if (PartyRoomNextInput(inputs, fromPhone)) {
      if (inputs.empty()) std::abort();
      if (fromPhone && (inputs.size() != 1 || inputs[0].character != 'r')) std::abort();
      if (fromPhone && GameNewsNow().serial == handedFor) std::abort();
      if (fromPhone) handedFor = GameNewsNow().serial;
    }
    if (frame.size() > 1 && frame[1] == '!') GameWaitBegins(GameWait::Board, 1);   // the next wait
  }
  PartyRoomState();
  GameWaitEnds();
  PartyRoomClose();
  return 0;
}
