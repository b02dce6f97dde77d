// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog boxes: what ends each one, where its areas lie, and that the screen under
// a box comes back pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/speaker.h"
#include "ui/dialogs.h"
#include "support/png_image.h"
#include "support/scratch.h"
#include "ui_fixture.h"

namespace ui {

namespace {

using namespace ui_test;

struct Case {
  const char* script;
  int expected;
};

class Dialogs : public UiTest {
 protected:
  // The panel of the board screen, where the game's yes/no and answer boxes appear: the
  // turn screen clips to it, the question screens, under which the verdict comes, do not.
  static void PanelViewport(int clip = 1) { setviewport(93, 140, 548, 396, clip); }
};

TEST_F(Dialogs, YesNoOnTheWholeScreen) {
  // Box at (140, 200): Yes area (190, 250)-(250, 290), No area (395, 250)-(455, 290).
  const Case cases[] = {
      {"key y", true},
      {"key Y", true},
      {"key n", false},
      {"key N", false},
      // Shortcut letters answer wherever the pointer is, even over the other button.
      {"move 420 275\nkey y", true},
      {"move 220 275\nkey n", false},
      // Any other key is a click where the pointer rests.
      {"move 220 275\nkey Space", true},
      {"move 420 275\nkey Space", false},
      {"move 220 275\nkey Up", true},
      {"key Space\nkey x\nkey n", false},
      // Clicks, the area bounds included; the areas reach 15 pixels above the buttons.
      {"click 220 255", true},
      {"click 190 250", true},
      {"click 250 290", true},
      {"click 395 250", false},
      {"click 455 290", false},
      {"click 189 270\nkey n", false},
      {"click 251 270\nkey n", false},
      {"click 220 249\nkey n", false},
      {"click 220 291\nkey n", false},
      {"click 394 270\nkey y", true},
      {"click 456 270\nkey y", true},
      {"click 300 270\nkey y", true},
      // Only the left button counts.
      {"click 220 275 right\nkey n", false},
  };
  for (const Case& c : cases) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    Script(c.script);
    EXPECT_EQ(YesNoDialog(140, 200, "Do you want to use Sound Blaster?"), bool(c.expected)) << c.script;
    EXPECT_TRUE(UsedUpToMarker()) << c.script;
  }
}

TEST_F(Dialogs, YesNoInThePanelTestsThePointerInPanelCoordinates) {
  // Box at panel (35, 135): Yes area on screen (178, 325)-(238, 365), No (383, 325)-(443, 365).
  const Case cases[] = {
      {"click 200 330", true},
      {"click 178 325", true},
      {"click 238 365", true},
      {"click 400 350", false},
      {"click 443 325", false},
      {"click 177 325\nkey n", false},
      {"click 178 324\nkey n", false},
      // The areas as the panel numbers them, unshifted, are nothing on screen.
      {"click 107 200\nkey n", false},
      {"click 300 200\nkey y", true},
      {"move 200 340\nkey Space", true},
  };
  for (const Case& c : cases) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    PanelViewport();
    Script(c.script);
    EXPECT_EQ(YesNoDialog(35, 135, "Do you want to Quit?"), bool(c.expected)) << c.script;
    EXPECT_TRUE(UsedUpToMarker()) << c.script;
  }
}

TEST_F(Dialogs, OkEndsOnItsAreaOrTheLetterO) {
  // At (140, 365) on the whole screen the area is (290, 415)-(350, 455).
  const char* whole[] = {
      "key o",
      "key O",
      "click 290 415",
      "click 350 455",
      "click 320 420",
      "move 300 440\nkey Space",
      "click 289 440\nkey o",
      "click 320 414\nkey O",
      "click 351 440\nkey o",
      "key Space\nkey y\nkey o",
  };
  for (const char* s : whole) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    Script(s);
    OkDialog(140, 365);
    EXPECT_TRUE(UsedUpToMarker()) << s;
  }
  // In the panel, (35, 135) puts the area at (278, 325)-(338, 365) on screen.
  const char* panel[] = {"click 278 325", "click 338 365", "click 185 185\nkey o", "click 277 330\nkey o"};
  for (const char* s : panel) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    PanelViewport();
    Script(s);
    OkDialog(35, 135);
    EXPECT_TRUE(UsedUpToMarker()) << s;
  }
}

