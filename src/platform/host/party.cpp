// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode's start and its part in the game's loop: the server's inbox into the room,
// the room's input into the keyboard buffer and the mouse driver.
#include "platform/host/party.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/random.h>

#include <arpa/inet.h>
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

namespace {

bool on = false;
std::string address;              // ADDRESS:PORT, as the join address has it
std::deque<PartyInput> waiting;   // handed over as the keyboard buffer takes them

// Bytes from the system's random source; the codes and tokens must not be guessable.
void RandomBytes(unsigned char* bytes, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = getrandom(bytes + got, n - got, 0);
    if (r > 0) got += size_t(r);
  }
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

// The machine's first address that a phone on its network could reach: up, not loopback,
// IPv4 before IPv6; 127.0.0.1 when it has none.
std::string FirstAddress() {
  std::string found = "127.0.0.1", six;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  bool have = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ifa_addr->sa_family == AF_INET && !have) {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
      found = text;
      have = true;
    } else if (a->ifa_addr->sa_family == AF_INET6 && six.empty()) {
      const in6_addr& ip = reinterpret_cast<sockaddr_in6*>(a->ifa_addr)->sin6_addr;
      if (IN6_IS_ADDR_LINKLOCAL(&ip)) continue;   // needs a zone a phone's browser cannot take
      inet_ntop(AF_INET6, &ip, text, sizeof text);
      six = text;
    }
  }
  freeifaddrs(list);
  return have || six.empty() ? found : six;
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

bool PartyStart(const HostSettings& settings, std::string& reason) {
  if (on || settings.partyPort == 0) return true;
  const std::string shown = settings.partyAddress.empty() ? FirstAddress() : settings.partyAddress;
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
