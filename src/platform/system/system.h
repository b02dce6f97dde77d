// SPDX-License-Identifier: GPL-2.0-or-later
// The operating system under the emulated PC: files by their UTF-8 paths, the program's
// environment and command line, child programs, the console's ending requests, the wall
// clock, the random source and the machine's network addresses. One source file a system
// (system_posix.cpp, system_windows.cpp; the build takes the one that fits), so that no
// other file of the platform asks which system it runs on.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The command line as UTF-8 (Windows hands a program its arguments in the local code
// page; the wide ones are the true ones). Also readies the console for UTF-8 output.
std::vector<std::string> SystemCommandLine(int argc, char** argv);

// Where the current folder does not hold gameFile, the folder of the program becomes the
// current one, on a system that starts programs from anywhere (Windows: a shortcut, the
// Start menu, a double click). Elsewhere a launcher starts the game in its folder.
void SystemEnterProgramFolder(const char* gameFile);
// A path the player gave (a setting) as seen from the folder the program was started
// in: a relative one joined to it once the program has left it.
std::string SystemFromStartFolder(const std::string& path);

// The environment, "NAME=value" each, and one variable ("" when unset), in UTF-8.
std::vector<std::string> SystemEnvironment();
std::string SystemVariable(const char* name);

// A path given in UTF-8, for the file-system library.
std::filesystem::path SystemPath(const std::string& path);

// name in folder, with one separator between them however the folder ends; an empty
// folder is the current one.
inline std::string SystemFileIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

// fopen with a UTF-8 path.
FILE* SystemOpenFile(const std::string& path, const char* mode);
bool SystemRemoveFile(const std::string& path);

// Opens a regular file for reading; never waits on a pipe or a device put in a file's
// place. Without one, error is the C library's errno, or SystemNotAFile.
constexpr int SystemNotAFile = -1;
FILE* SystemOpenForReading(const std::string& path, int& error);
// A file held in memory: until another is held, opening path for reading reads these
// bytes (the caller keeps them), with no file system under it. For the fuzzers, which feed
// the game's readers one input after another through its own file calls; an empty path
// holds none. Where the system has no memory streams, nothing is held.
void SystemHoldFileInMemory(const std::string& path, const void* bytes, size_t size);

// A file written by its descriptor (a recording), created or emptied; -1 with the errno
// when it cannot be. A FIFO gets half a second for its reader to come, then is refused
// with ENXIO: an open that waits for one would hang the game. streaming: it cannot be
// rewound (a pipe, a FIFO).
int SystemCreateForWriting(const std::string& path, bool& streaming, int& error);
// Writes bytes; what reached the file, with error the errno that stopped it (0).
size_t SystemWrite(int fd, const void* bytes, size_t size, int& error);
// Writes bytes at offset, the end of the file kept where it is; 0 or the errno.
int SystemWriteAt(int fd, const void* bytes, size_t size, uint64_t offset);
// Cuts a regular file to size (another kind is left); 0 or the errno.
int SystemCutFile(int fd, uint64_t size);
// 0 or the errno.
int SystemCloseFile(int fd);

enum class SystemPathKind { Missing, File, Folder, Other };
SystemPathKind SystemKindOf(const std::string& path);

// Whether files can be made in the folder (by this user, as far as the system says).
bool SystemFolderWritable(const std::string& folder);
// The user's folder for the game's settings: $XDG_CONFIG_HOME/ovatium (by default
// ~/.config/ovatium) on POSIX, %APPDATA%\Ovatium on Windows; "" when there is none.
std::string SystemUserConfigFolder();
// The file at path becomes bytes, whole or not at all: they are written beside it (path
// with ".new"; a link put there is never followed) and moved over it. 0 or the errno.
int SystemReplaceFile(const std::string& path, const std::string& bytes);

// Runs the program at path with its arguments and waits for it. 0 with its exit code
// (255 when it had none of its own), or the errno that kept it from starting.
int SystemRunProgram(const std::string& path, const std::vector<std::string>& args, int& exitCode);

// From now on, a write to a console whose reader has gone fails as a write, and ends
// nothing (POSIX: SIGPIPE ignored; a child program starts with it as usual).
void SystemIgnoreClosedConsole();

// Standard error sent nowhere, for a stretch in which a library reports what the player
// need not read: the descriptor that keeps the real one (-1 when none could be kept, and
// then nothing is silenced). SystemRestoreStandardError gives it back; with release the
// kept descriptor is closed, else it stays for the stretch to go on.
int SystemSilenceStandardError();
void SystemRestoreStandardError(int saved, bool release);

// From now on, a request from outside to end the program (a signal; a console's Ctrl+C,
// Ctrl+Break or close) calls onRequest, which may only set a flag.
void SystemCatchEndingRequests(void (*onRequest)());

// Milliseconds after local midnight, from the system's clock.
uint64_t SystemWallTimeOfDay();

// The game's window is open: a console that the system opened for this program alone (a
// double-click on a console program) goes, where the system does that (Windows).
void SystemLeaveOwnConsole();

// When the display connection of the window system is lost (X11's I/O error), onLost runs
// in place of the library's own ending; it must not return. Set before the window system
// starts, it holds from its first request on. Nothing where no such thing is.
void SystemCatchLostDisplay(int (*onLost)(void*));

// Bytes from the system's random source, for what must not be guessed (the party's room
// code and seat tokens); false when the system gives none.
bool SystemRandomBytes(void* bytes, size_t size);

// One of the machine's network addresses, as text in its usual form (192.0.2.7, 2001:db8::7).
struct SystemAddress {
  std::string text;
  bool six = false;         // IPv6
  bool loopback = false;    // this machine's alone: 127.0.0.0/8, ::1
  bool linkLocal = false;   // its own link's alone: 169.254.0.0/16, fe80::/10
};
// The addresses of the interfaces that are up, in the order the system lists them.
std::vector<SystemAddress> SystemNetworkAddresses();
// The address of these bytes in network order (4 of them, 16 for IPv6), with its text.
SystemAddress SystemAddressOf(bool six, const unsigned char* bytes, const char* text);
