// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a WAV recording through the file's descriptor, so that the count of bytes that
// reached the file is known exactly whatever fails, and the header can say just that.
#include "platform/host/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/system.h"

namespace {

constexpr size_t HeaderBytes = 44;
constexpr size_t FlushBytes = 64 * 1024;
constexpr uint32_t UnknownLength = 0xFFFFFFFFu;

void Put16(uint8_t* p, uint32_t v) {
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

// The header for this many data bytes, or for a stream of unknown length.
void MakeHeader(uint8_t* h, int rate, uint64_t dataBytes, bool streaming) {
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, streaming ? UnknownLength : uint32_t(36 + dataBytes));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);   // PCM
  Put16(h + 22, 1);   // mono
  Put32(h + 24, uint32_t(rate));
  Put32(h + 28, uint32_t(rate) * 2);   // bytes a second
  Put16(h + 32, 2);                    // bytes a frame
  Put16(h + 34, 16);                   // bits a sample
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, streaming ? UnknownLength : uint32_t(dataBytes));
}

// Writes everything pending; what reached the file is counted, also when a write fails.
int Flush(WavFile& wav) {
  int error = 0;
  wav.landed += SystemWrite(wav.fd, wav.pending.data(), wav.pending.size(), error);
  wav.pending.clear();
  if (error) wav.failed = true;
  return error;
}

// A file that can be rewound is cut to whole samples and gets the header that counts
// them; one whose very header did not fit holds nothing at all.
int FinishHeader(WavFile& wav) {
  uint64_t data = wav.landed >= HeaderBytes ? (wav.landed - HeaderBytes) & ~uint64_t(1) : 0;
  uint64_t keep = wav.landed >= HeaderBytes ? HeaderBytes + data : 0;
  if (keep != wav.landed)
    if (int error = SystemCutFile(wav.fd, keep)) return error;
  if (keep == 0) return 0;
  uint8_t h[HeaderBytes];
  MakeHeader(h, wav.rate, data, false);
  return SystemWriteAt(wav.fd, h, sizeof h, 0);
}

}   // namespace

bool WavOpen(WavFile& wav, const std::string& path, int sampleRate, std::string& reason) {
  wav = WavFile();
  // A FIFO is given half a second for its reader to come (one started just before the
  // game), then refused (SystemCreateForWriting).
  int error = 0;
  wav.fd = SystemCreateForWriting(path, wav.streaming, error);
  if (wav.fd < 0) {
    reason = error == ENXIO ? "nothing reads from it" : std::strerror(error);
    return false;
  }
  wav.rate = sampleRate;
  wav.pending.reserve(FlushBytes);
  wav.pending.resize(HeaderBytes);
  MakeHeader(wav.pending.data(), sampleRate, 0, wav.streaming);
  return true;
}

int WavAppend(WavFile& wav, const int16_t* samples, size_t count) {
  if (wav.failed || wav.fd < 0) return 0;
  int error = 0;
  if (!wav.streaming) {
    uint64_t room = (HeaderBytes + WavMostDataBytes - wav.landed - wav.pending.size()) / 2;
    if (count > room) {
      count = size_t(room);
      error = EFBIG;
    }
  }
  // The buffer never grows past its first size: a recording holds its memory flat.
  while (count > 0) {
    size_t at = wav.pending.size();
    size_t n = std::min(count, (FlushBytes - at) / 2);
    wav.pending.resize(at + 2 * n);
    for (size_t i = 0; i < n; ++i) Put16(&wav.pending[at + 2 * i], uint16_t(samples[i]));
    samples += n;
    count -= n;
    if (wav.pending.size() + 2 > FlushBytes)
      if (int failed = Flush(wav)) return failed;
  }
  if (error) {
    Flush(wav);
    wav.failed = true;
  }
  return error;
}

int WavClose(WavFile& wav) {
  if (wav.fd < 0) return 0;
  bool failedBefore = wav.failed;
  int error = wav.failed ? 0 : Flush(wav);
  wav.pending.clear();
  if (!wav.streaming) {
    int header = FinishHeader(wav);
    if (!error && !failedBefore) error = header;
  }
  if (int closed = SystemCloseFile(wav.fd); closed && !error && !failedBefore) error = closed;
  wav.fd = -1;
  return error;
}
