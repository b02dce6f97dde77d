// SPDX-License-Identifier: GPL-2.0-or-later
// A WAV recording's header tells what the file holds: after a write fails part way (the
// file-size limit stands in for a full disk), and as the streaming form on a pipe.
#include "platform/host/wav_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/scratch.h"

using test_support::ReadFile;
using test_support::ScratchFolder;

namespace {

uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// While one lives, a file cannot grow past the given size: a write beyond it fails with
// EFBIG, as one fails with ENOSPC on a full disk, after writing what fits.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);   // else the process ends at the failing write
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  struct rlimit saved;
};

std::vector<int16_t> Ramp(size_t count) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = int16_t(i * 7);
  return samples;
}

TEST(WavFile, AWriteThatFailsPartWayLeavesAHeaderThatCountsWhatLanded) {
  auto folder = ScratchFolder("wav-file");
  const std::vector<int16_t> samples = Ramp(100000);   // 200,000 bytes: several flushes
  struct Case {
    const char* what;
    rlim_t limit;      // the file's most bytes
    size_t expected;   // what the file holds after the close
  } cases[] = {
      {"the header itself cut", 20, 0},
      {"room for the header only", 44, 44},
      {"cut in the middle of a sample", 44 + 70001, 44 + 70000},
      {"cut between samples", 44 + 150000, 44 + 150000},
  };
  for (const Case& c : cases) {
    std::string path = (folder / "cut.wav").string();
    WavFile wav;
    std::string reason;
    ASSERT_TRUE(WavOpen(wav, path, 49716, reason)) << reason;
    int appended = 0, closed = 0;
    {
      FileSizeLimit limit(c.limit);
      for (size_t at = 0; at < samples.size(); at += 4096) {
        int error = WavAppend(wav, samples.data() + at, std::min<size_t>(4096, samples.size() - at));
        if (error) {
          EXPECT_EQ(appended, 0) << c.what << ": the failure is told once";
          appended = error;
        }
      }
      closed = WavClose(wav);
    }
    EXPECT_EQ(appended, EFBIG) << c.what;
    EXPECT_EQ(closed, 0) << c.what << ": the failure was told already";
    std::string b = ReadFile(path);
    ASSERT_EQ(b.size(), c.expected) << c.what;
    if (b.empty()) continue;
    EXPECT_EQ(U32(b, 4), b.size() - 8) << c.what;
    EXPECT_EQ(U32(b, 40), b.size() - 44) << c.what;
    EXPECT_EQ(b.compare(44, std::string::npos,
                        std::string(reinterpret_cast<const char*>(samples.data()), b.size() - 44)),
              0)
        << c.what << ": the samples that landed are the first ones";
  }
}

TEST(WavFile, APipeGetsTheStreamingHeaderOfUnknownLength) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  WavFile wav;
  std::string reason;
  ASSERT_TRUE(WavOpen(wav, "/proc/self/fd/" + std::to_string(ends[1]), 49716, reason)) << reason;
  close(ends[1]);
  const std::vector<int16_t> samples = Ramp(1000);
  EXPECT_EQ(WavAppend(wav, samples.data(), samples.size()), 0);
  EXPECT_EQ(WavClose(wav), 0);
  std::string b;
  char block[4096];
  for (ssize_t n; (n = read(ends[0], block, sizeof block)) > 0;) b.append(block, size_t(n));
  close(ends[0]);
  ASSERT_EQ(b.size(), 44 + 2000u);
  EXPECT_EQ(b.compare(0, 4, "RIFF"), 0);
  EXPECT_EQ(U32(b, 4), 0xFFFFFFFFu);
  EXPECT_EQ(U32(b, 24), 49716u);
  EXPECT_EQ(U32(b, 40), 0xFFFFFFFFu);
}

TEST(WavFile, AnOpenThatFailsSaysWhy) {
  auto folder = ScratchFolder("wav-open");
  std::string fifo = (folder / "nobody-reads").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path, reason;
  } cases[] = {
      {(folder / "no-folder" / "x.wav").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
      {fifo, "nothing reads from it"},   // refused soon, never waited on for good
  };
  for (const Case& c : cases) {
    WavFile wav;
    std::string reason;
    EXPECT_FALSE(WavOpen(wav, c.path, 49716, reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
}

}   // namespace
