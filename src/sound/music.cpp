// SPDX-License-Identifier: GPL-2.0-or-later
// Background music: the player's choice at start-up, the song control of the screens and
// the calls into the resident FM driver.
#include "sound/music.h"

#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/dos.h"
#include "platform/fm.h"

namespace sound {

bool MusicEnabled = false;
base::Text<255> DriverPath;
uint16_t MusicError = 0;
uint8_t DriverInterrupt = 0;
bool DriverFound = false;
std::atomic<uint8_t> PlayStatus{0};
CmfSong CurrentSong;

namespace {

const char* const DriverProgram = "sbfmdrv.com";
const char* const SongNames[3] = {"kudo1.cmf", "kudo2.cmf", "kudo3.cmf"};

enum DriverFunction : uint16_t {
  SetStatusAddress = 1,
  SetInstruments = 2,
  SetClockRate = 4,
  Transpose = 5,
  PlayMusic = 6,
  StopMusic = 7,
  ResetDriver = 8,
};

uint16_t DriverCall(uint16_t function, uint16_t ax = 0, uint16_t cx = 0, const void* address = nullptr) {
  FmRegisters regs;
  regs.bx = function;
  regs.ax = ax;
  regs.cx = cx;
  regs.address = address;
  CallFmInterrupt(DriverInterrupt, regs);
  return regs.ax;
}

const char* FailureText(uint16_t code) {
  switch (code) {
    case 100: return " SBFMDRV sound driver not found ";
    case 110: return " SBFMDRV sound driver could not be reset ";
    case 200: return " CMF file not found ";
    case 210: return " No memory free for CMF file ";
    case 220: return " File not in CMF format ";
    case 300: return " Memory allocation error occurred ";
    case 400: return " Too many instruments defined ";
    case 500: return " CMF data could not be played ";
    case 510: return " CMF data could not be stopped ";
    default: return " Unknown music error ";
  }
}

// A read error on a song that was there a moment ago: nothing sensible can follow.
void CheckSongIO(const std::string& name) {
  int code = IOResult();
  if (code == 0) return;
  ConsoleWriteLine("Runtime error " + std::to_string(code) + " reading " + name);
  Halt(code);
}

// A header word of the loaded song; 0 where the file is too short to hold it.
uint16_t SongWord(uint32_t offset) {
  if (!CurrentSong.block || offset + 2 > CurrentSong.size) return 0;
  return static_cast<uint16_t>(CurrentSong.block[offset] | (CurrentSong.block[offset + 1] << 8));
}

// Where in the song an offset of its header points; nothing at all when it points past
// the end of the file, so the driver is never sent outside it.
const uint8_t* SongAddress(uint16_t offset) {
  if (!CurrentSong.block || offset >= CurrentSong.size) return nullptr;
  return CurrentSong.block + offset;
}

bool SameNameIgnoringCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The value of the first environment variable of that name.
bool FindVariable(const char* name, bool ignoreCase, std::string& value) {
  for (int i = 1; i <= EnvCount(); i++) {
    std::string entry = EnvStr(i);
    size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string key = entry.substr(0, eq);
    if (ignoreCase ? SameNameIgnoringCase(key, name) : key == name) {
      value = entry.substr(eq + 1);
      return true;
    }
  }
  return false;
}

bool IsProgramFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string FullPath(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(p, ec);
  return (ec ? p : full.lexically_normal()).string();
}

// Each directory of a list in turn; an entry may end with a separator or not.
std::string SearchList(const std::string& list, const char* separators) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t stop = list.find_first_of(separators, start);
    if (stop == std::string::npos) stop = list.size();
    std::string dir = list.substr(start, stop - start);
    if (!dir.empty()) {
      char last = dir.back();
      std::string candidate = dir + (last == '/' || last == '\\' ? "" : "/") + DriverProgram;
      if (IsProgramFile(candidate)) return FullPath(candidate);
    }
    start = stop + 1;
  }
  return "";
}

}   // namespace

std::string FindDriverProgram() {
  if (IsProgramFile(DriverProgram)) return FullPath(DriverProgram);
  std::string list;
  if (FindVariable("Sound", true, list)) {
    std::string found = SearchList(list, ";");
    if (!found.empty()) return found;
  }
  // DOS lists PATH with ";", this system with ":": either works.
  if (FindVariable("PATH", false, list)) return SearchList(list, ";:");
  return "";
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  BinaryFile f;
  FileReset(f, name);
  FileClose(f);
  return IOResult() == 0;
}

void MusicOptIn(MusicQuestionProc ask) {
  bool wanted = true;
  for (int i = 1; i <= ParamCount(); i++) {
    std::string arg = ParamStr(i);
    if (arg.empty()) continue;
    if (arg[0] == '+') wanted = true;
    if (arg[0] == '-') wanted = false;
  }
  if (!wanted) {
    MusicEnabled = false;
    return;
  }
  std::string found = FindDriverProgram();
  if (found.empty()) return;
  DriverPath = found;
  for (const char* song : SongNames)
    if (!FileExists(song)) return;
  MusicEnabled = ask(140, 200, "Do you want to use Sound Blaster?");
  if (!MusicEnabled) return;
  int error = DosExec(DriverPath, "");
  if (error != 0) ConsoleWriteLine("Dos Error #" + std::to_string(error));
  MusicEnabled = true;
  MusicInit();
  // No driver answered (no sound output here): the game goes on without music.
  if (!DriverFound) MusicEnabled = false;
}

