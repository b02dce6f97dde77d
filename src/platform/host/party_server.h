// SPDX-License-Identifier: GPL-2.0-or-later
// The party's web server (platform-internal): HTTP for the phone page's own files and one
// WebSocket endpoint, /party, on a thread of its own. What the phones say waits in an
// inbox that the game's loop takes from; what the game says is handed to the server's
// thread and written by it, so a slow or hostile phone never holds up the game.
//
// Limits: a request's head 4 kB and no body; a frame 4 kB; at most 16 connections at once;
// a connection that sends more than its share of frames, or fills the inbox, is closed;
// a head that takes over 10 s, or a phone that answers no ping for 20 s, is closed.
#pragma once
#include <cstdint>
#include <string>

constexpr int PartyMaxConnections = 16;
constexpr size_t PartyMaxFrame = 4096;

// What happened on a connection: a text frame, or its end.
struct PartyEvent {
  uint32_t connection = 0;
  bool gone = false;
  std::string text;
};

// Listens on address:port (an IP address, or empty for every interface), answering only
// requests for host (the "ADDRESS:PORT" of the join address). False with a reason.
bool PartyServerStart(const std::string& address, uint16_t port, const std::string& host,
                      std::string& reason);
void PartyServerStop();
// Called on the server's thread whenever an event enters the inbox.
void PartyServerOnEvent(void (*wake)());
bool PartyServerTake(PartyEvent& event);
// Waits at most that long for an event (true when one is there).
bool PartyServerWait(unsigned milliseconds);
void PartyServerSend(uint32_t connection, const std::string& text);
void PartyServerBroadcast(const std::string& text);
void PartyServerClose(uint32_t connection);
int PartyServerConnections();   // open now, HTTP and WebSocket

// The page's files, built into the program (party_page.cpp, made from page/).
struct PartyPageFile {
  const char* path;   // "/party.js"
  const char* type;   // its Content-Type
  const unsigned char* data;
  size_t size;
};
extern const PartyPageFile PartyPageFiles[];
extern const size_t PartyPageFileCount;
