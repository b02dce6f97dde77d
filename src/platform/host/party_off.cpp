// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode where it cannot be had: a web page cannot take connections, and the Windows
// edition is built without the party's server; both have this in its place.
#include "platform/host/party.h"
#include "platform/host/party_panel.h"

bool PartyStart(const HostSettings& settings, std::string& reason) {
  if (settings.partyPort == 0) return true;
  reason = "party mode needs the Linux desktop game: this edition cannot take connections";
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
