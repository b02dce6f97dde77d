// SPDX-License-Identifier: GPL-2.0-or-later
// The headless input script: its language, its errors, and when it hands input over.
#include <gtest/gtest.h>

#include "platform/host/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "host_fixture.h"
#include "support/png_image.h"

using namespace platform_test;

namespace {

// For scripts of exactly one command. It returns a value, and gtest's fatal assertions need a void
// function, so a failed parse is recorded and the caller goes on.
ScriptCommand ParseOne(const std::string& line) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(ScriptParse(line, commands, error)) << line << ": " << error;
  EXPECT_EQ(commands.size(), 1u) << line;
  // A parse that failed may leave no command; a default one keeps the caller from indexing an
  // empty vector.
  return commands.empty() ? ScriptCommand() : commands[0];
}

TEST(ScriptLanguage, EveryCommandReadsItsArguments) {
  ScriptCommand c = ParseOne("move 639 479");
  EXPECT_EQ(c.op, ScriptOp::Move);
  // 639 and 479 are the last column and row accepted; the error cases below show 640 and 480
  // refused.
  EXPECT_EQ(c.x, 639);
  EXPECT_EQ(c.y, 479);

  c = ParseOne("click 10 20");
  EXPECT_EQ(c.op, ScriptOp::Click);
  // Without a button word the click is the left one: 0 is left, 1 is right.
  EXPECT_EQ(c.button, 0);
  EXPECT_EQ(ParseOne("click 10 20 right").button, 1);
  EXPECT_EQ(ParseOne("click 10 20 left").button, 0);

  EXPECT_EQ(ParseOne("press").op, ScriptOp::Press);
  EXPECT_EQ(ParseOne("press right").button, 1);
  EXPECT_EQ(ParseOne("release left").op, ScriptOp::Release);

  c = ParseOne("key Enter");
  EXPECT_EQ(c.op, ScriptOp::Key);
  // Enter is carriage return, 13, not line feed.
  EXPECT_EQ(c.key.character, 13);

  c = ParseOne("numlock on");
  EXPECT_EQ(c.op, ScriptOp::NumLock);
  EXPECT_TRUE(c.on);
  EXPECT_FALSE(ParseOne("numlock off").on);

  c = ParseOne("wait 250");
  EXPECT_EQ(c.op, ScriptOp::Wait);
  EXPECT_EQ(c.milliseconds, 250u);

  c = ParseOne("snap menu.png");
  EXPECT_EQ(c.op, ScriptOp::Snap);
  EXPECT_EQ(c.text, "menu.png");
}

// Only the one space after the word is a separator. With two spaces before "lead" the second
// belongs to the text, and a # starts no comment here.
TEST(ScriptLanguage, TypeTakesTheRestOfTheLineVerbatim) {
  EXPECT_EQ(ParseOne("type Hello  World # not a comment").text, "Hello  World # not a comment");
  EXPECT_EQ(ParseOne("type  lead").text, " lead");
  EXPECT_EQ(ParseOne("type x\r").text, "x");   // a script with CR LF line ends
}

TEST(ScriptLanguage, CommentsAndBlankLinesAreSkippedButCounted) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ScriptParse("# start\n\n   \n  # indented\nkey a # the a key\nkey #\n", commands, error));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 5);
  EXPECT_EQ(commands[0].key.character, 'a');
  EXPECT_EQ(commands[1].key.character, '#');
}

// Found by fuzzing: a line of other space characters read as a command without a word.
TEST(ScriptLanguage, LinesOfAnySpaceCharactersAreBlank) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ScriptParse("\v\n\f \t\n\r\n\vkey a\n\f type  b\n", commands, error)) << error;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[0].key.character, 'a');
  EXPECT_EQ(commands[1].text, " b");
}

