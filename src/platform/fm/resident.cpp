// SPDX-License-Identifier: GPL-2.0-or-later
// The resident FM driver as the machine sees it: one interrupt vector between 80h and BFh
// that leads to the "FMDRV" signature, a driver behind it, and the chip's output that
// the audio mixer takes.
#include "platform/fm/resident.h"

#include <cstring>
#include <memory>

#include "platform/dos.h"
#include "platform/fm.h"
#include "platform/fm/fm_driver.h"
#include "platform/fm/opl_chip.h"
#include "platform/devices/sound_out.h"

namespace {

constexpr uint8_t FirstVector = 0x80;   // the first of the range the game looks through
constexpr size_t SignatureOffset = 0x103;

// The resident program's segment: a jump at 100h, then the signature, the I/O base, the
// vector it took and its version, as the original kept them.
struct ResidentSegment {
  uint8_t bytes[0x110] = {};
};

uint8_t installedVector = 0;
std::unique_ptr<ResidentSegment> segment;
std::unique_ptr<OplChip> chip;
std::unique_ptr<FmDriver> driver;
unsigned callCount = 0;

// The driver program stays resident when it ends well, as the real one did.
[[maybe_unused]] const bool residentProgram = AddResidentProgram("sbfmdrv.com", [] { FmDriverInstall(); });

}   // namespace

void ReadVectorSignature(uint8_t vector, uint8_t bytes[5]) {
  if (installedVector != 0 && vector == installedVector && segment) {
    std::memcpy(bytes, segment->bytes + SignatureOffset, 5);
  } else {
    std::memset(bytes, 0, 5);
  }
}

void CallFmInterrupt(uint8_t vector, FmRegisters& regs) {
  if (installedVector == 0 || vector != installedVector) {
    regs.ax = FmUnknownFunction;   // nothing answers behind a free vector
    return;
  }
  ++callCount;
  AudioLock();
  driver->Call(regs);
  // A song started (or plays on): an output resting in silence plays again.
  if (driver->Playing()) AudioWake();
  AudioUnlock();
}

uint8_t FmDriverInstall() {
  if (installedVector != 0) return installedVector;   // already resident: once is enough
  if (!AudioAvailable()) return 0;
  AudioLock();
  segment = std::make_unique<ResidentSegment>();
  uint8_t* s = segment->bytes;
  s[0x100] = 0xEB;   // jmp short over the data
  s[0x101] = 0x0E;
  s[0x102] = 0x90;
  std::memcpy(s + SignatureOffset, "FMDRV", 6);
  s[0x109] = 0x20;   // I/O base 220h
  s[0x10A] = 0x02;
  s[0x10B] = FirstVector;
  s[0x10C] = 0x16;   // version 1.22
  s[0x10D] = 0x01;
  chip = std::make_unique<OplChip>(DriverCore, AudioSampleRate);
  driver = std::make_unique<FmDriver>(chip.get());
  installedVector = FirstVector;   // every vector of the range is free on our machine
  AudioAddVoice(FmRender);
  AudioUnlock();
  return installedVector;
}

void FmDriverRemove() {
  AudioLock();
  AudioRemoveVoice(FmRender);
  installedVector = 0;
  driver.reset();
  chip.reset();
  segment.reset();
  callCount = 0;
  AudioUnlock();
}

bool FmDriverInstalled() { return installedVector != 0; }

unsigned FmDriverCallCount() { return callCount; }

bool FmRender(int16_t* out, int frames, int sampleRate) {
  // Called by the mixer with its lock held, so the driver cannot change underneath.
  if (installedVector == 0 || !driver) return false;
  if (sampleRate != chip->SampleRate()) chip->SetSampleRate(sampleRate);
  driver->Render(out, frames, sampleRate);
  // Once the song has ended only the last notes' release rings on; the output that
  // rests in silence waits for that to fade (web_sound.cpp).
  return driver->Playing();
}
