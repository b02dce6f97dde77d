// SPDX-License-Identifier: GPL-2.0-or-later
// The buttons' looks by colour index, the press's pause and the state left behind.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "ui/buttonlooks.h"
#include "ui/buttons.h"
#include "ui_fixture.h"

namespace ui {

namespace {

using namespace ui_test;

// Draws buttons on the headless 640 by 480 screen and reads single pixels or bounding boxes back
// to judge them. The tests of the looks call DrawButtonLook with the kind and the pressed state
// given, while the later ones go through the draw and press functions. Fill, line and text
// settings are global and outlast a call, so a test that changes one affects what it draws next.
// Old pixels stay too, hence the cyan repaints wherever a test looks outside a button or compares
// whole screens.
class Buttons : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the cyan covers whatever it leaves on the screen.
    UiTest::SetUp();
    // Cyan shows the black outline and everything else a button paints.
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 639, 479);
  }
};

// Width and height are distances to the far edge, not pixel counts: a button 60 wide at x 100 has
// its right outline at x 160 and covers 61 columns.
struct Size {
  ButtonKind kind;
  int width, height;
  const char* name;
};
const Size Sizes[] = {
    {ButtonKind::Button, 60, 25, "button"},
    {ButtonKind::LetterBox, 30, 25, "letter box"},
    {ButtonKind::SmallButton, 40, 18, "small button"},
};

TEST_F(Buttons, RaisedAndPressedLooks) {
  const int x = 100, y = 100;
  for (const Size& s : Sizes) {
    for (bool pressed : {false, true}) {
      // Without a fresh background the letter box, 30 wide, would find the remains of the 60 wide
      // button at x 131, where nothing may be drawn.
      setfillstyle(SOLID_FILL, CYAN);
      bar(0, 0, 639, 479);
      // A one-letter label leaves the face free at the left.
      DrawButtonLook(s.kind, x, y, "I", false, pressed);
      const std::string what = std::string(s.name) + (pressed ? " pressed" : " raised");
      const int outline = pressed ? DARKGRAY : BLACK;
      // Pressing swaps the two bevel colours, so the light seems to come from below. The pressed
      // outline is dark grey as well and merges with the top and left bevel.
      const int light = pressed ? DARKGRAY : WHITE, dark = pressed ? WHITE : DARKGRAY;
      EXPECT_EQ(PixelAt(x, y), outline) << what;
      EXPECT_EQ(PixelAt(x + s.width, y + s.height), outline) << what;
      EXPECT_EQ(PixelAt(x + s.width / 2, y), outline) << what;
      EXPECT_EQ(PixelAt(x, y + s.height / 2), outline) << what;
      EXPECT_EQ(PixelAt(x - 1, y + 10), CYAN) << what << ": nothing outside";
      EXPECT_EQ(PixelAt(x + s.width + 1, y + 10), CYAN) << what;
      EXPECT_EQ(PixelAt(x + s.width / 2, y + 1), light) << what << ": top bevel";
      EXPECT_EQ(PixelAt(x + 1, y + s.height / 2), light) << what << ": left bevel";
      EXPECT_EQ(PixelAt(x + s.width / 2, y + s.height - 1), dark) << what << ": bottom bevel";
      EXPECT_EQ(PixelAt(x + s.width - 1, y + s.height / 2), dark) << what << ": right bevel";
      EXPECT_EQ(PixelAt(x + 3, y + s.height - 3), LIGHTGRAY) << what << ": face";
      EXPECT_EQ(PixelAt(x + 2, y + 2), LIGHTGRAY) << what << ": face inside the bevel";
    }
  }
}

TEST_F(Buttons, OnlyQuitExactlyHasTheRedFace) {
  const struct {
    const char* label;
    int face;
  } cases[] = {{"Quit", LIGHTRED},
               {"quit", LIGHTGRAY},
               {"QUIT", LIGHTGRAY},
               {"Quit ", LIGHTGRAY},
               {"Roll", LIGHTGRAY}};
  for (const auto& c : cases) {
    for (const Size& s : Sizes) {
      for (bool pressed : {false, true}) {
        DrawButtonLook(s.kind, 200, 200, c.label, true, pressed);
        // Two pixels in from the corner lies inside the one-pixel bevel and clear of the centred
        // label, so this is bare face. Each look repaints it, which is why no cyan is needed
        // between the cases.
        EXPECT_EQ(PixelAt(202, 202), c.face) << c.label << " " << s.name << (pressed ? " pressed" : "");
      }
    }
  }
}

