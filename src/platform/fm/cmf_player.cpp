// SPDX-License-Identifier: GPL-2.0-or-later
// The CMF event player: Creative's way of turning a music block into OPL2 register writes.
#include "platform/fm/cmf_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// F-numbers for one octave in 768 steps (1/64 semitone), block 4, tuned to the chip's own
// 49716 Hz so that A above middle C is 440 Hz.
struct FnumTable {
  uint16_t f[768];
  FnumTable() {
    for (int i = 0; i < 768; i++)
      f[i] = static_cast<uint16_t>(std::lround(65536.0 * 440.0 * std::pow(2.0, (i - 576) / 768.0) / 49716.0));
  }
};
const FnumTable fnumTable;

int ModulatorSlot(int voice) { return (voice / 3) * 8 + voice % 3; }
int CarrierSlot(int voice) { return ModulatorSlot(voice) + 3; }

// The timbre the driver leaves on every operator when it resets: nothing sounds with it.
const uint8_t SilentTimbre[11] = {0x01, 0x11, 0x4F, 0x00, 0xF1, 0xF2, 0x53, 0x74, 0x00, 0x00, 0x08};

// A plain organ-like sound, for a song that brings no instruments at all.
const uint8_t BuiltInSound[CmfRecordSize] = {0x01, 0x01, 0x1A, 0x00, 0xF2, 0xF2, 0x55, 0x55,
                                             0x00, 0x00, 0x0A, 0,    0,    0,    0,    0};

// The five drums of rhythm mode, on MIDI channels 11 to 15.
struct Drum {
  uint8_t bit;          // in register BD
  uint8_t levelReg;     // total level written at note-on
  uint8_t pitchVoice;   // whose A/B registers carry its pitch
  uint8_t levelByte;    // the instrument byte its level comes from
  uint8_t slot;         // the one operator of a one-operator drum
};
const Drum Drums[5] = {
    {0x10, 0x53, 6, 3, 0x10},   // bass drum: both operators of voice 6
    {0x08, 0x54, 7, 2, 0x14},   // snare
    {0x04, 0x52, 8, 2, 0x12},   // tom-tom
    {0x02, 0x55, 8, 2, 0x15},   // top cymbal
    {0x01, 0x51, 7, 2, 0x11},   // hi-hat
};

// The operators a drum sounds with: both of voice 6 for the bass drum, one for the others.
uint32_t DrumSlots(int drum) { return drum == 0 ? (1u << 0x10) | (1u << 0x13) : 1u << Drums[drum].slot; }

}   // namespace

CmfPlayer::CmfPlayer(Copl* chip) : opl(chip) { SetInstruments(nullptr, 0); }

void CmfPlayer::SetInstruments(const uint8_t* records, int count) {
  if (count > CmfMaxInstruments) count = CmfMaxInstruments;
  if (!records || count <= 0) {
    std::memcpy(instruments[0].bytes, BuiltInSound, CmfRecordSize);
    instrumentCount = 1;
  } else {
    std::memcpy(instruments, records, size_t(count) * CmfRecordSize);
    instrumentCount = count;
  }
  for (int& p : program) p = 0;
}

const CmfPlayer::Instrument& CmfPlayer::ProgramOf(int channel) const {
  return instruments[program[channel] % instrumentCount];
}

void CmfPlayer::ResetChip() {
  Write(0x01, 0x20);
  Write(0x08, 0x00);
  KeyAllOff();
  SilenceOperators();
  rhythm = false;
  bd = 0xC0;
  Write(0xBD, bd);
  for (Voice& v : voices) v = Voice();
  for (int& p : program) p = 0;
  for (int& b : bend) b = 0;
}

// The silent timbre goes to every operator that has nothing left to say. One keyed since
// it last had it may still be dying away, and the silent timbre (its carrier at full
// level) would make that note louder for a moment, retuned and recoloured. So it keeps
// its sound and only fades no slower than the silent timbre would; it gets the silent
// timbre if it is struck again without a sound of its own (a drum with no program).
void CmfPlayer::SilenceOperators() {
  for (int v = 0; v < 9; v++) {
    int m = ModulatorSlot(v), c = CarrierSlot(v);
    for (int slot : {m, c}) {
      uint32_t bit = 1u << slot;
      if (ringing & bit) {
        int release = SilentTimbre[slot == m ? 6 : 7] & 0x0F;
        uint8_t now = written[0x80 + slot];
        if ((now & 0x0F) < release) Write(0x80 + slot, (now & 0xF0) | release);
        unsilenced |= bit;
      } else {
        SilenceOperator(slot, slot == m ? 0 : 1);
      }
    }
    if (!(ringing & ((1u << m) | (1u << c)))) Write(0xC0 + v, SilentTimbre[10]);
  }
}

