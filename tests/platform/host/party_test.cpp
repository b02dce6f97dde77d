// SPDX-License-Identifier: GPL-2.0-or-later
// The address the phones are shown when none is set: one a phone on the machine's network
// can reach, whatever order the system lists them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/party.h"

namespace {

// Both flags default to false, so a bare call makes a routed address. A link-local one must pass
// false for loopback first. The second member tells IPv6 from IPv4.
SystemAddress Four(const char* text, bool loopback = false, bool linkLocal = false) {
  return {text, false, loopback, linkLocal};
}
SystemAddress Six(const char* text, bool loopback = false, bool linkLocal = false) {
  return {text, true, loopback, linkLocal};
}

TEST(PartyAddress, ThePhonesAreShownOneTheyCanReach) {
  struct Case {
    const char* what;
    std::vector<SystemAddress> addresses;
    const char* shown;
  } cases[] = {
      {"no network", {}, "127.0.0.1"},
      {"loopback alone", {Four("127.0.0.1", true), Six("::1", true)}, "127.0.0.1"},
      {"IPv4 before an IPv6 listed first",
       {Six("::1", true), Six("fe80::1", false, true), Six("2001:db8::5"), Four("192.0.2.7")},
       "192.0.2.7"},
      {"the first of two", {Four("192.0.2.7"), Four("198.51.100.1")}, "192.0.2.7"},
      {"a routed IPv6 before a link-local IPv4",
       {Four("169.254.3.4", false, true), Six("2001:db8::5")},
       "2001:db8::5"},
      {"a routed IPv4 before a link-local one",
       {Four("169.254.3.4", false, true), Four("192.0.2.7")},
       "192.0.2.7"},
      {"a link-local IPv4 rather than none",
       {Six("fe80::1", false, true), Four("169.254.3.4", false, true)},
       "169.254.3.4"},
      {"never a link-local IPv6 (it needs a zone)",
       {Four("127.0.0.1", true), Six("fe80::1", false, true)},
       "127.0.0.1"},
  };
  // The expectation is not fatal, so a failing row is named and the rows after it still run.
  for (const Case& c : cases) EXPECT_EQ(PartyFirstAddress(c.addresses), c.shown) << c.what;
}

}   // namespace