// The bounding box of the pixels in one colour within a rectangle.
Box Extent(int left, int top, int right, int bottom, int colour) {
  // The min and max below need a fresh box whose bounds give way to the first pixel found. Without
  // a match it stays empty, and callers test for that.
  Box b;
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++)
      if (PixelAt(x, y) == colour) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(Buttons, PressedLabelShiftsOnlyOnTheLargeButton) {
  const struct {
    ButtonKind kind;
    int width, height, dx, dy;
  } cases[] = {{ButtonKind::Button, 60, 25, 2, 1},
               {ButtonKind::LetterBox, 30, 25, 0, 0},
               {ButtonKind::SmallButton, 40, 18, 0, 0}};
  for (const auto& c : cases) {
    DrawButtonLook(c.kind, 100, 100, "W", false, false);
    // The inset of three keeps outline and bevel out of the box. It matters most for the pressed
    // look, whose label, outline and upper left bevel are all dark grey. For the large button the
    // search covers (103, 103)-(157, 122).
    const Box raised = Extent(103, 103, 100 + c.width - 3, 100 + c.height - 3, BLACK);
    DrawButtonLook(c.kind, 100, 100, "W", false, true);
    const Box pressed = Extent(103, 103, 100 + c.width - 3, 100 + c.height - 3, DARKGRAY);
    ASSERT_FALSE(raised.empty());
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.left - raised.left, c.dx) << c.width;
    // Left and right edges must move by the same amount, which shows that the label shifts and is
    // not stretched or cut.
    EXPECT_EQ(pressed.right - raised.right, c.dx) << c.width;
    EXPECT_EQ(pressed.top - raised.top, c.dy) << c.width;
    EXPECT_EQ(Extent(103, 103, 100 + c.width - 3, 100 + c.height - 3, BLACK).empty(), true)
        << "the pressed label is dark grey";
  }
}

TEST_F(Buttons, TheUnderscoreBeginsUnderTheFirstLetter) {
  // The underscore is what the underlined look adds to the plain one.
  auto underscore = [](ButtonKind kind, const std::string& label, int width, int height) {
    // Both looks are drawn at the same place, so every pixel that differs belongs to the
    // underscore. The search runs well past the sides of the button to catch one that starts too
    // far out.
    DrawButtonLook(kind, 100, 100, label, false, false);
    const Pixels plain = CopyScreen();
    DrawButtonLook(kind, 100, 100, label, true, false);
    Box b;
    for (int y = 101; y < 100 + height; y++)
      for (int x = 60; x < 200 + width; x++)
        if (plain[y * ScreenWidth + x] != PixelAt(x, y)) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    // The plain look is drawn again so that the black box measured next holds the label's ink
    // without the underscore. It starts two pixels in, past the black outline.
    DrawButtonLook(kind, 100, 100, label, false, false);
    return std::make_pair(b, Extent(102, 102, 98 + width, 98 + height, BLACK));
  };
  for (const char* label : {"Yes", "Players", "Mm", "1"}) {
    auto [mark, text] = underscore(ButtonKind::Button, label, 60, 25);
    ASSERT_FALSE(mark.empty()) << label;
    // Where the label's text box begins; the ink of a letter may start a little later.
    EXPECT_NEAR(mark.left, 130 - textwidth(label) / 2, 2) << label;
    EXPECT_LE(mark.left, text.left + 1) << label;
    // A one-letter label is left out, since its underscore may reach as far as the letter does.
    if (std::string(label).size() > 1) {
      EXPECT_LT(mark.right, text.right) << label << ": under the first letter only";
    }
    EXPECT_GT(mark.top, 110) << label << ": below the letters' tops";
    auto [small, smallText] = underscore(ButtonKind::SmallButton, label, 40, 18);
    ASSERT_FALSE(small.empty()) << label;
    EXPECT_NEAR(small.left, 120 - textwidth(label) / 2, 2) << label << " small";
  }
  // An empty label: the underscore starts on the centre line.
  auto [empty, none] = underscore(ButtonKind::Button, "", 60, 25);
  ASSERT_FALSE(empty.empty());
  EXPECT_NEAR(empty.left, 130, 2);
  // The letter box centres its underscore on x + 16.
  auto [box, letter] = underscore(ButtonKind::LetterBox, "A", 30, 25);
  ASSERT_FALSE(box.empty());
  // Dividing by 2.0 keeps the half when the underscore has an even number of columns.
  EXPECT_NEAR((box.left + box.right) / 2.0, 116, 1.5);
}