// One operator's half of the silent timbre: half 0 the modulator's bytes, 1 the carrier's.
void CmfPlayer::SilenceOperator(int slot, int half) {
  const uint8_t* t = SilentTimbre + half;
  Write(0x20 + slot, t[0]);
  Write(0x40 + slot, t[2]);
  Write(0x60 + slot, t[4]);
  Write(0x80 + slot, t[6]);
  Write(0xE0 + slot, t[8]);
  ringing &= ~(1u << slot);
  unsilenced &= ~(1u << slot);
}

void CmfPlayer::Write(int reg, int val) {
  written[reg & 0xFF] = static_cast<uint8_t>(val);
  opl->write(reg, val);
}

// Only the key bit goes: a released note dies away at the pitch it had. (A frequency of 0
// would stop its oscillator where it stood, and the note's release would then come out
// as a slowly sinking DC level: a thump.)
void CmfPlayer::KeyOff(int voice) {
  int reg = 0xB0 + voice;
  Write(reg, written[reg] & ~0x20);
}

void CmfPlayer::KeyAllOff() {
  for (int v = 0; v < 9; v++) {
    KeyOff(v);
    voices[v].sounding = false;
  }
  if (bd & 0x1F) {
    bd &= 0xE0;
    Write(0xBD, bd);
  }
}

void CmfPlayer::Start(const uint8_t* music, const uint8_t* musicEnd) {
  KeyAllOff();
  pos = music;
  end = music ? musicEnd : nullptr;
  if (!pos || !end || end < pos) pos = end = nullptr;
  for (Voice& v : voices) v = Voice();
  for (int& b : bend) b = 0;
  for (int& p : program) p = 0;
  rhythm = false;
  bd = 0xC0;
  Write(0xBD, bd);
  runningStatus = 0;
  age = 0;
  playing = true;
  if (!ReadNumber(wait)) End();
}

void CmfPlayer::Stop() {
  playing = false;
  KeyAllOff();
}

void CmfPlayer::End() {
  playing = false;
  KeyAllOff();
  if (status) status->store(0);
}

// An event with delta D runs D ticks after the one before it; the first one runs on the
// tick after its delta has been counted down, as on the original timer interrupt. A song
// on a fast clock has many ticks to a sample: those that only count down the wait go in
// one step.
uint64_t CmfPlayer::Tick(uint64_t count) {
  uint64_t ran = 0;
  while (ran < count && playing) {
    if (wait > 0) {
      const uint32_t idle = uint32_t(std::min<uint64_t>(wait, count - ran));
      wait -= idle;
      ran += idle;
    } else {
      RunDueEvents();
      ran++;
    }
  }
  return ran;
}

void CmfPlayer::RunDueEvents() {
  ++age;
  for (;;) {
    RunEvent();
    if (!playing) return;
    uint32_t delta;
    if (!ReadNumber(delta)) {
      End();
      return;
    }
    if (delta > 0) {
      wait = delta - 1;
      return;
    }
  }
}

bool CmfPlayer::ReadByte(uint8_t& b) {
  if (pos >= end) return false;
  b = *pos++;
  return true;
}

bool CmfPlayer::ReadNumber(uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; i++) {
    uint8_t b;
    if (!ReadByte(b)) return false;
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return true;   // four bytes are as long as a delta gets; the next byte starts the event
}

bool CmfPlayer::Skip(uint32_t count) {
  if (count > uint32_t(end - pos)) return false;
  pos += count;
  return true;
}

