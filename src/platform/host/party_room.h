// SPDX-License-Identifier: GPL-2.0-or-later
// The party's room, on the game's thread (platform-internal): the four seats with their
// names, tokens and phones, what the phones have asked for, and what of it may act now.
// A phone's action becomes the input its screen already reads (a key, or a click where the
// screen has no key for it), and only while that screen waits, for the seat whose turn it
// is, once a wait. The names typed on the phones reach the board game the way a player at
// the big screen would type them: SetUp, Players, each name and Enter, OK.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/party_message.h"

constexpr int PartySeats = 4;

// One input for the machine: a key, or a left click at a screen pixel.
struct PartyInput {
  bool click = false;
  uint8_t character = 0, scan = 0;
  int x = 0, y = 0;
};

// Where the room's words go: to one connection, to every connection, or a connection to
// be closed. Set by whoever runs the room (the server, or a test).
struct PartyRoomWires {
  std::function<void(uint32_t connection, const std::string& text)> send;
  std::function<void(const std::string& text)> broadcast;
  std::function<void(uint32_t connection)> close;
};

struct PartySeat {
  std::string name;          // empty: nobody has taken it
  std::string token;         // the phone's key back to it; never shown or said
  uint32_t connection = 0;   // 0: no phone on it now
};

// A new room with this code; tokens and codes come from random (party.cpp).
void PartyRoomOpen(const std::string& code, const PartyRoomWires& wires,
                   std::function<std::string()> newToken);
void PartyRoomClose();
const std::string& PartyRoomCode();
const PartySeat& PartyRoomSeat(int seat);   // 1-4

// A connection's frame, as it came; one that cannot be read is dropped.
void PartyRoomHear(uint32_t connection, std::string_view frame);
void PartyRoomGone(uint32_t connection);
// The input that acts now, if any: the next step of typing the names, else the first of
// the phones' actions that is allowed on the screen waiting now (the rest are dropped).
// fromPhone tells which; without phones only the names' steps are taken. False when
// nothing may act.
bool PartyRoomNextInput(std::vector<PartyInput>& inputs, bool& fromPhone, bool phones = true);
// The game's news or the seats changed: every phone hears the new state.
void PartyRoomTell();
// Whether anything changed that the big screen's panel shows (seats, names, phones).
uint32_t PartyRoomSeatChanges();
// The state as the phones read it (JSON).
std::string PartyRoomState();
// Connections that hold a seat now.
int PartyRoomPhones();