TEST_F(Buttons, ThickLinesThickenOutlineAndBevel) {
  // A thick line is three pixels wide and centred on its coordinate: the outline at x 100 covers
  // 99 to 101, and the bevel at x 101 reaches 102.
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  DrawButton(100, 100, "OK", true);
  EXPECT_EQ(PixelAt(99, 112), BLACK) << "the outline reaches a pixel outside";
  EXPECT_EQ(PixelAt(161, 112), BLACK);
  EXPECT_EQ(PixelAt(102, 112), WHITE) << "the left bevel is three wide";
  EXPECT_EQ(PixelAt(158, 112), DARKGRAY) << "the right bevel is three wide";
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  DrawButton(100, 100, "OK", true);
  // A button repaints only its own area, so a thinner outline does not remove the thick one's
  // outer pixel.
  EXPECT_EQ(PixelAt(99, 112), BLACK) << "the thick outline is still there";
  setfillstyle(SOLID_FILL, CYAN);
  bar(0, 0, 639, 479);
  DrawButton(100, 100, "OK", true);
  EXPECT_EQ(PixelAt(99, 112), CYAN);
  EXPECT_EQ(PixelAt(102, 112), LIGHTGRAY);
}

TEST_F(Buttons, PressWaitsWithoutReadingAndEndsRaised) {
  const struct {
    void (*draw)(int16_t, int16_t, const std::string&, bool);
    void (*press)(int16_t, int16_t, const std::string&, bool);
    int fontSize;
  } cases[] = {{DrawButton, PressButton, 5},
               {DrawLetterBox, PressLetterBox, 5},
               {DrawSmallButton, PressSmallButton, 4}};
  for (const auto& c : cases) {
    for (const char* label : {"Quit", "Help"}) {
      setfillstyle(SOLID_FILL, CYAN);
      bar(0, 0, 639, 479);
      // The plain drawing serves as the reference: after a press the whole screen must match it,
      // with nothing left of the pressed look.
      c.draw(300, 300, label, true);
      const Pixels raised = CopyScreen();
      setfillstyle(SOLID_FILL, CYAN);
      bar(0, 0, 639, 479);
      // Key and click are queued before the press, so a press that read input would use them up
      // and fail the checks below.
      KeyboardPush('r');
      MouseMovedTo(310, 310);
      MouseButtonEvent(0, true);
      MouseButtonEvent(0, false);
      const uint64_t start = ClockMilliseconds();
      c.press(300, 300, label, true);
      // The wait must be exactly 150 milliseconds, and input already queued may not shorten it.
      EXPECT_EQ(ClockMilliseconds() - start, 150u);
      EXPECT_TRUE(Differences(raised, CopyScreen()).empty())
          << label << ": " << Describe(Differences(raised, CopyScreen()));
      // The key and the click wait for the caller.
      EXPECT_TRUE(KeyPressed());
      EXPECT_EQ(ReadKey(), 'r');
      EXPECT_TRUE(base::Mouse.WasPressed(base::LeftButton));
      HostInputFound();
      // The state each leaves behind.
      textsettingstype text;
      gettextsettings(&text);
      EXPECT_EQ(text.font, SMALL_FONT);
      EXPECT_EQ(text.charsize, c.fontSize);
      EXPECT_EQ(text.horiz, CENTER_TEXT);
      EXPECT_EQ(text.vert, TOP_TEXT);
      fillsettingstype fill;
      getfillsettings(&fill);
      EXPECT_EQ(fill.pattern, SOLID_FILL);
      // The last fill set is that of the face, so it follows the label: red after "Quit", grey
      // after "Help".
      EXPECT_EQ(fill.color, std::string(label) == "Quit" ? LIGHTRED : LIGHTGRAY);
      EXPECT_EQ(getcolor(), DARKGRAY);
    }
  }
}

TEST_F(Buttons, WideLabelsRunPastTheEdges) {
  DrawButton(200, 200, "A label far wider than the button", false);
  // Both searches stop two pixels short of the outline at x 200 and x 260, so the black they find
  // can only be the label, running out on either side.
  EXPECT_FALSE(Extent(100, 200, 198, 226, BLACK).empty());
  EXPECT_FALSE(Extent(262, 200, 360, 226, BLACK).empty());
}

}   // namespace

}   // namespace ui