void MusicInit() {
  AddExitProc(MusicExit);
  MusicError = 0;
  DriverFound = DetectDriver();
  if (DriverFound) {
    PlayStatus = 0;
    DriverCall(SetStatusAddress, 0, 0, &PlayStatus);
  }
}

void MusicExit() {
  // The driver stays resident; it only has to stop writing into this program.
  if (DriverFound) DriverCall(SetStatusAddress, 0, 0, nullptr);
}

bool DetectDriver() {
  for (int vector = 0x80; vector <= 0xBF; vector++) {
    uint8_t signature[5];
    ReadVectorSignature(static_cast<uint8_t>(vector), signature);
    if (std::memcmp(signature, "FMDRV", 5) != 0) continue;
    DriverInterrupt = static_cast<uint8_t>(vector);
    if (DriverCall(ResetDriver) == 0) return true;
    MusicError = 110;
    return false;
  }
  MusicError = 100;
  return false;
}

void StartSong(int n) {
  if (!DriverFound || n < 1 || n > 3) return;
  if (!LoadSong(SongNames[n - 1])) MusicFailure();
  DriverCall(Transpose, 0);
  if (!PlaySong()) MusicFailure();
}

bool LoadSong(const std::string& name) {
  if (!FileExists(name)) {
    MusicError = 200;
    return false;
  }
  BinaryFile f;
  FileReset(f, name);
  CheckSongIO(name);
  int32_t size = FileSize(f);
  CheckSongIO(name);
  uint32_t paragraphs = (static_cast<uint32_t>(size) + 15) / 16;
  int error = 0;
  void* block = paragraphs <= 0xFFFF ? DosAllocate(static_cast<uint16_t>(paragraphs), error) : nullptr;
  if (!block) {
    FileClose(f);
    CheckSongIO(name);
    MusicError = 210;
    return false;
  }
  size_t got = 0;
  BlockRead(f, block, static_cast<size_t>(size), got);
  if (got != static_cast<size_t>(size)) SetIOError(100);
  CheckSongIO(name);
  FileClose(f);
  CheckSongIO(name);
  CurrentSong.name = name;
  CurrentSong.block = static_cast<uint8_t*>(block);
  CurrentSong.size = static_cast<uint32_t>(size);
  if (size < 4 || std::memcmp(block, "CTMF", 4) != 0) {
    MusicError = 220;
    return false;
  }
  MusicError = 0;
  return true;
}

bool PlaySong() {
  uint16_t ticksPerSecond = SongWord(12);
  if (!CurrentSong.block || ticksPerSecond == 0) {
    MusicError = 500;   // a song without a clock cannot be played
    return false;
  }
  // The timer counts down from a 16-bit value, so below about 18.2 ticks a second the
  // divisor no longer fits: such a song plays at the timer's slowest rate, a count of 0
  // (65536), instead of at whatever the cut-off bits would make of it.
  uint32_t divisor = 1193180 / ticksPerSecond;
  DriverCall(SetClockRate, divisor > 0xFFFF ? 0 : static_cast<uint16_t>(divisor));
  uint16_t instruments = SongWord(36);
  if (instruments > 128) {
    MusicError = 400;
    return false;
  }
  DriverCall(SetInstruments, 0, instruments, SongAddress(SongWord(6)));
  if (DriverCall(PlayMusic, 0, 0, SongAddress(SongWord(8))) != 0) {
    MusicError = 500;
    return false;
  }
  return true;
}

void KeepSongPlaying() {
  if (!DriverFound || !CurrentSong.block) return;
  if (PlayStatus.load() == 0 && !PlaySong()) MusicFailure();
}

void StopSong() {
  if (DriverFound && PlayStatus.load() != 0) {
    // The song may end by itself between the look at the status and the call: then
    // the driver answers "not playing" and the status reads 0, which is no failure.
    if (DriverCall(StopMusic) != 0 && PlayStatus.load() != 0) {
      MusicError = 510;
      MusicFailure();
    }
    if (DriverCall(ResetDriver) != 0) {
      MusicError = 110;
      MusicFailure();
    }
  }
  if (CurrentSong.block) FreeSong();
}

void FreeSong() {
  int answer = DosFree(CurrentSong.block);
  CurrentSong = CmfSong();
  if (answer == 7 || answer == 9) {
    MusicError = 300;
    MusicFailure();
  }
}

void MusicFailure() {
  std::string code = std::to_string(MusicError);
  while (code.size() < 3) code = " " + code;
  ConsoleWriteLine(" Error #" + code + ": " + FailureText(MusicError));
  Halt(MusicError);
}

}   // namespace sound