void CmfPlayer::RunEvent() {
  uint8_t b;
  if (!ReadByte(b)) return End();
  uint8_t st = b;
  int firstData = -1;
  if (b < 0x80) {
    if (runningStatus == 0) return;   // a stray data byte: nothing to repeat
    st = runningStatus;
    firstData = b;
  }
  auto data = [&](uint8_t& out) {
    if (firstData >= 0) {
      out = static_cast<uint8_t>(firstData);
      firstData = -1;
      return true;
    }
    if (!ReadByte(out)) return false;
    out &= 0x7F;
    return true;
  };
  if (st < 0xF0) {
    runningStatus = st;
    int channel = st & 0x0F;
    uint8_t d1 = 0, d2 = 0;
    switch (st >> 4) {
      case 0x8:
        if (!data(d1) || !data(d2)) return End();
        NoteOff(channel, d1);
        return;
      case 0x9:
        if (!data(d1) || !data(d2)) return End();
        if (d2 == 0) {
          NoteOff(channel, d1);
        } else {
          NoteOn(channel, d1, d2);
        }
        return;
      case 0xB:
        if (!data(d1) || !data(d2)) return End();
        Controller(channel, d1, d2);
        return;
      case 0xC:
        if (!data(d1)) return End();
        ProgramChange(channel, d1);
        return;
      case 0xD:
        if (!data(d1)) return End();
        return;
      default:   // An (aftertouch), En (pitch wheel): not played
        if (!data(d1) || !data(d2)) return End();
        return;
    }
  }
  uint32_t length = 0;
  uint8_t type = 0;
  switch (st) {
    case 0xF0:
    case 0xF7:
      if (!ReadNumber(length) || !Skip(length)) return End();
      return;
    case 0xF2:
      if (!Skip(2)) return End();
      return;
    case 0xF3:
      if (!Skip(1)) return End();
      return;
    case 0xFC: return End();
    case 0xFF:
      if (!ReadByte(type)) return End();
      if (type == 0x2F) return End();
      if (!ReadNumber(length) || !Skip(length)) return End();
      return;
    default: return;
  }
}

uint8_t CmfPlayer::Level(uint8_t tlByte, int velocity) {
  int volume = 63 - (tlByte & 63);
  int level = 63 - ((volume * (velocity | 0x80)) >> 8);
  return static_cast<uint8_t>(level | (tlByte & 0xC0));
}

void CmfPlayer::Pitch(int key, int channelBend, uint16_t& fnum, uint8_t& block) const {
  key += transpose;
  if (key < 0) key = 0;
  if (key > 127) key = 127;
  int octave = key / 12 - 1;
  int index = (key % 12) * 64 + channelBend;
  while (index < 0) {
    index += 768;
    octave--;
  }
  while (index >= 768) {
    index -= 768;
    octave++;
  }
  int f = fnumTable.f[index];
  // Below block 0 and above block 7 the F-number carries the octave, as far as its ten bits go.
  while (octave < 0) {
    f = (f + 1) / 2;
    octave++;
  }
  while (octave > 7 && f * 2 <= 1023) {
    f *= 2;
    octave--;
  }
  if (octave > 7) octave = 7;
  fnum = static_cast<uint16_t>(f);
  block = static_cast<uint8_t>(octave);
}

void CmfPlayer::WritePitch(int voice, uint16_t fnum, uint8_t block, bool keyOn) {
  Write(0xA0 + voice, fnum & 0xFF);
  Write(0xB0 + voice, (keyOn ? 0x20 : 0) | (block << 2) | ((fnum >> 8) & 3));
}

void CmfPlayer::LoadVoice(int voice, int channel) {
  const uint8_t* b = ProgramOf(channel).bytes;
  int m = ModulatorSlot(voice), c = CarrierSlot(voice);
  Write(0x20 + m, b[0]);
  Write(0x20 + c, b[1]);
  Write(0x40 + m, b[2]);
  Write(0x40 + c, b[3]);
  Write(0x60 + m, b[4]);
  Write(0x60 + c, b[5]);
  Write(0x80 + m, b[6]);
  Write(0x80 + c, b[7]);
  Write(0xE0 + m, b[8]);
  Write(0xE0 + c, b[9]);
  Write(0xC0 + voice, b[10] & 0x0F);
  voices[voice].owner = channel;
  unsilenced &= ~((1u << m) | (1u << c));
}

void CmfPlayer::LoadDrum(int drum, const Instrument& ins) {
  const uint8_t* b = ins.bytes;
  if (drum == 0) {
    Write(0x30, b[0]);
    Write(0x33, b[1]);
    Write(0x50, b[2]);
    Write(0x53, b[3]);
    Write(0x70, b[4]);
    Write(0x73, b[5]);
    Write(0x90, b[6]);
    Write(0x93, b[7]);
    Write(0xF0, b[8]);
    Write(0xF3, b[9]);
    Write(0xC6, b[10] & 0x0F);
  } else {
    int s = Drums[drum].slot;
    Write(0x20 + s, b[0]);
    Write(0x60 + s, b[4]);
    Write(0x80 + s, b[6]);
    Write(0xE0 + s, b[8]);
    Write(0xC0 + Drums[drum].pitchVoice, b[10] & 0x0F);
  }
  unsilenced &= ~DrumSlots(drum);
}

