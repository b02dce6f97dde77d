// SPDX-License-Identifier: GPL-2.0-or-later
// A WAV recording as it is written (platform-internal): mono 16-bit samples. The file
// tells the truth about what it holds: a file that can be rewound gets, when it is
// closed, a header that counts the samples that reached it, also after a write failed
// (a full disk); one that cannot (a pipe, a FIFO) gets the streaming form's "unknown
// length" (0xFFFFFFFF sizes) from the start, as streaming tools write it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WavFile {
  int fd = -1;
  int rate = 0;
  bool streaming = false;   // cannot be rewound: the header is never written again
  bool failed = false;      // a write failed: what follows is dropped
  uint64_t landed = 0;      // bytes that reached the file, the header's among them
  std::vector<uint8_t> pending;
};

// Opens path for a recording at this rate; false with the reason (strerror, or the
// FIFO nobody reads) when it cannot. A FIFO's reader is waited for half a second at most.
bool WavOpen(WavFile& wav, const std::string& path, int sampleRate, std::string& reason);
// Adds samples. 0, or the errno of the write that failed, given once: after it, samples
// are dropped. A file that would grow past what a WAV header can count fails with EFBIG.
int WavAppend(WavFile& wav, const int16_t* samples, size_t count);
// Writes what is pending, makes the header tell what the file holds, closes it. 0, or
// the errno of a failure not reported before.
int WavClose(WavFile& wav);
// The data bytes a WAV header can count (its sizes are 32 bits).
constexpr uint64_t WavMostDataBytes = 0xFFFFFFD0u;
