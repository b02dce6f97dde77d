// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode where it cannot be had: a web page cannot take connections, so the web
// edition has this in the place of the party's server.
#include "platform/host/party.h"
#include "platform/host/party_panel.h"

bool PartyStart(const HostSettings& settings, std::string& reason) {
  if (settings.partyPort == 0) return true;
  reason = "party mode needs the desktop game: a web page cannot take connections";
  return false;
}
bool PartyOn() { return false; }
PartyHanded PartyPump(bool) { return PartyHanded::Nothing; }
PartyHanded PartyAwait(unsigned) { return PartyHanded::Nothing; }
int PartyPhones() { return 0; }
const std::string& PartyAddress() {
  static const std::string none;
  return none;
}
std::string PartyJoinAddress() { return ""; }
void PartyWakeWith(void (*)()) {}
int PartyPanelWidth(int, int) { return 0; }
int PartyPanelExtraWidth(int) { return 0; }
bool PartyPanelDue() { return false; }
void PartyPanelDraw(uint32_t*, int, int, int) {}