TEST_F(Dialogs, AnswerEndsOnItsButtonOrTheLetterO) {
  // On the whole screen the area is the button itself: (200, 285)-(260, 310).
  const char* whole[] = {
      "key o",
      "key O",
      "click 200 285",
      "click 260 310",
      "move 230 300\nkey Space",
      "click 230 284\nkey o",
      "click 199 300\nkey o",
      "click 261 300\nkey o",
      "click 230 311\nkey o",
      "key Space\nkey o",
  };
  for (const char* s : whole) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    Script(s);
    AnswerDialog(false, "Incorrect the answer is", "Frank Sinatra", false);
    EXPECT_TRUE(UsedUpToMarker()) << s;
  }
  // In the panel the button lies at (293, 425)-(353, 450) on screen.
  const char* panel[] = {"click 293 425", "click 353 450", "click 230 300\nkey o", "click 292 440\nkey o"};
  for (const char* s : panel) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    PanelViewport(0);
    Script(s);
    AnswerDialog(true, "Correct", "", false);
    EXPECT_TRUE(UsedUpToMarker()) << s;
  }
}

TEST_F(Dialogs, PlayerCountTakesDigitsAndClicksInTheRowOnly) {
  // At (135, 215) the row spans (159, 280)-(475, 305), split midway between the buttons.
  const Case cases[] = {
      {"key 1", 1},
      {"key 2", 2},
      {"key 3", 3},
      {"key 4", 4},
      {"click 159 290", 1},
      {"click 231 290", 1},
      {"click 232 290", 2},
      {"click 315 290", 2},
      {"click 316 290", 3},
      {"click 399 290", 3},
      {"click 400 290", 4},
      {"click 475 290", 4},
      {"click 200 280", 1},
      {"click 200 305", 1},
      {"click 476 290\nkey 2", 2},
      {"click 158 290\nkey 3", 3},
      {"click 200 279\nkey 4", 4},
      {"click 200 306\nkey 4", 4},
      // Keys never choose by position.
      {"move 200 290\nkey Space\nkey 3", 3},
      {"move 200 290\nkey 0\nkey 5\nkey y\nkey 2", 2},
      {"click 200 290 right\nkey 4", 4},
  };
  for (const Case& c : cases) {
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    Script(c.script);
    EXPECT_EQ(PlayerCountDialog(135, 215, "How many players?"), c.expected) << c.script;
    EXPECT_TRUE(UsedUpToMarker()) << c.script;
  }
}

// ---- The screen after a dialog --------------------------------------------------

struct DialogRun {
  const char* name;
  const char* script;
  void (*dialog)();
  int panel;   // 0 the whole screen; 1 the board's panel, clipped; 2 the panel unclipped
};

void RunYesNo() { YesNoDialog(140, 200, "Do you want to use Sound Blaster?"); }
void RunYesNoPanel() { YesNoDialog(35, 75, "Player 1 Won!  Play Again?"); }
void RunOk() { OkDialog(140, 365); }
void RunRight() { AnswerDialog(true, "Correct", "", false); }
void RunWrong() { AnswerDialog(false, "Incorrect the answer is", "Whitney Houston", false); }
void RunPrompt() {
  std::string text = "old";
  TextPromptDialog(140, 55, "Enter Performer", text);
}
void RunName() {
  std::string name;
  PlayerNameDialog(3, name);
}
void RunNameOutOfRange() {
  std::string name;
  PlayerNameDialog(5, name);
}

TEST_F(Dialogs, TheScreenUnderEveryBoxComesBack) {
  const DialogRun runs[] = {
      {"yes/no", "click 220 275", RunYesNo, 0},
      {"yes/no in the panel", "key n", RunYesNoPanel, 1},
      {"ok", "key o", RunOk, 0},
      {"right answer", "key o", RunRight, 2},
      {"wrong answer", "click 230 300", RunWrong, 0},
      {"search prompt", "type Madonna\nkey Backspace\nkey Enter", RunPrompt, 0},
      {"player name", "type Annie\nkey Enter", RunName, 1},
      {"player 5", "", RunNameOutOfRange, 1},
  };
  for (const DialogRun& r : runs) {
    setviewport(0, 0, 639, 479, 1);
    PaintBackground();
    if (r.panel) PanelViewport(r.panel == 1 ? 1 : 0);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    const Pixels before = CopyScreen();
    base::Mouse.Reset();
    MouseMovedTo(0, 0);
    Script(r.script);
    r.dialog();
    EXPECT_TRUE(UsedUpToMarker()) << r.name;
    EXPECT_TRUE(Differences(before, CopyScreen()).empty())
        << r.name << ": " << Describe(Differences(before, CopyScreen()));
    linesettingstype lines;
    getlinesettings(&lines);
    EXPECT_EQ(lines.thickness, NORM_WIDTH) << r.name;
  }
}