TEST(ScriptLanguage, ErrorsNameTheLineAndTheReason) {
  const std::string Plain =
      "line 1: snap takes a plain file name, without '/', '\\', '..' or control characters";
  struct Case {
    // A std::string, because two rows hold a NUL at which a plain literal would end. They give
    // their length by hand: "snap a", the NUL and "b.png" make 6 + 1 + 5 = 12, and a changed row
    // needs a new count.
    std::string script;
    std::string error;
  } cases[] = {
      {"jump 1 2", "line 1: unknown command 'jump'"},
      {"key a\n\nmove 10", "line 3: move needs X Y"},
      {"move 640 0", "line 1: the position must be X 0-639 and Y 0-479"},
      {"click 1 480", "line 1: the position must be X 0-639 and Y 0-479"},
      {"click -1 4", "line 1: the position must be X 0-639 and Y 0-479"},
      {"click 1 2 middle", "line 1: the button must be left or right, not 'middle'"},
      {"press up", "line 1: press takes left or right"},
      {"key", "line 1: key needs one key: a character or a key name"},
      {"key Enterr", "line 1: unknown key 'Enterr'"},
      {"key F13", "line 1: unknown key 'F13'"},
      {"key a b", "line 1: key needs one key: a character or a key name"},
      {"numlock maybe", "line 1: numlock takes on or off"},
      {"type", "line 1: type needs the text to type"},
      {"wait soon", "line 1: wait needs a number of milliseconds (at most a day)"},
      {"wait 99999999999", "line 1: wait needs a number of milliseconds (at most a day)"},
      {"snap", "line 1: snap needs one file name"},
      {"snap ../up.png", Plain},
      {"snap /tmp/x.png", Plain},
      {"snap sub/x.png", Plain},
      {"snap sub\\x.png", Plain},
      {std::string("snap a\0b.png", 12), Plain},   // the name would end at the NUL
      {"snap a\x1b[2Jb.png", Plain},
      {"snap del\x7f.png", Plain},
      {std::string("key a\nsnap \0.png", 16), "line 2" + Plain.substr(6)},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so that a message left by the row before cannot pass for this one.
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ScriptParse(c.script, commands, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(ScriptKeys, NamesGiveTheBiosCodes) {
  struct Case {
    const char* name;
    uint8_t character, scan;
  } cases[] = {
      {"a", 'a', 0},   {"A", 'A', 0},    {"7", '7', 0},    {"Enter", 13, 0}, {"Backspace", 8, 0},
      {"Esc", 27, 0},  {"Space", 32, 0}, {"Tab", 9, 0},    {"Up", 0, 72},    {"Down", 0, 80},
      {"Left", 0, 75}, {"Right", 0, 77}, {"Home", 0, 71},  {"End", 0, 79},   {"PgUp", 0, 73},
      {"PgDn", 0, 81}, {"Ins", 0, 82},   {"Del", 0, 83},   {"F1", 0, 59},    {"F10", 0, 68},
      {"F11", 0, 133}, {"F12", 0, 134},  {"enter", 13, 0},
  };
  for (const Case& c : cases) {
    ScriptKey key;
    ASSERT_TRUE(ScriptKeyFromName(c.name, key)) << c.name;
    // None marks a key whose codes are fixed, whatever Num Lock says.
    EXPECT_EQ(key.keypad, KeypadKey::None) << c.name;
    EXPECT_EQ(key.character, c.character) << c.name;
    // The scan code matters only when the character is 0; for a key with a character it is not
    // checked.
    if (!c.character) {
      EXPECT_EQ(key.scan, c.scan) << c.name;
    }
  }
}

// A keypad name yields only which key it is; KeypadCodes picks the codes from the Num Lock state
// it is given. KP8 is 0 and 72 with it off, '8' with it on, while the operators and KPEnter send
// the same either way.
TEST(ScriptKeys, KeypadFollowsNumLock) {
  struct Case {
    const char* name;
    uint8_t offCharacter, offScan, onCharacter;
  } cases[] = {
      {"KP0", 0, 82, '0'},  {"KP1", 0, 79, '1'},  {"KP2", 0, 80, '2'},    {"KP3", 0, 81, '3'},
      {"KP4", 0, 75, '4'},  {"KP6", 0, 77, '6'},  {"KP7", 0, 71, '7'},    {"KP8", 0, 72, '8'},
      {"KP9", 0, 73, '9'},  {"KP.", 0, 83, '.'},  {"KP+", '+', 0, '+'},   {"KP-", '-', 0, '-'},
      {"KP*", '*', 0, '*'}, {"KP/", '/', 0, '/'}, {"KPEnter", 13, 0, 13},
  };
  for (const Case& c : cases) {
    ScriptKey key;
    ASSERT_TRUE(ScriptKeyFromName(c.name, key)) << c.name;
    ASSERT_NE(key.keypad, KeypadKey::None) << c.name;
    uint8_t character, scan;
    ASSERT_TRUE(KeypadCodes(key.keypad, false, character, scan)) << c.name;
    EXPECT_EQ(character, c.offCharacter) << c.name;
    EXPECT_EQ(scan, c.offScan) << c.name;
    ASSERT_TRUE(KeypadCodes(key.keypad, true, character, scan)) << c.name;
    EXPECT_EQ(character, c.onCharacter) << c.name;
  }
  // The middle key has nothing to send without Num Lock.
  uint8_t character, scan;
  // The codes are not looked at after a false return; only the call that succeeds is followed by a
  // check.
  EXPECT_FALSE(KeypadCodes(KeypadKey::K5, false, character, scan));
  EXPECT_TRUE(KeypadCodes(KeypadKey::K5, true, character, scan));
  EXPECT_EQ(character, '5');
}

// ---- Running scripts ----

TEST(ScriptRun, KeysTypeAndNumLockReachTheKeyboard) {
  auto folder = ScratchFolder("keys");
  StartWithScript("key KP8\nnumlock on\nkey KP8\nkey F1\ntype Ab 1\nnumlock off\nkey KP.\n", folder);
  KeyboardClear();
  // ReadKey waits through the lines that bring no key (numlock) and stops at each key.
  std::vector<int> seen;
  // Exactly as many reads as the script brings bytes. One more would wait on a finished script,
  // which ends the process.
  for (int i = 0; i < 11; ++i) seen.push_back(ReadKey());
  // A key without a character takes two reads, 0 and then its scan code. So KP8 gives 0, 72 before
  // "numlock on" and '8' after it, F1 gives 0, 59, the typed line four characters, and KP. with
  // Num Lock off again 0, 83: 2 + 1 + 2 + 4 + 2 = 11.
  std::vector<int> expected = {0, 72, '8', 0, 59, 'A', 'b', ' ', '1', 0, 83};
  EXPECT_EQ(seen, expected);
}

TEST(ScriptRun, ALineLongerThanTheKeyboardBufferReachesTheProgramWhole) {
  auto folder = ScratchFolder("long-type");
  std::string text;
  // The running alphabet makes a lost, doubled or swapped key show in the comparison.
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  StartWithScript("type " + text + "\nkey F1\ntype xyz\n", folder);
  KeyboardClear();
  // The first key waits for the script; then read the way a screen empties the buffer,
  // while a key is waiting. The script's keys come in as the buffer drains, so the loop
  // never finds it empty before the end.
  std::string seen(1, static_cast<char>(ReadKey()));
  while (KeyPressed()) seen += static_cast<char>(ReadKey());
  // This checks both ends of the loop: a buffer found empty too soon would leave the text short,
  // and an F1 let in during the draining would add its 0 and scan code.
  EXPECT_EQ(seen, text);
  // The lines after it, in their order.
  for (int expected : {0, int(ScanF1), int('x'), int('y'), int('z')}) EXPECT_EQ(ReadKey(), expected);
}

// A screen written the way the program writes them: the keyboard first, then the
// buttons it waits for; a click paints the pixel under the pointer in colour 12, a
// key paints pixel (key, 0) in colour 14.
[[noreturn]] void PaintingScreen(bool eitherButton) {
  ScreenClear();
  for (;;) {
    if (KeyPressed()) {
      uint8_t k = ReadKey();
      // The key's code is the column in row 0: 'a' is 97, so it paints (97, 0).
      ScreenPixels()[k] = 14;
      ScreenChanged();
      // Back to the keyboard before any button is asked, so waiting keys are all handled first.
      continue;
    }
    for (uint16_t b = 0; b < (eitherButton ? 2 : 1); ++b) {
      // Mouse function 5 asks for the presses of the button in bx. It hands back their count in bx
      // and the position of the last one in cx and dx, so the registers must be loaded afresh for
      // each button.
      uint16_t ax = 5, bx = b, cx = 0, dx = 0;
      MouseInterrupt(ax, bx, cx, dx);
      if (bx) {
        // Row times width plus column: a click at 10, 20 lands on the pixel the tests read as
        // at(10, 20).
        ScreenPixels()[dx * ScreenWidth + cx] = 12;
        ScreenChanged();
        break;
      }
    }
  }
}

// Starts a run with the script and shows the painting screen until the script ends.
[[noreturn]] void RunPainting(const std::string& script, const std::filesystem::path& folder,
                              bool eitherButton) {
  StartWithScript(script, folder);
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  // Function 0 resets the mouse driver before the screen starts to poll it.
  MouseInterrupt(ax, bx, cx, dx);
  PaintingScreen(eitherButton);
}

class ScriptAdvance : public testing::Test {
 protected:
  // The threadsafe style starts the test program anew for the child, which runs the test again up
  // to its death statement, rather than going on from a bare fork that would carry over only the
  // calling thread. It is set here because gtest restores its flags after each test.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ScriptAdvance, SnapSeesTheInputBeforeItHandled) {
  auto folder = ScratchFolder("advance");
  std::string script =
      "snap before.png\n"
      "click 10 20\n"
      "snap one.png\n"
      "key a\n"
      "click 30 40\n"
      "snap two.png\n";
  // The run happens in the child process, so its pixels are out of reach here; the pictures it
  // wrote to the folder are what the parent reads. Exit code 3 is a script that ran to its end.
  EXPECT_EXIT(RunPainting(script, folder, false), testing::ExitedWithCode(3), "input script ended");
  test_support::IndexedImage before, one, two;
  ASSERT_TRUE(test_support::ReadIndexedPng((folder / "before.png").string(), before));
  ASSERT_TRUE(test_support::ReadIndexedPng((folder / "one.png").string(), one));
  ASSERT_TRUE(test_support::ReadIndexedPng((folder / "two.png").string(), two));
  EXPECT_EQ(before.at(10, 20), 0);
  EXPECT_EQ(one.at(10, 20), 12);
  // The key comes after this snap in the script. Its pixel still being 0 shows that the picture
  // was not taken late, just as the click above shows it was not taken early.
  EXPECT_EQ(one.at('a', 0), 0);
  EXPECT_EQ(two.at('a', 0), 14);
  EXPECT_EQ(two.at(30, 40), 12);
}

// Asking the left button and then the right one in one poll must not take the next
// line: the right click has to be handled before the snap.
TEST_F(ScriptAdvance, EitherButtonPollsHandleTheClickBeforeTheSnap) {
  auto folder = ScratchFolder("either");
  // On the right click the poll for button 0 comes back empty before button 1 is asked. Were that
  // empty answer enough to move the script on, right.png would be taken without the pixel.
  EXPECT_EXIT(RunPainting("click 5 6 right\nsnap right.png\nclick 7 8\nsnap left.png\n", folder, true),
              testing::ExitedWithCode(3), "input script ended");
  test_support::IndexedImage right, left;
  ASSERT_TRUE(test_support::ReadIndexedPng((folder / "right.png").string(), right));
  ASSERT_TRUE(test_support::ReadIndexedPng((folder / "left.png").string(), left));
  EXPECT_EQ(right.at(5, 6), 12);
  EXPECT_EQ(left.at(7, 8), 12);
}

TEST_F(ScriptAdvance, WaitLetsVirtualTimePassAtTheWaitingPoint) {
  auto folder = ScratchFolder("wait");
  StartWithScript("wait 1500\nkey x\n", folder);
  KeyboardClear();
  // Read before the first wait for input: had starting the script or clearing the keyboard already
  // spent the 1500 ms, the difference below would fall short.
  uint64_t start = HostVirtualMilliseconds();
  EXPECT_EQ(ReadKey(), 'x');
  // The clock is virtual, so the time can be compared exactly and needs no tolerance.
  EXPECT_EQ(HostVirtualMilliseconds() - start, 1500u);
}

TEST_F(ScriptAdvance, AnEmptyScriptEndsTheRunAtTheFirstWait) {
  auto folder = ScratchFolder("empty");
  EXPECT_EXIT(
      {
        StartWithScript("# nothing to do\n", folder);
        ReadKey();
      },
      testing::ExitedWithCode(3), "input script ended");
}

TEST_F(ScriptAdvance, AnUnreadableLineEndsTheRunBeforeItStarts) {
  auto folder = ScratchFolder("bad");
  EXPECT_EXIT(StartWithScript("key a\n\nwarp 1 2\n", folder), testing::ExitedWithCode(2),
              "line 3: unknown command 'warp'");
  EXPECT_EXIT(StartWithScript("snap ../../escape.png\n", folder), testing::ExitedWithCode(2),
              "line 1: snap takes");
}

TEST_F(ScriptAdvance, AMissingScriptFileIsRefused) {
  auto folder = ScratchFolder("missing");
  setenv("OVATIUM_VIDEO", "headless", 1);
  // The folder is there but the file is not, so the failure comes from reading the script and not
  // from parsing it.
  setenv("OVATIUM_SCRIPT", (folder / "nope.txt").string().c_str(), 1);
  EXPECT_EXIT(HostStart(), testing::ExitedWithCode(2), "cannot read the input script");
}

TEST_F(ScriptAdvance, MouseOffIgnoresPointerLinesButCountsThem) {
  auto folder = ScratchFolder("mouseoff");
  WriteFile(folder / "input.txt", "click 100 100\nkey q\n");
  setenv("OVATIUM_VIDEO", "headless", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCRIPT", (folder / "input.txt").string().c_str(), 1);
  // Must be set before HostStart for the run to begin without a mouse, and is removed right after
  // it so that later tests in this process keep theirs.
  setenv("OVATIUM_MOUSE", "off", 1);
  HostStart();
  unsetenv("OVATIUM_MOUSE");
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(ax, bx, cx, dx);
  EXPECT_EQ(ax, 0);   // no driver
  KeyboardClear();
  // The click line stands first, so reading 'q' shows it was passed over without holding up the
  // key.
  EXPECT_EQ(ReadKey(), 'q');
  // With the driver marked present, the call below can answer about presses instead of reporting
  // no mouse.
  MouseDriverInstalled(true);
  MouseClear();
  ax = 5;
  bx = 0;
  // The script is used up here, and a poll taken as waiting would end the process. This makes the
  // next empty poll count as a first one, which simply returns.
  HostInputFound();
  MouseInterrupt(ax, bx, cx, dx);   // a first empty poll only notes itself
  EXPECT_EQ(bx, 0);                 // the click went nowhere
}

}   // namespace
