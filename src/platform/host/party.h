// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode (platform-internal): the phones join the game through the party's server and
// play their own turns. Started with the host when OVATIUM_PARTY is set; the backends
// hand its input over as they hand over their own (party_room.h says what may act), and
// the window shows its panel beside the picture (party_panel.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "platform/system/system.h"

constexpr uint16_t PartyDefaultPort = 8640;

// Listens on the port of the settings and opens the room; false with a reason.
bool PartyStart(const HostSettings& settings, std::string& reason);
bool PartyOn();
// The address the phones are shown when the settings name none: of the machine's own
// (none of them loopback), the first routed IPv4 one, else a routed IPv6 one, else a
// link-local IPv4 one; 127.0.0.1 without any.
std::string PartyFirstAddress(const std::vector<SystemAddress>& addresses);

// What one look at the party handed the machine.
enum class PartyHanded { Nothing, Names, Phone };
// Takes what the phones said, then hands over what acts now: the next step of typing
// the names in, and, with phones, a phone's action.
PartyHanded PartyPump(bool phones = true);
// Waits (real time) until something was handed over or timeout ms have passed.
PartyHanded PartyAwait(unsigned timeoutMs);
int PartyPhones();                   // seats with a phone on them now
const std::string& PartyAddress();   // "ADDRESS:PORT"
std::string PartyJoinAddress();      // "http://ADDRESS:PORT/?room=CODE"
// Called from the server's thread when a phone said something: a waiting backend wakes.
void PartyWakeWith(void (*wake)());
