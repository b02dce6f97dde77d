// SPDX-License-Identifier: GPL-2.0-or-later
// The CMF event player inside the FM driver (platform-internal): reads a song's music
// block one timer tick at a time and plays it on an OPL2 through AdPlug's Copl interface,
// allocating the chip's voices the way Creative's driver does.
#pragma once
#include <adplug/opl.h>

#include <atomic>
#include <cstdint>

constexpr int CmfRecordSize = 16;
constexpr int CmfMaxInstruments = 255;   // the driver keeps the count's low byte

class CmfPlayer {
 public:
  explicit CmfPlayer(Copl* chip);

  void SetChip(Copl* chip) { opl = chip; }
  // The chip as after the driver's reset: waveform select on, melody mode, every
  // operator given the silent timbre, every program 0.
  void ResetChip();
  // A copy of the song's instrument records; count 0 falls back to one built-in sound.
  void SetInstruments(const uint8_t* records, int count);
  void SetTranspose(int semitones) { transpose = semitones; }
  // Where marker values and the end of the song are reported (may be null).
  void SetStatus(std::atomic<uint8_t>* byte) { status = byte; }

  // Plays the music block [music, end): every voice free, no bends, melody mode.
  void Start(const uint8_t* music, const uint8_t* end);
  void Stop();   // keys every voice off; the status byte is the caller's
  bool Playing() const { return playing; }
  // Up to count ticks of the song's clock, each as the timer interrupt ran it: the events
  // that are due on a tick run on it, and the ticks between events only count down.
  // Returns the ticks that ran: fewer than count when the song ends on one (then the
  // status byte becomes 0), none when it is not playing.
  uint64_t Tick(uint64_t count);

 private:
  struct Voice {
    int owner = -1;   // the MIDI channel that last used it
    int key = 0;      // as the song gave it
    bool sounding = false;
    bool used = false;   // since play start
    uint32_t age = 0;    // tick count when its note began
    uint16_t fnum = 0;
    uint8_t block = 0;
  };
  struct Instrument {
    uint8_t bytes[CmfRecordSize];
  };

  // Reading the music block; every read is checked against its end.
  bool ReadByte(uint8_t& b);
  bool ReadNumber(uint32_t& value);   // a variable-length delta or length
  bool Skip(uint32_t count);
  void RunDueEvents();
  void RunEvent();
  void End();

  void NoteOn(int channel, int key, int velocity);
  void NoteOff(int channel, int key);
  void ProgramChange(int channel, int program);
  void Controller(int channel, int controller, int value);
  void SetRhythmMode(bool on);

  int MelodyVoices() const { return rhythm ? 6 : 9; }
  bool IsDrumChannel(int channel) const { return rhythm && channel >= 11; }
  int AllocateVoice(int channel);
  void LoadVoice(int voice, int channel);
  void LoadDrum(int drum, const Instrument& ins);
  const Instrument& ProgramOf(int channel) const;
  void Pitch(int key, int bend, uint16_t& fnum, uint8_t& block) const;
  void WritePitch(int channel, uint16_t fnum, uint8_t block, bool keyOn);
  static uint8_t Level(uint8_t tlByte, int velocity);
  void KeyOff(int voice);
  void KeyAllOff();
  void SilenceOperators();
  void SilenceOperator(int slot, int half);
  void Write(int reg, int val);   // to the chip, and into the copy of its registers

  Copl* opl;
  uint8_t written[256] = {};   // every register as last written
  // Operator slots (bit n for slot n) that were keyed since they last had the silent
  // timbre, so may still be dying away; and those that a reset left sounding as they were
  // instead of giving them the silent timbre.
  uint32_t ringing = 0;
  uint32_t unsilenced = 0;
  std::atomic<uint8_t>* status = nullptr;
  Instrument instruments[CmfMaxInstruments];
  int instrumentCount = 0;
  int transpose = 0;

  const uint8_t* pos = nullptr;
  const uint8_t* end = nullptr;
  bool playing = false;
  uint32_t wait = 0;   // ticks before the next event
  uint32_t age = 0;    // ticks that ran events since play start
  uint8_t runningStatus = 0;
  bool rhythm = false;
  uint8_t bd = 0xC0;   // register BD as last written
  int program[16] = {};
  int bend[16] = {};   // 1/64 semitone
  Voice voices[9];
};
