// SPDX-License-Identifier: GPL-2.0-or-later
// DOS and run-time library services: files with the one pending input/output error,
// the command line, the environment, child programs, memory blocks and exit steps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The pending input/output error. A failed file operation sets it; while it is set,
// every later file operation below does nothing. IOResult takes it and clears it.
int IOResult();
void SetIOError(int code);   // 2 file not found, 100 read error, 103 file not open, ...

// Text files, read line by line. A line ends at CR, an LF right after it belongs to
// the line end, an LF alone is an ordinary character, Ctrl-Z ends the data.
struct TextFile {
  FILE* handle = nullptr;
  bool atEnd = false;
  // The bytes read ahead and not taken yet, from next up to held: a line's end is
  // searched for in the file's own buffer, as a Pascal text file had one.
  char buffer[512];
  size_t next = 0, held = 0;
};
void TextReset(TextFile& f, const std::string& name);   // open for reading
// The line's first keep characters; the rest of it is read past without being held.
// Empty past the end.
void TextReadLine(TextFile& f, std::string& line, size_t keep = std::string::npos);
bool TextEof(TextFile& f);
void TextClose(TextFile& f);

// Untyped files, read in blocks.
struct BinaryFile {
  FILE* handle = nullptr;
};
void FileReset(BinaryFile& f, const std::string& name);   // open for reading
int32_t FileSize(BinaryFile& f);
void BlockRead(BinaryFile& f, void* buffer, size_t count, size_t& got);
void FileClose(BinaryFile& f);

// The command line (ParamStr(0) is the program).
int ParamCount();
std::string ParamStr(int index);
void DosSetCommandLine(int argc, char** argv);
// The game reads its files from the current folder. Where that does not hold gameFile
// and the system starts programs from anywhere (Windows), the program's own folder
// becomes the current one; elsewhere nothing changes.
void DosEnterGameFolder(const char* gameFile);

// The environment, as "NAME=value" strings numbered from 1.
int EnvCount();
std::string EnvStr(int index);

// Child programs. DosExec starts the program at path with the command line and waits;
// it returns the DOS error of the start (0: started, 2: file not found, 8: no memory, ...).
// DosExitCode gives the status the child ended with.
int DosExec(const std::string& path, const std::string& commandLine);
int DosExitCode();

// Memory blocks outside the program's heap, in paragraphs of 16 bytes, zero-filled.
// DosFree answers 0, or 9 for an address that is not a block.
void* DosAllocate(uint16_t paragraphs, int& error);
int DosFree(void* block);
// The end of the block holding address, or nullptr when no block holds it.
const uint8_t* DosBlockEnd(const void* address);

// Resident programs: a child program of this file name (any case) that ends with code 0
// stays behind in memory, as a driver does, and install makes it present. A driver
// registers itself this way; DOS knows it by nothing else.
using ResidentInstall = void (*)();
bool AddResidentProgram(const char* fileName, ResidentInstall install);
// Programs carried inside this one, for a machine without child processes (a web page):
// a child program of this file name (any case) runs as this procedure, which gets the
// arguments and returns the exit code. Its file must still be there, as on DOS.
using BuiltInProgram = int (*)(const std::string& commandLine);
void AddBuiltInProgram(const char* fileName, BuiltInProgram program);

// Exit steps: each added step runs ahead of those added before it, when the program
// ends through Halt (or returns from its main).
using ExitProc = void (*)();
void AddExitProc(ExitProc proc);
[[noreturn]] void Halt(int exitCode);
// Halt without the libraries' own exit handlers: for a window system that has gone away,
// whose teardown in them would only hang on its dead connection or crash.
[[noreturn]] void HaltNow(int exitCode);
// The machine's own last steps (the sound output, the window), added by whoever needs
// one: run once, after the exit steps and last added first, whenever the exit steps run.
void AddShutdownStep(ExitProc step);
// The host's say in the exit code, asked after the last steps (a recording that could
// not be written turns a success into a failure): the code given, or another.
using ExitCodeRule = int (*)(int exitCode);
void SetExitCodeRule(ExitCodeRule rule);
// The code the process ends with in place of this one: the rule applied, its low 8 bits.
int ExitCodeFor(int exitCode);

// One line on the console (standard output).
void ConsoleWriteLine(const std::string& line);
void ConsoleWrite(const std::string& text);
