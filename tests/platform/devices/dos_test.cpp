// SPDX-License-Identifier: GPL-2.0-or-later
// DOS services: the pending input/output error, text and untyped files, child
// programs, memory blocks, exit steps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/dos.h"
#include "platform/fm/resident.h"
#include "platform/host/audio.h"
#include "platform/system/system.h"
#include "support/scratch.h"

using namespace test_support;

namespace {

class DosFiles : public testing::Test {
 protected:
  void SetUp() override {
    IOResult();
    folder =
        ScratchFolder("dos-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  std::string Path(const char* name) { return (folder / name).string(); }
  std::filesystem::path folder;
};

std::vector<std::string> ReadAllLines(const std::string& path, int count) {
  TextFile f;
  TextReset(f, path);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "stale";
    TextReadLine(f, line);
    lines.push_back(line);
  }
  TextClose(f);
  return lines;
}

TEST_F(DosFiles, TextLinesEndAtCarriageReturns) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;   // what four reads give
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two", "", ""}},
      {"cr alone", "one\rtwo\r", {"one", "two", "", ""}},
      {"lf alone is a character", "one\ntwo\n", {"one\ntwo\n", "", "", ""}},
      {"lf before cr", "a\n\r\nb", {"a\n", "b", "", ""}},
      {"cr cr lf", "a\r\r\nb", {"a", "", "b", ""}},
      {"last line without end", "a\r\nlast", {"a", "last", "", ""}},
      {"ctrl-z ends the data",
       std::string("a\r\nb\x1A"
                   "c\r\nd\r\n"),
       {"a", "b", "", ""}},
      {"ctrl-z on its own line", std::string("a\r\n\x1A\r\nb"), {"a", "", "", ""}},
      {"empty lines kept", "\r\n\r\n x \r\n", {"", "", " x ", ""}},
      {"empty file", "", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    WriteFile(folder / "t.dat", c.bytes);
    EXPECT_EQ(ReadAllLines(Path("t.dat"), 4), c.lines) << c.name;
    EXPECT_EQ(IOResult(), 0) << c.name << ": reading past the end is no error";
  }
}

// A read that keeps only so many characters reads past the rest of the line, up to the
// same line end (or Ctrl-Z) that a full read stops at; the next line is read as before.
TEST_F(DosFiles, CutLinesReadPastTheirRestToTheLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t keep;
    std::vector<std::string> lines;   // what three reads give
  } cases[] = {
      {"cut", "abcdef\r\nxyz\r\nend", 3, {"abc", "xyz", "end"}},
      {"cut right at the line end", "abc\r\nxyz\r\n", 3, {"abc", "xyz", ""}},
      {"nothing kept", "abc\r\n\r\nq", 0, {"", "", ""}},
      {"lf alone is skipped too", "ab\ncd\rxy\r", 1, {"a", "x", ""}},
      {"ctrl-z in the skipped part ends the data",
       std::string("abcdef\x1A"
                   "gh\r\nxy\r\n"),
       3,
       {"abc", "", ""}},
      {"ctrl-z after the line end waits its turn",
       std::string("abcdef\r\n\x1A"
                   "gh\r\n"),
       3,
       {"abc", "", ""}},
      {"cut last line without end", "ab\r\nlonger", 2, {"ab", "lo", ""}},
      {"skipped part longer than a buffer",
       std::string(200000, 'L') + "\r\nnext\r\n",
       4,
       {"LLLL", "next", ""}},
  };
  for (const Case& c : cases) {
    WriteFile(folder / "t.dat", c.bytes);
    TextFile f;
    TextReset(f, Path("t.dat"));
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) {
      std::string line = "stale";
      TextReadLine(f, line, c.keep);
      lines.push_back(line);
    }
    TextClose(f);
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(IOResult(), 0) << c.name;
  }
}

