// SPDX-License-Identifier: GPL-2.0-or-later
// The line editor: what it keeps, what it leaves on screen, and its refusal beep.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "platform/speaker.h"
#include "ui/textentry.h"
#include <filesystem>

#include "support/png_image.h"
#include "support/scratch.h"
#include "ui_fixture.h"

namespace ui {

namespace {

using namespace ui_test;

// Feeds scripted keys to EditLine and checks the text it returns, the screen it leaves and the
// speaker events it logs. Tests repaint the same field, load a script, run the editor, and then
// ask whether the keys were used exactly up to the marker. Screens are compared as whole pixel
// copies, so a repaint is needed before each run that is compared. Drawing settings, the key queue
// and the speaker option are shared state outside the class.
class LineEditor : public UiTest {
 protected:
  // The base set-up starts the graphics screen, so it has to run before Blank can draw.
  void SetUp() override {
    UiTest::SetUp();
    Blank();
  }
  // A white field as the dialogs give it, in the style they type in.
  static void Blank() {
    // Cyan around the white field makes a stray repaint beyond its edges show up in a comparison.
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, WHITE);
    bar(100, 100, 500, 140);
    // Magenta is left as the current fill though nothing here is painted with it: an editor that
    // erased with the caller's fill instead of the background it was given would leave magenta on
    // the white.
    setfillstyle(SOLID_FILL, MAGENTA);
    setcolor(BLACK);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    settextjustify(LEFT_TEXT, TOP_TEXT);
  }
  // Edits on a fresh field with the keys given; the text and the screen it leaves.
  static std::pair<std::string, Pixels> Edit(const std::string& script, uint16_t limit) {
    Blank();
    // The text starts non-empty so that a lone Enter, which must give an empty string, proves that
    // the editor discards what it was handed.
    std::string text = "before";
    Script(script);
    EditLine(text, 110, 110, WHITE, limit);
    // Fails if the editor stops before the script's Enter or reads on into the marker.
    EXPECT_TRUE(UsedUpToMarker()) << script;
    return {text, CopyScreen()};
  }
};

// The limit counts the characters held, not the keys pressed. With 12, the "m" of "abcdefghijklm"
// is refused, so Backspace removes the "l"; of "XY" only the "X" then fits. Backspace on an empty
// line does nothing, and Esc and Tab are stored like letters, leaving Enter as the key that ends
// the line.
TEST_F(LineEditor, KeepsWhatWasTypedAndNotErased) {
  const struct {
    const char* script;
    uint16_t limit;
    const char* text;
  } cases[] = {
      {"key Enter", 30, ""},
      {"type abc\nkey Backspace\nkey Enter", 30, "ab"},
      {"key Backspace\nkey Backspace\ntype x\nkey Enter", 30, "x"},
      {"type Frank\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey "
       "Backspace\nkey Enter",
       30, ""},
      {"type Annie Lennox Band\nkey Enter", 12, "Annie Lennox"},
      {"type abcdefghijklm\nkey Backspace\nkey Enter", 12, "abcdefghijk"},
      {"type abcdefghijklm\nkey Backspace\ntype XY\nkey Enter", 12, "abcdefghijkX"},
      {"key Esc\nkey Tab\nkey Enter", 30, "\x1b\t"},
      // Keys without a character are dropped, their scan code with them.
      {"type a\nkey Left\nkey F1\nkey Del\ntype b\nkey Enter", 30, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Edit(c.script, c.limit).first, c.text) << c.script;
}

// An edited line must match, pixel for pixel, the same text typed without corrections. The first
// check covers the cursor alone: with nothing typed, Enter must give back the blank field.
TEST_F(LineEditor, LeavesNoTraceOfErasedLettersOrTheCursor) {
  Blank();
  const Pixels blank = CopyScreen();
  const auto [none, untouched] = Edit("key Enter", 30);
  EXPECT_TRUE(Differences(blank, untouched).empty()) << Describe(Differences(blank, untouched));

  const struct {
    const char* edited;
    const char* typed;
  } cases[] = {
      {"type abc\nkey Backspace\nkey Enter", "type ab\nkey Enter"},
      {"type Wm\nkey Backspace\nkey Backspace\ntype Wm\nkey Enter", "type Wm\nkey Enter"},
      {"key Backspace\ntype q\nkey Enter", "type q\nkey Enter"},
      {"type xyz\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter", "key Enter"},
  };
  for (const auto& c : cases) {
    const Pixels edited = Edit(c.edited, 30).second;
    const Pixels typed = Edit(c.typed, 30).second;
    EXPECT_TRUE(Differences(edited, typed).empty())
        << c.edited << ": " << Describe(Differences(edited, typed));
  }
}

TEST_F(LineEditor, ALineInAFieldStaysInItAndComesBack) {
  // A field from x 105 to 300, the line starting at 200: a long line moves left to end
  // at 300, a longer one shows its end; erased again, it is back where it began.
  auto edit = [](const std::string& script) {
    // Each run needs a fresh field, as the screens are compared with one another later.
    Blank();
    std::string text;
    // Enter is appended directly, so every script passed in must end with a newline.
    Script(script + "key Enter");
    EditLine(text, 200, 110, WHITE, 30, 105, 300);
    EXPECT_TRUE(UsedUpToMarker()) << script;
    return std::pair{text, CopyScreen()};
  };
  const struct {
    std::string script, text;
  } cases[] = {
      {"type WWWWWWWWWW\n", "WWWWWWWWWW"},
      {"type " + std::string(30, 'm') + "\n", std::string(30, 'm')},
      {"type " + std::string(30, 'm') + "\n" + Backspaces(28), "mm"},
  };
  for (const auto& c : cases) {
    const auto [text, screen] = edit(c.script);
    EXPECT_EQ(text, c.text);
    Box ink;
    for (int y = 100; y < 140; y++)
      for (int x = 0; x < ScreenWidth; x++)
        if (screen[y * ScreenWidth + x] == BLACK) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
        }
    ASSERT_FALSE(ink.empty()) << c.script;
    EXPECT_GE(ink.left, 105) << c.script;
    EXPECT_LE(ink.right, 300) << c.script;
  }
  // Equal pixels show that the shortened line is back at its start of 200, not still shifted left.
  const Pixels back = edit("type " + std::string(30, 'm') + "\n" + Backspaces(28)).second;
  const Pixels typed = edit("type mm\n").second;
  EXPECT_TRUE(Differences(back, typed).empty()) << Describe(Differences(back, typed));
  const Pixels shortLine = edit("type abc\n").second;
  Blank();
  std::string text;
  Script("type abc\nkey Enter");
  EditLine(text, 200, 110, WHITE, 30);
  EXPECT_TRUE(UsedUpToMarker());
  EXPECT_TRUE(Differences(shortLine, CopyScreen()).empty()) << "a line that fits is drawn as without a field";
}

// Enter removes the cursor, so the screen has to be caught in mid-edit: a snap line in the script
// saves it before Enter is read. At a limit of 3, "abcd" keeps "abc", and one Backspace leaves
// "ab", which must look just like "ab" typed directly.
TEST_F(LineEditor, TheCursorShowsWhileMoreMayBeTyped) {
  namespace fs = std::filesystem;
  const fs::path folder = test_support::ScratchPath("ovatium-ui-editor");
  fs::create_directories(folder);
  HeadlessSetSnapshotFolder(folder.string());
  auto shown = [&](const std::string& script, const char* name) {
    Blank();
    std::string text;
    Script(script + "\nsnap " + name + "\nkey Enter");
    EditLine(text, 110, 110, WHITE, 3);
    EXPECT_TRUE(UsedUpToMarker()) << script;
    test_support::IndexedImage image;
    EXPECT_TRUE(test_support::ReadIndexedPng((folder / name).string(), image)) << name;
    return image.pixels;
  };
  const Pixels two = shown("type ab", "two.png");
  const Pixels full = shown("type abc", "full.png");
  const Pixels refused = shown("type abcd", "refused.png");
  const Pixels back = shown("type abcd\nkey Backspace", "back.png");
  const Pixels fresh = shown("", "fresh.png");
  EXPECT_TRUE(Differences(back, two).empty())
      << "Backspace at the limit brings the cursor back: " << Describe(Differences(back, two));
  EXPECT_TRUE(Differences(refused, full).empty()) << "a refused key changes nothing on screen";
  // The cursor: black pixels right of the typed letters, under the line.
  Box cursor;
  // Nothing was typed in this snapshot, so any black in the field belongs to the cursor.
  for (int y = 100; y < 140; y++)
    for (int x = 100; x < 200; x++)
      if (fresh[y * ScreenWidth + x] == BLACK) {
        cursor.left = std::min(cursor.left, x);
        cursor.right = std::max(cursor.right, x);
      }
  ASSERT_FALSE(cursor.empty()) << "the cursor shows before anything is typed";
  // The cursor must stand where the line begins, at x 110, give or take 3 pixels.
  EXPECT_NEAR(cursor.left, 110, 3);
  bool fullHasInkPastLetters = false, twoHasInkThere = false;
  Box letters;
  for (int y = 100; y < 140; y++)
    for (int x = 100; x < 400; x++)
      if (full[y * ScreenWidth + x] == BLACK) letters.right = std::max(letters.right, x);
  for (int y = 100; y < 140; y++)
    for (int x = letters.right + 1; x < 400; x++) fullHasInkPastLetters |= full[y * ScreenWidth + x] == BLACK;
  for (int y = 100; y < 140; y++)
    for (int x = 100; x < 400; x++) twoHasInkThere |= two[y * ScreenWidth + x] == BLACK;
  EXPECT_FALSE(fullHasInkPastLetters);
  EXPECT_TRUE(twoHasInkThere);
}

// With a limit of 3, "abcde" keeps "abc" and the two Backspaces leave "a". The outcome must be the
// same with the effects option off and on.
TEST_F(LineEditor, RefusesPastTheLimitWithABeepWhateverTheSoundOption) {
  for (bool effects : {false, true}) {
    game::GameSettings.speakerEffects = effects;
    Blank();
    std::string text;
    Script("type abcde\nkey Backspace\nkey Backspace\nkey Enter");
    SpeakerStartLog();
    // Log times are absolute, so the start is taken just before the edit and subtracted below.
    const uint64_t start = HostNowMilliseconds();
    EditLine(text, 110, 110, WHITE, 3);
    const std::vector<SpeakerEvent> log = SpeakerTakeLog();
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(text, "a");
    // "d" and "e" are refused, each with 220 Hz for 200 ms.
    ASSERT_EQ(log.size(), 4u) << effects;
    // The second tone starts at 200, the moment the first one ends, so the beeps follow each other
    // without a gap.
    const SpeakerEvent expected[] = {{0, 220}, {200, 0}, {200, 220}, {400, 0}};
    for (size_t i = 0; i < 4; i++) {
      EXPECT_EQ(log[i].atMs - start, expected[i].atMs) << i;
      EXPECT_EQ(log[i].hertz, expected[i].hertz) << i;
    }
  }
  // The option is a global that outlives this test, so it is put back to off.
  game::GameSettings.speakerEffects = false;
  // Backspace on an empty line is silent.
  std::string text;
  Script("key Backspace\nkey Enter");
  SpeakerStartLog();
  EditLine(text, 110, 110, WHITE, 3);
  EXPECT_TRUE(SpeakerTakeLog().empty());
  EXPECT_TRUE(UsedUpToMarker());
}

// Even with no room for a character the old text is cleared, but nothing is drawn and no key is
// taken.
TEST_F(LineEditor, ALimitOfZeroReturnsAtOnce) {
  const Pixels before = CopyScreen();
  std::string text = "old";
  Script("key x");
  EditLine(text, 110, 110, WHITE, 0);
  EXPECT_EQ(text, "");
  // This read takes the waiting "x" out of the queue, so it must come before the marker check.
  EXPECT_EQ(ReadKey(), 'x') << "no key was read";
  EXPECT_TRUE(UsedUpToMarker());
  EXPECT_TRUE(Differences(before, CopyScreen()).empty());
}

TEST_F(LineEditor, WritesPaintTheirBackgroundAndKeepTheFill) {
  moveto(0, 0);
  WriteAt(110, 110, "Hi", YELLOW);
  // The corner pixel of the text's box shows the background colour passed in, not the black of the
  // letters.
  EXPECT_EQ(PixelAt(110, 110), YELLOW);
  fillsettingstype fill;
  getfillsettings(&fill);
  EXPECT_EQ(fill.color, MAGENTA) << "the caller's fill comes back";
  EXPECT_EQ(getx(), 0) << "WriteAt does not move the position";
  // Unlike WriteAt, WriteText and WriteChar start at the current position and advance it by the
  // text's width, so the "x" begins exactly where "Hi" ends.
  moveto(200, 110);
  WriteText("Hi", YELLOW);
  EXPECT_EQ(getx(), 200 + textwidth("Hi"));
  EXPECT_EQ(PixelAt(200, 110), YELLOW);
  WriteChar('x', GREEN);
  EXPECT_EQ(getx(), 200 + textwidth("Hi") + textwidth("x"));
  EXPECT_EQ(PixelAt(200 + textwidth("Hi"), 110), GREEN);
  getfillsettings(&fill);
  EXPECT_EQ(fill.color, MAGENTA);
}

}   // namespace

}   // namespace ui
