// SPDX-License-Identifier: GPL-2.0-or-later
// Keys without a character (arrows, function keys, the keypad with Num Lock off) on
// every screen that has shortcut letters, with a mouse driver and with the keypad
// pointer: such a key never passes for a letter or digit, and where a screen lets any
// key act as a click at the pointer, it still does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "awards/awards.h"
#include "game/asking.h"
#include "game/boardgame.h"
#include "game/chooser.h"
#include "game/help.h"
#include "game/setup.h"
#include "setup_fixture.h"
#include "support/awards.h"
#include "ui/dialogs.h"

namespace game {

namespace {

using namespace setup_test;

// Every key of the script language that sends no character with Num Lock off. With a
// mouse driver their scan codes equal the codes of capitals: Down "P", Up "H", End "O",
// PgDn "Q", Ins "R", Del "S", F10 "D", F5 "?".
const char* const KeysWithoutCharacter[] = {
    "Up",  "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1",
    "F2",  "F3",   "F4",   "F5",    "F6",   "F7",  "F8",   "F9",   "F10", "F11", "F12",
    "KP0", "KP1",  "KP2",  "KP3",   "KP4",  "KP6", "KP7",  "KP8",  "KP9", "KP.",
};

// Ends any screen here and any screen it may open by mistake (a name dialog ends on
// Enter, a chooser on a letter, the set-up screen on "o", the question and the board on
// "q"), so that a key taken for a letter fails its case rather than leaving a screen
// waiting for input that never comes.
std::string Escape() {
  std::string out;
  for (int i = 0; i < 12; ++i) out += "key Enter\nkey j\nkey o\nkey d\nkey q\nkey n\nkey 1\n";
  return out;
}

// Without a mouse the arrow keys (the keypad's among them) move the pointer and Del is
// its right button: the emulation keeps them, so they cannot act as a left click. Ins,
// its left button, is one.
bool KeptByThePointer(const std::string& key, bool mouse) { return !mouse && key[0] != 'F' && key != "Ins"; }

class ExtendedKeys : public ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (!WithMouse()) {
      MouseDriverInstalled(false);
      base::Mouse.DriverPresent = false;
      base::Mouse.Setup();
      base::Mouse.Hide();
    }
    GameSettings.trueFalseQuestions = true;
    GameSettings.speakerEffects = false;
    test_support::LoadShippedLists();
  }
  void TearDown() override {
    if (!WithMouse()) {
      MouseDriverInstalled(true);
      base::Mouse.DriverPresent = false;
      base::Mouse.Setup();
      base::Mouse.Hide();
    }
  }
  static bool WithMouse() { return GetParam(); }

  // Runs a screen with the pointer resting at (x, y) and the input given, then its own
  // ending key. True when it took exactly that: it did not end before the ending key,
  // and nothing it opened took the key after it.
  static bool Runs(const std::function<void()>& screen, int x, int y, const std::string& input,
                   const std::string& ending) {
    std::string error;
    std::string lines = "move " + std::to_string(x) + " " + std::to_string(y) + "\n" + input;
    if (!ending.empty()) lines += "\nkey " + ending;
    EXPECT_TRUE(LoadMarkedScript(lines, Marker, Escape(), error)) << error;
    base::Mouse.SetPosition(int16_t(x), int16_t(y));
    if (!WithMouse()) base::Mouse.Hide();   // the keypad arrow is drawn again by the move
    screen();
    return UsedUpToMarker();
  }
};

// The settings a screen could change by mistake, as one comparable text.
std::string Settings() {
  std::string s;
  for (int c = 1; c <= ColourCount; ++c) s += std::to_string(GameSettings.categories[c]) + ",";
  s += GameSettings.trueFalseQuestions ? "tf," : "multi,";
  s += GameSettings.speakerEffects ? "sound," : "quiet,";
  s += std::to_string(GameSettings.playerCount);
  for (int p = 1; p <= MaxPlayers; ++p) s += "," + GameSettings.playerNames[p].str();
  return s;
}

