// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated OPL2: one of AdPlug's cores, folded to mono, with a register copy.
#include "platform/fm/opl_chip.h"

#include <adplug/emuopl.h>
#include <adplug/kemuopl.h>
#include <adplug/nemuopl.h>
#include <adplug/wemuopl.h>

#include <algorithm>
#include <cstring>

const char* OplCoreName(OplCore core) {
  switch (core) {
    case OplCore::Woody: return "woody";
    case OplCore::Nuked: return "nuked";
    case OplCore::Satoh: return "satoh";
    case OplCore::Ken: return "ken";
  }
  return "?";
}

OplChip::OplChip(OplCore core, int sampleRate) : core(core), rate(sampleRate > 0 ? sampleRate : 49716) {
  currType = TYPE_OPL2;
  Build();
}

OplChip::~OplChip() = default;

void OplChip::Build() {
  switch (core) {
    case OplCore::Woody:
      emulator = std::make_unique<CWemuopl>(rate, true, false);
      channels = 1;
      break;
    case OplCore::Nuked:
      emulator = std::make_unique<CNemuopl>(rate);
      channels = 2;
      break;
    case OplCore::Satoh:
      emulator = std::make_unique<CEmuopl>(rate, true, false);
      channels = 1;
      break;
    case OplCore::Ken:
      emulator = std::make_unique<CKemuopl>(rate, true, false);
      channels = 1;
      break;
  }
  emulator->init();
  // An OPL3 core must stay in its OPL2 mode.
  if (core == OplCore::Nuked) {
    emulator->setchip(1);
    emulator->write(0x05, 0);
    emulator->setchip(0);
  }
}

void OplChip::SetSampleRate(int sampleRate) {
  if (sampleRate <= 0 || sampleRate == rate) return;
  rate = sampleRate;
  Build();
  // The register file comes back; the key-on bits last, once every voice is set up.
  for (int r = 0x01; r < 0x100; r++) {
    if ((r >= 0xB0 && r <= 0xB8) || r == 0xBD) continue;
    emulator->write(r, registers[r]);
  }
  for (int r = 0xB0; r <= 0xB8; r++) emulator->write(r, registers[r]);
  emulator->write(0xBD, registers[0xBD]);
}

void OplChip::write(int reg, int val) {
  if (reg < 0 || reg > 0xFF) return;
  registers[reg] = static_cast<uint8_t>(val);
  emulator->write(reg, val & 0xFF);
  quietSamples = 0;
}

void OplChip::init() {
  std::memset(registers, 0, sizeof registers);
  emulator->init();
  if (core == OplCore::Nuked) {
    emulator->setchip(1);
    emulator->write(0x05, 0);
    emulator->setchip(0);
  }
  quietSamples = 0;
}

bool OplChip::AnyKeyOn() const {
  for (int r = 0xB0; r <= 0xB8; r++)
    if (registers[r] & 0x20) return true;
  return (registers[0xBD] & 0x20) && (registers[0xBD] & 0x1F);
}

void OplChip::update(short* buf, int samples) {
  if (samples <= 0) return;
  // Half a second of silence with every key off: the chip has nothing more to say until
  // the next register write, so the core need not run.
  if (quietSamples >= rate / 2) {
    std::fill(buf, buf + samples, short(0));
    return;
  }
  bool keys = AnyKeyOn();
  if (channels == 1) {
    emulator->update(buf, samples);
  } else {
    if (frame.size() < size_t(samples) * channels) frame.resize(size_t(samples) * channels);
    emulator->update(frame.data(), samples);
    for (int i = 0; i < samples; i++) buf[i] = static_cast<short>((frame[i * 2] + frame[i * 2 + 1]) / 2);
  }
  if (keys) {
    quietSamples = 0;
    return;
  }
  for (int i = 0; i < samples; i++) {
    if (buf[i] > 2 || buf[i] < -2) {
      quietSamples = 0;
    } else if (quietSamples < rate) {
      quietSamples++;
    }
  }
}