// However long the line before it, a line end is read the same: the reader takes a file
// a piece at a time, and a CR LF (or a lone CR) may fall on either side of a piece's end.
TEST_F(DosFiles, LineEndsReadTheSameAfterLinesOfEveryLength) {
  for (size_t length = 0; length <= 1100; ++length) {
    const std::string first(length, 'x');
    for (const char* end : {"\r\n", "\r"}) {
      WriteFile(folder / "t.dat", first + end + "next\r\n");
      EXPECT_EQ(ReadAllLines(Path("t.dat"), 3), (std::vector<std::string>{first, "next", ""}))
          << length << " characters, then " << (end[1] ? "CR LF" : "CR");
    }
  }
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(DosFiles, EofSeesTheEndAndCtrlZ) {
  WriteFile(folder / "t.dat", std::string("a\r\n\x1A"
                                          "more"));
  TextFile f;
  TextReset(f, Path("t.dat"));
  EXPECT_FALSE(TextEof(f));
  std::string line;
  TextReadLine(f, line);
  EXPECT_TRUE(TextEof(f));
  TextClose(f);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(DosFiles, APendingErrorStopsEveryFileOperationUntilTaken) {
  WriteFile(folder / "good.dat", "first\r\nsecond\r\n");
  TextFile missing, good;
  TextReset(missing, Path("missing.dat"));
  TextReset(good, Path("good.dat"));   // does nothing while the error is pending
  EXPECT_EQ(good.handle, nullptr);
  std::string line = "untouched";
  TextReadLine(good, line);
  EXPECT_EQ(line, "");
  TextClose(missing);
  BinaryFile bin;
  FileReset(bin, Path("good.dat"));
  EXPECT_EQ(bin.handle, nullptr);
  EXPECT_EQ(IOResult(), 2);   // the first failure, kept
  EXPECT_EQ(IOResult(), 0);   // and taken

  TextReset(good, Path("good.dat"));
  TextReadLine(good, line);
  EXPECT_EQ(line, "first");
  TextClose(good);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(DosFiles, OperationsOnAFileNotOpenGive103) {
  TextFile t;
  std::string line;
  TextReadLine(t, line);
  EXPECT_EQ(IOResult(), 103);
  TextClose(t);
  EXPECT_EQ(IOResult(), 103);
  BinaryFile b;
  EXPECT_EQ(FileSize(b), 0);
  EXPECT_EQ(IOResult(), 103);
}

TEST_F(DosFiles, NamesThatAreNoFileFailToOpen) {
  TextFile t;
  TextReset(t, "");
  EXPECT_EQ(IOResult(), 2);
  TextReset(t, folder.string());   // a folder
  EXPECT_NE(IOResult(), 0);
  BinaryFile b;
  FileReset(b, Path("none.pic"));
  EXPECT_EQ(IOResult(), 2);
  // A pipe in a picture's place would make the open wait for a writer forever.
  ASSERT_EQ(mkfifo(Path("pipe.pic").c_str(), 0600), 0);
  FileReset(b, Path("pipe.pic"));
  EXPECT_NE(IOResult(), 0);
  TextReset(t, Path("pipe.pic"));
  EXPECT_NE(IOResult(), 0);
}

// The fuzzers' inputs: a file held in memory is read, measured and stepped through as
// one on disk would be, under its name only, and the next one held takes its place.
TEST_F(DosFiles, AFileHeldInMemoryReadsAsOneOnDisk) {
#ifdef _WIN32
  GTEST_SKIP() << "no memory streams here: nothing is held";
#endif
  const std::string bytes = "1985\r\n" + std::string(100, 'x') + "\r\nlast";
  const std::string held = Path("held.dat");   // never made on disk
  SystemHoldFileInMemory(held, bytes.data(), bytes.size());
  TextFile text;
  TextReset(text, held);
  std::string line;
  TextReadLine(text, line);
  EXPECT_EQ(line, "1985");
  TextReadLine(text, line, 10);   // the rest of a long line is stepped over
  EXPECT_EQ(line, std::string(10, 'x'));
  TextReadLine(text, line);
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(TextEof(text));
  TextClose(text);
  BinaryFile binary;
  FileReset(binary, held);
  EXPECT_EQ(FileSize(binary), int32_t(bytes.size()));
  FileClose(binary);
  EXPECT_EQ(IOResult(), 0);
  FileReset(binary, Path("other.dat"));
  EXPECT_EQ(IOResult(), 2) << "only the held name is in memory";
  SystemHoldFileInMemory(held, "", 0);
  FileReset(binary, held);
  EXPECT_EQ(FileSize(binary), 0) << "an empty file held";
  FileClose(binary);
  EXPECT_EQ(IOResult(), 0);
  SystemHoldFileInMemory("", nullptr, 0);
}

TEST_F(DosFiles, UntypedFilesGiveSizeAndBlocks) {
  std::string bytes(70000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(folder / "b.pic", bytes);
  BinaryFile f;
  FileReset(f, Path("b.pic"));
  EXPECT_EQ(FileSize(f), 70000);
  std::vector<char> buffer(80000);
  size_t got = 0;
  BlockRead(f, buffer.data(), 100, got);
  EXPECT_EQ(got, 100u);
  BlockRead(f, buffer.data() + 100, buffer.size() - 100, got);
  EXPECT_EQ(got, 69900u);   // a short read is no error
  EXPECT_EQ(FileSize(f), 70000);
  FileClose(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(std::memcmp(buffer.data(), bytes.data(), bytes.size()), 0);
}

TEST(DosCommandLine, ParametersAndEnvironment) {
  char a0[] = "ovatium", a1[] = "-", a2[] = "s3";
  char* argv[] = {a0, a1, a2};
  DosSetCommandLine(3, argv);
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), "ovatium");
  EXPECT_EQ(ParamStr(2), "s3");
  EXPECT_EQ(ParamStr(3), "");
  setenv("OVATIUM_TEST_SOUND", "c:\\sb;d:\\x", 1);
  bool found = false;
  for (int i = 1; i <= EnvCount(); ++i) found |= EnvStr(i) == "OVATIUM_TEST_SOUND=c:\\sb;d:\\x";
  EXPECT_TRUE(found);
  EXPECT_EQ(EnvStr(0), "");
  EXPECT_EQ(EnvStr(EnvCount() + 1), "");
}

TEST(DosExecTest, StartsRealProgramsAndGivesTheirExitCode) {
  auto folder = ScratchFolder("exec");
  EXPECT_EQ(DosExec((folder / "sbfmdrv.com").string(), ""), 2);
  EXPECT_EQ(DosExec("/bin/true", ""), 0);
  EXPECT_EQ(DosExitCode(), 0);
  EXPECT_EQ(DosExec("/bin/false", ""), 0);
  EXPECT_EQ(DosExitCode(), 1);
  // The command line is split into arguments; an empty one gives none.
  WriteFile(folder / "count.sh", "#!/bin/sh\nexit $#\n");
  chmod((folder / "count.sh").c_str(), 0755);
  struct Case {
    const char* commandLine;
    int arguments;
  } cases[] = {{"", 0}, {"   ", 0}, {"one", 1}, {" a  b\tc ", 3}};
  for (const Case& c : cases) {
    ASSERT_EQ(DosExec((folder / "count.sh").string(), c.commandLine), 0);
    EXPECT_EQ(DosExitCode(), c.arguments) << "'" << c.commandLine << "'";
  }
}

// The game shrugs off a console whose reader has gone (SIGPIPE ignored from the command
// line on); the programs it starts get the signal's usual end back, as any program expects.
TEST(DosExecTest, AChildStartsWithTheClosedPipeSignalAtItsDefault) {
  char name[] = "ovatium";
  char* argv[] = {name, nullptr};
  DosSetCommandLine(1, argv);
  struct sigaction now;
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  auto folder = ScratchFolder("exec-signals");
  // Exit 0 when the shell's ignored signals leave out SIGPIPE (13, the mask's 0x1000).
  WriteFile(folder / "pipe.sh",
            "#!/bin/sh\nm=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
            "exit $(( (0x$m >> 12) & 1 ))\n");
  chmod((folder / "pipe.sh").c_str(), 0755);
  ASSERT_EQ(DosExec((folder / "pipe.sh").string(), ""), 0);
  EXPECT_EQ(DosExitCode(), 0) << "the child inherited the ignored SIGPIPE";
}

// The resident FM driver comes with its program: started and ended with success, it
// stays behind. Any other program, or the driver program failing, installs nothing.
TEST(DosExecTest, TheDriverProgramLeavesTheDriverResident) {
  auto folder = ScratchFolder("driver");
  ASSERT_TRUE(AudioOpen("wav:" + (folder / "out.wav").string()));
  FmDriverRemove();
  auto program = [&](const char* name, int code) {
    WriteFile(folder / name, "#!/bin/sh\nexit " + std::to_string(code) + "\n");
    chmod((folder / name).c_str(), 0755);
    return (folder / name).string();
  };
  EXPECT_EQ(DosExec(program("other.com", 0), ""), 0);
  EXPECT_FALSE(FmDriverInstalled());
  EXPECT_EQ(DosExec(program("SBFMDRV.COM", 1), ""), 0);
  EXPECT_EQ(DosExitCode(), 1);
  EXPECT_FALSE(FmDriverInstalled());
  EXPECT_EQ(DosExec(program("SbFmDrv.com", 0), ""), 0);
  EXPECT_TRUE(FmDriverInstalled());
  FmDriverRemove();
  AudioClose();
}

// Where there are no child processes (a web page), a program built into this one runs
// in its place: its file must be there, it gets the command line, its return value is
// the exit code, and a resident program installed by ending with 0 stays behind.
int builtInRuns = 0;
std::string builtInCommandLine;
int BuiltInCounting(const std::string& commandLine) {
  ++builtInRuns;
  builtInCommandLine = commandLine;
  return static_cast<int>(commandLine.size());
}
bool builtInResident = false;
void BuiltInStaysResident() { builtInResident = true; }

TEST(DosExecTest, ABuiltInProgramRunsInPlaceOfAProcess) {
  auto folder = ScratchFolder("builtin");
  AddBuiltInProgram("inside.com", BuiltInCounting);
  AddResidentProgram("inside.com", BuiltInStaysResident);
  EXPECT_EQ(DosExec((folder / "inside.com").string(), "x"), 2) << "no file, no program";
  EXPECT_EQ(builtInRuns, 0);
  WriteFile(folder / "INSIDE.COM", "not a program the system could start\n");
  EXPECT_EQ(DosExec((folder / "INSIDE.COM").string(), "abc"), 0);
  EXPECT_EQ(builtInRuns, 1);
  EXPECT_EQ(builtInCommandLine, "abc");
  EXPECT_EQ(DosExitCode(), 3);
  EXPECT_FALSE(builtInResident) << "only a program that ends with 0 stays resident";
  EXPECT_EQ(DosExec((folder / "INSIDE.COM").string(), ""), 0);
  EXPECT_EQ(DosExitCode(), 0);
  EXPECT_TRUE(builtInResident);
}

TEST(DosMemory, BlocksAreZeroedKnownAndFreedOnce) {
  int error = -1;
  auto* block = static_cast<uint8_t*>(DosAllocate(100, error));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(error, 0);
  for (int i = 0; i < 1600; ++i) ASSERT_EQ(block[i], 0) << i;
  EXPECT_EQ(DosBlockEnd(block), block + 1600);
  EXPECT_EQ(DosBlockEnd(block + 1599), block + 1600);
  int local = 0;
  EXPECT_EQ(DosBlockEnd(&local), nullptr);
  EXPECT_EQ(DosFree(&local), 9);
  EXPECT_EQ(DosFree(block + 16), 9);   // only the start of a block
  EXPECT_EQ(DosFree(block), 0);
  EXPECT_EQ(DosFree(block), 9);   // already returned
  EXPECT_EQ(DosBlockEnd(block), nullptr);
}

std::string exitOrder;
void StepA() { exitOrder += "A"; }
void StepB() { exitOrder += "B"; }
void StepC() {
  exitOrder += "C";
  std::fprintf(stderr, "order %s\n", exitOrder.c_str());
}

TEST(DosExit, StepsRunNewestFirstOnceAndTheCodeKeepsItsLowByte) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AddExitProc(StepC);
        AddExitProc(StepB);
        AddExitProc(StepA);
        Halt(300);
      },
      testing::ExitedWithCode(44), "order ABC");
  // Returning from main (here: exit) runs them as well.
  EXPECT_EXIT(
      {
        AddExitProc(StepC);
        AddExitProc(StepA);
        std::exit(5);
      },
      testing::ExitedWithCode(5), "order AC");
}

TEST(DosConsole, LinesGoToStandardOutput) {
  testing::internal::CaptureStdout();
  ConsoleWrite("Dos Error #");
  ConsoleWriteLine("2");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Dos Error #2\n");
}

}   // namespace