TEST_F(Dialogs, PlayerCountLeavesOnlyItsWaitNotice) {
  PaintBackground();
  const Pixels before = CopyScreen();
  Script("key 2");
  EXPECT_EQ(PlayerCountDialog(135, 215, "How many players?"), 2);
  EXPECT_TRUE(UsedUpToMarker());
  // The notice covers the box and its outline's margin, nothing more.
  const Box changed = Differences(before, CopyScreen());
  EXPECT_GE(changed.left, 134);
  EXPECT_GE(changed.top, 214);
  EXPECT_LE(changed.right, 496);
  EXPECT_LE(changed.bottom, 316);
  // Blue title bar, white face, no buttons left, and the notice's text in black.
  EXPECT_EQ(PixelAt(140, 220), BLUE);
  EXPECT_EQ(PixelAt(160, 300), WHITE) << "the buttons are gone";
  EXPECT_EQ(PixelAt(135, 300), BLUE) << "the outline in the notice's colour";
  int black = 0;
  for (int y = 255; y < 275; y++)
    for (int x = 136; x < 495; x++) black += PixelAt(x, y) == BLACK;
  EXPECT_GT(black, 50) << "\"One moment please ...\" below the title bar";
  linesettingstype lines;
  getlinesettings(&lines);
  EXPECT_EQ(lines.thickness, NORM_WIDTH);
}

TEST_F(Dialogs, TextDialogsFillTheCallersText) {
  struct TextCase {
    const char* script;
    const char* text;
  };
  const TextCase cases[] = {
      {"type Frank Sinatra\nkey Enter", "Frank Sinatra"},
      {"key Enter", ""},
      {"type 1960x\nkey Backspace\nkey Enter", "1960"},
      {"type abcdefghijklmnopqrstuvwxyz0123456789\nkey Enter", "abcdefghijklmnopqrstuvwxyz0123"},
  };
  for (const TextCase& c : cases) {
    std::string text = "left over";
    Script(c.script);
    TextPromptDialog(140, 55, "Enter Title", text);
    EXPECT_EQ(text, c.text) << c.script;
    EXPECT_TRUE(UsedUpToMarker()) << c.script;
  }
}

// Reads a snapshot the script wrote into the folder back into pixels.
Pixels Snapshot(const std::filesystem::path& file) {
  test_support::IndexedImage image;
  EXPECT_TRUE(test_support::ReadIndexedPng(file.string(), image)) << file;
  return image.pixels;
}

TEST_F(Dialogs, ALongSearchTextStaysInTheBox) {
  // The search box at (140, 55): its blue outline is three pixels wide about x 140 and
  // x 500. Whatever is typed, the outline stays whole while it is typed, nothing is
  // drawn outside the box, and the screen comes back when it closes.
  namespace fs = std::filesystem;
  const fs::path folder = test_support::ScratchPath("ovatium-ui-search");
  fs::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());
  const std::string w30(30, 'W'), m30(30, 'm');
  struct SearchCase {
    std::string script, text;
  };
  const SearchCase cases[] = {
      {"type " + w30 + "\nsnap typed.png\nkey Enter", w30},
      {"type " + w30.substr(1) + "\nsnap typed.png\nkey Enter", w30.substr(1)},       // with the cursor
      {"type " + m30 + "\nsnap typed.png\nkey Enter", m30},                           // the widest letter
      {"type " + m30 + "Wm\nsnap typed.png\nkey Enter", m30},                         // refused at the limit
      {"type " + m30 + "\n" + Backspaces(27) + "snap typed.png\nkey Enter", "mmm"},   // and back
      {"type Wm" + w30 + "\nkey Backspace\nkey Backspace\ntype xy\nsnap typed.png\nkey Enter",
       "Wm" + w30.substr(0, 26) + "xy"},
  };
  for (const SearchCase& c : cases) {
    PaintBackground();
    const Pixels before = CopyScreen();
    Script(c.script);
    std::string text;
    TextPromptDialog(140, 55, "Type a Group/Singer's Name to search for", text);
    EXPECT_TRUE(UsedUpToMarker()) << c.text;
    EXPECT_EQ(text, c.text);
    const Pixels typed = Snapshot(folder / "typed.png");
    ASSERT_EQ(typed.size(), before.size());
    const Box drawn = Differences(before, typed);
    EXPECT_GE(drawn.left, 139) << c.text << ": " << Describe(drawn);
    EXPECT_LE(drawn.right, 501) << c.text << ": " << Describe(drawn);
    EXPECT_GE(drawn.top, 54) << c.text << ": " << Describe(drawn);
    EXPECT_LE(drawn.bottom, 156) << c.text << ": " << Describe(drawn);
    int broken = 0;
    for (int y = 76; y <= 153; y++)
      for (int x : {139, 140, 141, 499, 500, 501}) broken += typed[y * ScreenWidth + x] != BLUE;
    EXPECT_EQ(broken, 0) << c.text << ": the outline is cut";
    int black = 0;
    for (int y = 108; y <= 125; y++)
      for (int x = 142; x <= 498; x++) black += typed[y * ScreenWidth + x] == BLACK;
    EXPECT_GT(black, 50) << c.text << ": the text shows on the face";
    EXPECT_TRUE(Differences(before, CopyScreen()).empty())
        << c.text << ": " << Describe(Differences(before, CopyScreen()));
  }
}

