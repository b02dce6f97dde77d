// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode's start and its part in the game's loop: the server's inbox into the room,
// the room's input into the keyboard buffer and the mouse driver.
#include "platform/host/party.h"

#include <chrono>
#include <cstdio>
#include <deque>

#include "platform/dos.h"
#include "platform/host/game_news.h"
#include "platform/host/services.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/host/party_room.h"
#include "platform/host/party_server.h"
#include "platform/system/system.h"

namespace {

bool on = false;
std::string address;              // ADDRESS:PORT, as the join address has it
std::deque<PartyInput> waiting;   // handed over as the keyboard buffer takes them

// Bytes from the system's random source; the codes and tokens must not be guessable, and
// none is made without it (PartyStart has found that it gives them).
void RandomBytes(unsigned char* bytes, size_t n) {
  if (SystemRandomBytes(bytes, n)) return;
  std::fprintf(stderr, "party mode: the system's random source failed\n");
  Halt(2);
}

std::string NewToken() {
  unsigned char bytes[PartyTokenLength / 2];
  RandomBytes(bytes, sizeof bytes);
  static const char hex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += hex[b >> 4];
    token += hex[b & 15];
  }
  return token;
}

std::string NewCode() {
  std::string code;
  while (code.size() < PartyCodeLength) {
    unsigned char b;
    RandomBytes(&b, 1);
    if (b < 26 * 9) code += char('A' + b % 26);   // no letter more likely than another
  }
  return code;
}

void Feed() {
  while (!waiting.empty()) {
    const PartyInput& in = waiting.front();
    if (in.click) {
      MouseMovedTo(in.x, in.y);
      MouseButtonEvent(0, true);
      MouseButtonEvent(0, false);
    } else if (!KeyboardPush(in.character, in.scan)) {
      return;   // the buffer is full: the rest follows as it drains
    }
    waiting.pop_front();
  }
}

void Listen() { PartyRoomTell(); }

void StopAtTheEnd() {
  PartyRoomClose();
  PartyServerStop();
}

}   // namespace

std::string PartyFirstAddress(const std::vector<SystemAddress>& addresses) {
  // IPv4 first; a link-local address (169.254: what Windows gives a network without a
  // DHCP server) is reached from fewer places than a routed one of either kind, and a
  // link-local IPv6 one needs a zone that a phone's browser cannot take.
  const SystemAddress* best = nullptr;
  auto rank = [](const SystemAddress& a) { return a.linkLocal ? 2 : a.six ? 1 : 0; };
  for (const SystemAddress& a : addresses)
    if (!a.loopback && !(a.six && a.linkLocal) && (!best || rank(a) < rank(*best))) best = &a;
  return best ? best->text : "127.0.0.1";
}

bool PartyStart(const HostSettings& settings, std::string& reason) {
  if (on || settings.partyPort == 0) return true;
  unsigned char probe;
  if (!SystemRandomBytes(&probe, 1)) {
    reason = "party mode needs the system's random source, which gives nothing";
    return false;
  }
  const std::string shown =
      settings.partyAddress.empty() ? PartyFirstAddress(SystemNetworkAddresses()) : settings.partyAddress;
  const bool six = shown.find(':') != std::string::npos;
  address = (six ? "[" + shown + "]" : shown) + ":" + std::to_string(settings.partyPort);
  // Listening only where the phones are told to come when that is one of this machine's
  // addresses; on every interface when it is a name.
  if (!PartyServerStart(shown, settings.partyPort, address, reason)) return false;
  PartyRoomWires wires;
  wires.send = PartyServerSend;
  wires.broadcast = PartyServerBroadcast;
  wires.close = PartyServerClose;
  PartyRoomOpen(NewCode(), wires, NewToken);
  GameNewsListen(Listen);
  AddShutdownStep(StopAtTheEnd);
  on = true;
  // The panel shows it too; a headless run (and a player at the terminal) has this line.
  std::fprintf(stderr, "party mode: phones join at %s\n", PartyJoinAddress().c_str());
  return true;
}

bool PartyOn() { return on; }

PartyHanded PartyPump(bool phones) {
  if (!on) return PartyHanded::Nothing;
  PartyEvent event;
  while (PartyServerTake(event)) {
    if (event.gone) PartyRoomGone(event.connection);
    else PartyRoomHear(event.connection, event.text);
  }
  Feed();
  if (!waiting.empty()) return PartyHanded::Nothing;
  std::vector<PartyInput> inputs;
  bool fromPhone = false;
  if (!PartyRoomNextInput(inputs, fromPhone, phones)) return PartyHanded::Nothing;
  waiting.insert(waiting.end(), inputs.begin(), inputs.end());
  Feed();
  HostInputFound();
  return fromPhone ? PartyHanded::Phone : PartyHanded::Names;
}

PartyHanded PartyAwait(unsigned timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    PartyHanded handed = PartyPump(true);
    if (handed != PartyHanded::Nothing || HostEndRequested()) return handed;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return PartyHanded::Nothing;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    PartyServerWait(unsigned(left < 100 ? left : 100));   // a signal is seen within 0.1 s
  }
}

int PartyPhones() { return on ? PartyRoomPhones() : 0; }

const std::string& PartyAddress() { return address; }

std::string PartyJoinAddress() { return "http://" + address + "/?room=" + PartyRoomCode(); }

void PartyWakeWith(void (*wake)()) { PartyServerOnEvent(wake); }
