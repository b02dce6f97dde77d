// The two hosts: an SDL window with an audio device, or headless with an input script.
// Run-time settings come from the environment (OVATIUM_VIDEO, OVATIUM_SCRIPT, ...).
#pragma once
#include <cstdint>
#include <string>

// Reads the settings, opens the window or prepares the script. A script it cannot read
// ends the run here with exit code 2.
void HostStart();
bool HostHeadless();
// Handles pending window events (keys, mouse, close, resize) without waiting.
void HostPump();
// The program polled for input and found nothing of what it asked for: present the
// screen, then sleep until an event or timer (window) or carry out the script's next
// lines up to its next input line (headless; past its end the run ends with code 3).
void HostIdle();
// The program waits for the given time: present, then sleep (window) or advance the
// virtual clock (headless).
void HostSleep(unsigned milliseconds);
void HostPresent();        // shows the screen if it changed since the last time
void HostShutdown();       // closes the window and the audio output
// Writes the screen as an 8-bit palette PNG (pixel values = colour indices).
bool HostWriteSnapshot(const std::string& path);
// Headless: the virtual clock, milliseconds since the start of the run.
uint64_t HostVirtualMilliseconds();
void HostAdvanceVirtual(unsigned milliseconds);

// What the program polled for and did not find. The host waits (or advances the
// script) only when the program repeats a poll it already made since the last wait
// or since the last poll that found something: a poll cycle that asks the keyboard,
// then the buttons, waits once per cycle, and a script's `snap` sees the screen only
// once the program has handled everything before it.
enum class HostPoll { Key, Press0, Press1, Release0, Release1 };
void HostIdle(HostPoll kind);
void HostInputFound();                 // a poll found input: the next poll starts afresh
// Milliseconds on the run's clock (virtual headless) without pumping events.
uint64_t HostNowMilliseconds();
// The mouse driver moved its pointer (reset, function 4): the window moves the real one.
void HostWarpPointer(int x, int y);
bool HostMouseEnabled();               // OVATIUM_MOUSE is not "off"
