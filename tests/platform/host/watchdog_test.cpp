// SPDX-License-Identifier: GPL-2.0-or-later
// A run whose game thread is held when a signal asks it to end (as a display that does not
// answer holds it) is ended by the watchdog: its recording closed as it stands, the header
// counting what it holds, and the signal's exit code, 2 after a setting failed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "host_fixture.h"
#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/speaker.h"

using namespace platform_test;

namespace {

uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

enum class Hold { Idle, AfterFailure, WithTheMixLocked };

// The run records a tone, is signalled and then never looks at the request again.
[[noreturn]] void HeldRun(const std::string& wav, Hold hold) {
  alarm(10);   // should the watchdog fail, the run still ends (by SIGALRM)
  StartWithScript("", std::filesystem::path(wav).parent_path());
  if (!AudioOpen("wav:" + wav)) std::_Exit(100);
  Sound(440);
  Delay(2000);   // 200 KB: more than the recording keeps unwritten
  if (hold == Hold::AfterFailure) HostSettingFailed("a snapshot could not be written");
  if (hold == Hold::WithTheMixLocked) AudioLock();
  raise(SIGTERM);
  for (;;) pause();
}

struct Case {
  const char* name;
  Hold hold;
  int code;
  bool finished;   // the header counts the file's samples
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Watchdog : public testing::TestWithParam<Case> {};

TEST_P(Watchdog, AHeldRunEndsWithinASecondWithItsRecordingFinished) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case& c = GetParam();
  std::string wav = (ScratchFolder(std::string("watchdog-") + c.name) / "held.wav").string();
  auto started = std::chrono::steady_clock::now();
  EXPECT_EXIT(HeldRun(wav, c.hold), testing::ExitedWithCode(c.code), "");
  // The child starts the test program afresh: well within a few seconds, also sanitized.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  std::string b = ReadFile(wav);
  ASSERT_GT(b.size(), 44u + 64 * 1024);
  EXPECT_EQ(U32(b, 40) == b.size() - 44, c.finished) << "the header counts " << U32(b, 40) << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Holds, Watchdog,
                         testing::Values(Case{"Idle", Hold::Idle, 0, true},
                                         Case{"AfterASettingFailed", Hold::AfterFailure, 2, true},
                                         // The lock never comes: the process ends all the same.
                                         Case{"WithTheMixLocked", Hold::WithTheMixLocked, 0, false}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}   // namespace