// Creative's order: a voice this channel released, a voice not used yet, any released
// voice, and only then the voice whose note began longest ago.
int CmfPlayer::AllocateVoice(int channel) {
  int n = MelodyVoices();
  for (int v = 0; v < n; v++)
    if (voices[v].used && !voices[v].sounding && voices[v].owner == channel) return v;
  for (int v = 0; v < n; v++)
    if (!voices[v].used) return v;
  for (int v = 0; v < n; v++)
    if (!voices[v].sounding) return v;
  int oldest = 0;
  for (int v = 1; v < n; v++)
    if (voices[v].age < voices[oldest].age) oldest = v;
  KeyOff(oldest);
  voices[oldest].sounding = false;
  return oldest;
}

void CmfPlayer::NoteOn(int channel, int key, int velocity) {
  if (IsDrumChannel(channel)) {
    int drum = channel - 11;
    const Drum& d = Drums[drum];
    // A drum the song never gave a sound plays the silent timbre, as after a reset.
    for (int slot = 0; slot < 22; slot++)
      if (DrumSlots(drum) & unsilenced & (1u << slot)) SilenceOperator(slot, slot % 8 >= 3 ? 1 : 0);
    ringing |= DrumSlots(drum);
    const uint8_t* b = ProgramOf(channel).bytes;
    Write(d.levelReg, Level(b[d.levelByte], velocity));
    uint16_t fnum;
    uint8_t block;
    Pitch(key, bend[channel], fnum, block);
    WritePitch(d.pitchVoice, fnum, block, false);
    bd |= d.bit;
    Write(0xBD, bd);
    return;
  }
  int v = AllocateVoice(channel);
  Voice& voice = voices[v];
  if (voice.owner != channel) LoadVoice(v, channel);
  ringing |= (1u << ModulatorSlot(v)) | (1u << CarrierSlot(v));
  Write(0x40 + CarrierSlot(v), Level(ProgramOf(channel).bytes[3], velocity));
  Pitch(key, bend[channel], voice.fnum, voice.block);
  WritePitch(v, voice.fnum, voice.block, true);
  voice.key = key;
  voice.sounding = true;
  voice.used = true;
  voice.age = age;
}

void CmfPlayer::NoteOff(int channel, int key) {
  if (IsDrumChannel(channel)) {
    bd &= ~Drums[channel - 11].bit;
    Write(0xBD, bd);
    return;
  }
  for (int v = 0; v < MelodyVoices(); v++) {
    Voice& voice = voices[v];
    if (voice.sounding && voice.owner == channel && voice.key == key) {
      KeyOff(v);
      voice.sounding = false;
      return;
    }
  }
}

void CmfPlayer::ProgramChange(int channel, int newProgram) {
  program[channel] = newProgram % instrumentCount;
  if (IsDrumChannel(channel)) {
    LoadDrum(channel - 11, ProgramOf(channel));
    return;
  }
  for (int v = 0; v < MelodyVoices(); v++) {
    Voice& voice = voices[v];
    if (voice.owner != channel) continue;
    if (voice.sounding) {
      LoadVoice(v, channel);
    } else {
      voice.owner = -1;   // must take the new sound before it plays again
      voice.used = false;
    }
  }
}

void CmfPlayer::Controller(int channel, int controller, int value) {
  switch (controller) {
    case 0x66:
      // The status byte reads 0 only once the song has ended or been stopped: a marker
      // of 0 would tell the game the song is over while it plays on, and the game would
      // then start it again into a driver that is still playing it.
      if (status && value != 0) status->store(static_cast<uint8_t>(value));
      return;
    case 0x67: SetRhythmMode(value != 0); return;
    case 0x68:
    case 0x69:
      bend[channel] = controller == 0x68 ? value >> 2 : -(value >> 2);
      if (IsDrumChannel(channel)) return;
      for (int v = 0; v < MelodyVoices(); v++) {
        Voice& voice = voices[v];
        if (voice.sounding && voice.owner == channel) {
          Pitch(voice.key, bend[channel], voice.fnum, voice.block);
          WritePitch(v, voice.fnum, voice.block, true);
        }
      }
      return;
    default: return;
  }
}

void CmfPlayer::SetRhythmMode(bool on) {
  KeyAllOff();
  SilenceOperators();
  for (Voice& v : voices) v = Voice();
  for (int& p : program) p = 0;
  rhythm = on;
  bd = on ? 0xE0 : 0xC0;
  Write(0xBD, bd);
}
