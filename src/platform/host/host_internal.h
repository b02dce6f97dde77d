// What the host's parts share among themselves (platform-internal).
#pragma once
#include <cstdint>
#include <string>

struct HostSettings {
  bool headless = false;
  std::string script;          // path, headless only
  std::string snapshots = ".";
  std::string audio;           // "device", "none", "wav:PATH"
  bool mouse = true;
  int scale = 0;               // 0: largest that fits, at most 2
  bool fullscreen = false;
  uint32_t clockStartOfDay = 12u * 3600 * 1000;   // milliseconds after midnight
};

// Reads the OVATIUM_* variables; false with a reason for a value it cannot use.
bool HostReadSettings(HostSettings& settings, std::string& reason);
const HostSettings& HostCurrentSettings();

// The start of the virtual time of day, milliseconds after midnight.
uint32_t HostClockStartOfDay();

// The window backend (host_window.cpp).
bool WindowStart(const HostSettings& settings, std::string& reason);
void WindowPump();
void WindowWait();                 // present, then sleep until an event or a timer
void WindowSleep(unsigned milliseconds);
void WindowPresent(bool force);
void WindowWarp(int x, int y);
void WindowShutdown();
uint64_t WindowMilliseconds();
uint64_t WindowLastPresentMilliseconds();   // when the last frame was shown

// What a key pressed in the window means (host_keys.cpp). Printable characters come
// as SDL text, not here; keypadText is the text SDL gave right behind a keypad key
// (0 for none), which tells a digit from a cursor key by the system's Num Lock.
enum class WindowKey { None, Game, ToggleFullscreen, Snapshot };
WindowKey TranslateWindowKey(int sym, int scancode, unsigned mod, char keypadText, uint8_t& character,
                             uint8_t& scan);
bool WindowKeyIsKeypad(int scancode);

// The headless backend (host_headless.cpp): the script and the virtual clock.
bool HeadlessStart(const HostSettings& settings);
void HeadlessAdvanceScript();
// For tests: a script given as text, and where its snapshots go.
bool HeadlessLoadScript(const std::string& text, std::string& error);
void HeadlessSetSnapshotFolder(const std::string& folder);

// The WAV recording's length so far, in sample frames (audio.cpp).
uint64_t AudioRecordedFrames();