TEST_P(ExtendedKeys, NeverPassForALetterOrDigit) {
  // The pointer rests at (5, 5), outside every area of these screens.
  for (const char* key : KeysWithoutCharacter) {
    SCOPED_TRACE(std::string(key) + (WithMouse() ? " with a mouse" : " without a mouse"));
    const std::string input = std::string("key ") + key;
    const std::string before = Settings();

    SetPanelViewport(true);
    EXPECT_TRUE(Runs(SetUpScreen, 5, 5, input, "o")) << "set-up screen";
    EXPECT_EQ(Settings(), before);

    EXPECT_TRUE(Runs([] { ChooseCategory(2); }, 5, 5, input, "c")) << "category chooser";
    EXPECT_EQ(GameSettings.categories[2], 3);
    ResetCategories();

    SetPanelViewport(true);
    uint64_t start = Now();
    EXPECT_TRUE(Runs(ShowHelpPages, 5, 5, input, "d")) << "help pages";
    EXPECT_LT(Now() - start, 100u + 2 * 250u) << "help pages: only Done was pressed";

    SetPanelViewport(true);
    BoardCommand command = BoardCommand::Roll;
    EXPECT_TRUE(Runs([&] { command = BoardScreen(); }, 5, 5, input, "i")) << "board";
    EXPECT_EQ(command, BoardCommand::Instructions);
    SetPanelViewport(true);

    uint8_t result = 99;
    for (bool trueFalse : {true, false}) {
      GameSettings.trueFalseQuestions = trueFalse;
      LandingColour = 2;
      EXPECT_TRUE(Runs([&] { Ask(3, result); }, 5, 5, input, "q")) << "question";
      EXPECT_EQ(result, AnswerQuit);
      SetPanelViewport(true);
    }
    GameSettings.trueFalseQuestions = true;

    setviewport(0, 0, 639, 479, 1);
    bool yes = true;
    EXPECT_TRUE(Runs([&] { yes = ui::YesNoDialog(35, 135, "Do you want to Quit?"); }, 5, 5, input, "n"));
    EXPECT_FALSE(yes);
    EXPECT_TRUE(Runs([] { ui::OkDialog(140, 365); }, 5, 5, input, "o")) << "OK dialog";
    EXPECT_TRUE(
        Runs([] { ui::AnswerDialog(false, "Incorrect the answer is", "2", false); }, 5, 5, input, "o"))
        << "answer dialog";
    int16_t players = 0;
    EXPECT_TRUE(
        Runs([&] { players = ui::PlayerCountDialog(135, 215, "How many players?"); }, 5, 5, input, "2"));
    EXPECT_EQ(players, 2);
    SetPanelViewport(true);
  }
}

TEST_P(ExtendedKeys, ActAsAClickWhereAnyKeyDoes) {
  for (const char* key : KeysWithoutCharacter) {
    if (KeptByThePointer(key, WithMouse())) continue;
    SCOPED_TRACE(std::string(key) + (WithMouse() ? " with a mouse" : " without a mouse"));
    const std::string input = std::string("key ") + key;

    // On "Next": the next page, then Done.
    SetPanelViewport(true);
    uint64_t start = Now();
    EXPECT_TRUE(Runs(ShowHelpPages, 500, 150, input + "\nkey d", "")) << "help pages";
    EXPECT_GE(Now() - start, 100u + 2 * 250u) << "help pages: Next, then Done";

    setviewport(0, 0, 639, 479, 1);
    bool yes = false;
    EXPECT_TRUE(Runs([&] { yes = ui::YesNoDialog(35, 135, "Do you want to Quit?"); }, 100, 200, input, ""));
    EXPECT_TRUE(yes);
    EXPECT_TRUE(Runs([] { ui::OkDialog(140, 365); }, 300, 430, input, "")) << "OK dialog";
    EXPECT_TRUE(Runs([] { ui::AnswerDialog(true, "Correct", "", false); }, 220, 300, input, ""))
        << "answer dialog";
    SetPanelViewport(true);
  }
}

INSTANTIATE_TEST_SUITE_P(MouseAndKeypad, ExtendedKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithMouse" : "WithoutMouse"; });

}   // namespace

}   // namespace game
