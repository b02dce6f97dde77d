// SPDX-License-Identifier: GPL-2.0-or-later
// The FM driver's functions: status byte, instruments, clock, transposition, play, stop, reset.
#include "platform/fm/fm_driver.h"

#include <algorithm>

#include "platform/dos.h"

FmDriver::FmDriver(Copl* chip) : chip(chip), player(chip) { Reset(); }

void FmDriver::Reset() {
  player.Stop();
  player.ResetChip();
  player.SetInstruments(nullptr, 0);
  player.SetTranspose(0);
  divisor = DefaultClockDivisor;
  tickProgress = 0;
  if (status) status->store(0);
}

void FmDriver::Call(FmRegisters& regs) {
  switch (regs.bx) {
    case 1: {
      // The address comes back as the previous one, and the new byte starts at 0.
      auto* byte = static_cast<std::atomic<uint8_t>*>(const_cast<void*>(regs.address));
      regs.address = status;
      status = byte;
      player.SetStatus(status);
      if (status) status->store(0);
      regs.ax = FmOk;
      return;
    }
    case 2: {
      // Only whole records inside the song's memory block are taken.
      auto* records = static_cast<const uint8_t*>(regs.address);
      int count = regs.cx & 0xFF;
      const uint8_t* blockEnd = records ? DosBlockEnd(records) : nullptr;
      int available = blockEnd ? static_cast<int>((blockEnd - records) / CmfRecordSize) : 0;
      player.ResetChip();
      player.SetInstruments(records, std::min(count, available));
      regs.ax = FmOk;
      return;
    }
    case 4:
      divisor = regs.ax ? regs.ax : 0x10000;   // a count of 0 is the timer's longest period
      regs.ax = FmOk;
      return;
    case 5:
      player.SetTranspose(static_cast<int16_t>(regs.ax));
      regs.ax = FmOk;
      return;
    case 6: {
      if (player.Playing()) {
        regs.ax = FmAlreadyPlaying;
        return;
      }
      auto* music = static_cast<const uint8_t*>(regs.address);
      const uint8_t* musicEnd = music ? DosBlockEnd(music) : nullptr;
      if (status) status->store(0xFF);
      tickProgress = 0;
      player.Start(musicEnd ? music : nullptr, musicEnd);
      regs.ax = FmOk;
      return;
    }
    case 7:
      if (!player.Playing()) {
        regs.ax = FmNotPlaying;
        return;
      }
      player.Stop();
      if (status) status->store(0);
      regs.ax = FmOk;
      return;
    case 8:
      Reset();
      regs.ax = FmOk;
      return;
    default: regs.ax = FmUnknownFunction; return;
  }
}

void FmDriver::Render(int16_t* out, int frames, int sampleRate) {
  if (frames <= 0 || sampleRate <= 0) return;
  if (sampleRate != lastRate) {
    tickProgress = 0;
    lastRate = sampleRate;
    stage.SetSampleRate(sampleRate);
  }
  // The chip runs from tick to tick into one block, and the output stage takes the block
  // in one pass.
  if (chipOut.size() < size_t(frames)) chipOut.resize(size_t(frames));
  const uint64_t tickUnits = uint64_t(divisor) * uint64_t(sampleRate);
  const uint64_t sampleUnits = TimerClock;
  int done = 0;
  while (done < frames) {
    int chunk = frames - done;
    if (player.Playing()) {
      if (tickProgress >= tickUnits) tickProgress = tickUnits;   // the divisor shrank
      uint64_t untilTick = (tickUnits - tickProgress + sampleUnits - 1) / sampleUnits;
      if (untilTick == 0) untilTick = 1;
      chunk = static_cast<int>(std::min<uint64_t>(untilTick, uint64_t(frames - done)));
    }
    chip->update(chipOut.data() + done, chunk);
    done += chunk;
    if (player.Playing()) {
      tickProgress += uint64_t(chunk) * sampleUnits;
      // Every tick due by the chunk's last sample runs, in order (fewer when the song
      // ends on one).
      if (tickProgress >= tickUnits) tickProgress -= player.Tick(tickProgress / tickUnits) * tickUnits;
    }
  }
  if (out) stage.Mix(chipOut.data(), out, frames);
}