TEST_F(Dialogs, PlayerNameDialogHandsBackTheTypedName) {
  PanelViewport();
  Script("type Annie Lennox Eurythmics\nkey Enter");
  std::string name = "Player 2";
  EXPECT_TRUE(PlayerNameDialog(2, name));
  EXPECT_TRUE(UsedUpToMarker());
  EXPECT_EQ(name, "Annie Lennox") << "twelve letters at most";

  Script("key Enter");
  name = "Player 4";
  EXPECT_TRUE(PlayerNameDialog(4, name));
  EXPECT_TRUE(UsedUpToMarker());
  EXPECT_EQ(name, "") << "the previous name is discarded";

  // Out of range: the box comes and goes, no key is read and the name stays.
  for (int n : {0, 5}) {
    Script("");
    name = "Player";
    EXPECT_FALSE(PlayerNameDialog(n, name)) << n;
    EXPECT_TRUE(UsedUpToMarker()) << n;
    EXPECT_EQ(name, "Player") << n;
  }
}

TEST_F(Dialogs, AnswerPlaysItsTuneToTheEndBeforeWaiting) {
  struct TuneCase {
    bool right, effects;
    std::vector<SpeakerEvent> tune;
  };
  const TuneCase cases[] = {
      {true, true, {{0, 1046}, {50, 0}, {100, 1046}, {150, 0}, {200, 1046}, {250, 0}}},
      {false, true, {{0, 130}, {350, 0}}},
      {true, false, {}},
      {false, false, {}},
  };
  for (const TuneCase& c : cases) {
    // The wait lets a second pass at the dialog's first poll: a tune played after the
    // pointer shows would come after it.
    Script("wait 1000\nkey o");
    SpeakerStartLog();
    const uint64_t start = HostNowMilliseconds();
    AnswerDialog(c.right, c.right ? "Correct" : "Incorrect the answer is", c.right ? "" : "Madonna",
                 c.effects);
    std::vector<SpeakerEvent> log = SpeakerTakeLog();
    EXPECT_TRUE(UsedUpToMarker());
    ASSERT_EQ(log.size(), c.tune.size()) << c.right << c.effects;
    for (size_t i = 0; i < log.size(); i++) {
      EXPECT_EQ(log[i].atMs - start, c.tune[i].atMs) << i;
      EXPECT_EQ(log[i].hertz, c.tune[i].hertz) << i;
    }
  }
}

// Where the text of the verdict lies: the first row with black on the face.
int FirstTextRow() {
  for (int y = 212; y < 320; y++)
    for (int x = 60; x < 400; x++)
      if (PixelAt(x, y) == BLACK) return y;
  return -1;
}

TEST_F(Dialogs, AnswerLinesSitWhereTheyShould) {
  namespace fs = std::filesystem;
  const fs::path folder = test_support::ScratchPath("ovatium-ui-answer");
  fs::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());
  setfillstyle(SOLID_FILL, CYAN);
  bar(0, 0, 639, 479);

  Script("snap one.png\nkey o");
  AnswerDialog(true, "Correct", "", false);
  EXPECT_TRUE(UsedUpToMarker());
  Script("snap two.png\nkey o");
  AnswerDialog(false, "Incorrect the answer is", "Bette Midler", false);
  EXPECT_TRUE(UsedUpToMarker());

  // Read the pictures back onto the screen to look at them.
  for (auto [name, frame, top] : {std::tuple{"one.png", GREEN, 235}, std::tuple{"two.png", RED, 220}}) {
    test_support::IndexedImage image;
    ASSERT_TRUE(test_support::ReadIndexedPng((folder / name).string(), image)) << name;
    std::copy(image.pixels.begin(), image.pixels.end(), ScreenPixels());
    EXPECT_EQ(PixelAt(60, 195), frame) << name << ": title bar";
    EXPECT_EQ(PixelAt(50, 300), frame) << name << ": outline";
    EXPECT_EQ(PixelAt(48, 300), CYAN) << name << ": the outline reaches one pixel out";
    EXPECT_EQ(PixelAt(70, 300), WHITE) << name << ": face";
    const int row = FirstTextRow();
    EXPECT_GE(row, top - 1) << name;
    EXPECT_LE(row, top + 3) << name;
  }
}

}   // namespace

}   // namespace ui
