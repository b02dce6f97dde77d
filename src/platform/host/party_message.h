// SPDX-License-Identifier: GPL-2.0-or-later
// What a phone may say to the party, read from one text frame (platform-internal). Every
// frame is a stranger's: it is read whole or not at all, and nothing in it is trusted
// beyond its shape; whether it may act now is the room's to judge (party_room.h).
//
//   join CODE SEAT NAME      the room's code, a seat 1-4, a name of 1-12 characters
//   back TOKEN               the seat this token was given to, again (32 hex digits)
//   name NAME                a new name for the seat
//   do WAIT ACTION [N]       an action on the wait of that number: start, count N, roll,
//                            answer N, true, false, ok, yes, no
//   ping                     answered with a pong, to tell a live connection from a dead one
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t PartyMaxMessage = 256;   // bytes of one phone's frame that the reader reads
constexpr size_t PartyNameLimit = 12;     // as the name box takes them
constexpr size_t PartyTokenLength = 32;
constexpr size_t PartyCodeLength = 4;

enum class PartyMessageKind : uint8_t { Join, Back, Name, Do, Ping };
enum class PartyAction : uint8_t { Start, Count, Roll, Answer, True, False, Ok, Yes, No };

struct PartyMessage {
  PartyMessageKind kind = PartyMessageKind::Ping;
  std::string code;    // join: four capitals
  int seat = 0;        // join: 1-4
  std::string name;    // join, name: printable ASCII, no spaces at either end
  std::string token;   // back: lower-case hex
  uint32_t wait = 0;   // do
  PartyAction action = PartyAction::Start;
  int number = 0;   // count: 1-4; answer: 1-4
};

// Reads one frame; false (message untouched in meaning) for anything not exactly of a
// shape above.
bool PartyReadMessage(std::string_view frame, PartyMessage& message);
