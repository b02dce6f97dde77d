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
