// SPDX-License-Identifier: GPL-2.0-or-later
// The phones' messages as the party reads them: every shape it takes, and the near
// misses it refuses whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/party_message.h"

namespace {

TEST(PartyMessage, TheShapesItReads) {
  PartyMessage m;
  ASSERT_TRUE(PartyReadMessage("join ABCD 3 Ann Lee", m));
  EXPECT_EQ(m.kind, PartyMessageKind::Join);
  EXPECT_EQ(m.code, "ABCD");
  EXPECT_EQ(m.seat, 3);
  EXPECT_EQ(m.name, "Ann Lee");
  ASSERT_TRUE(PartyReadMessage("back 0123456789abcdef0123456789abcdef", m));
  EXPECT_EQ(m.kind, PartyMessageKind::Back);
  EXPECT_EQ(m.token, "0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(PartyReadMessage("name Zed!#12", m));
  EXPECT_EQ(m.name, "Zed!#12");
  ASSERT_TRUE(PartyReadMessage("do 4294967295 answer 4", m));
  EXPECT_EQ(m.kind, PartyMessageKind::Do);
  EXPECT_EQ(m.wait, 4294967295u);
  EXPECT_EQ(m.action, PartyAction::Answer);
  EXPECT_EQ(m.number, 4);
  ASSERT_TRUE(PartyReadMessage("do 7 roll", m));
  EXPECT_EQ(m.action, PartyAction::Roll);
  ASSERT_TRUE(PartyReadMessage("do 0 count 1", m));
  EXPECT_EQ(m.action, PartyAction::Count);
  EXPECT_EQ(m.number, 1);
  ASSERT_TRUE(PartyReadMessage("ping", m));
  EXPECT_EQ(m.kind, PartyMessageKind::Ping);
}

TEST(PartyMessage, NearMissesAreRefusedWhole) {
  const std::string refused[] = {
      "",
      "ping ",
      "PING",
      "join abcd 1 Ann",    // the code is capitals
      "join ABCDE 1 Ann",   // four of them
      "join ABCD 5 Ann",    // seats 1-4
      "join ABCD 0 Ann",
      "join ABCD 01 Ann",
      "join ABCD 1",   // a name is needed
      "join ABCD 1 ",
      "join ABCD 1  Ann",   // no spaces at either end of it
      "join ABCD 1 Ann ",
      "join ABCD 1 Thirteen char",   // 13: more than the name box takes
      "join ABCD 1 Ann\tLee",        // printable ASCII only
      "join ABCD 1 Zo\xc3\xab",
      "back 0123456789abcdef0123456789abcde",    // 31 digits
      "back 0123456789ABCDEF0123456789abcdef",   // lower case
      "back 0123456789abcdef0123456789abcdef0",
      "do 7",
      "do 7 roll 1",   // roll takes no number
      "do 7 answer",   // answer needs one
      "do 7 answer 5",
      "do 7 answer 1 ",
      "do 07 roll",
      "do -1 roll",
      "do 4294967296 roll",   // past 32 bits
      "do 7  roll",
      "do 7 fly",
      "name ",
      "nonsense",
      std::string("ping\0", 5),
      std::string(300, 'a'),
  };
  for (const std::string& frame : refused) {
    PartyMessage m;
    m.name = "kept";
    EXPECT_FALSE(PartyReadMessage(frame, m)) << frame;
    EXPECT_EQ(m.name, "kept") << frame;
  }
}

}   // namespace
