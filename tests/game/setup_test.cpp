// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up screen: its click areas and rows, its keys, what each change keeps and
// what it restarts, and how much of the form each pass draws again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/random.h"
#include "game/setup.h"
#include "setup_fixture.h"
#include "support/png_image.h"

namespace game {

namespace {

using namespace setup_test;

// Feeds SetUpScreen scripted keys and clicks, then compares the global settings, the players'
// records and the screen's pixels with what the input should have done. The table tests name the
// expected outcome as an Effect: CheckAll runs each case from two starting settings, Check works
// out the expected state, and Run loads the script and calls the screen. Other tests load scripts
// of their own for longer sequences, drawing cost and colours. A script has to be loaded before
// SetUpScreen is called and has to end by leaving the form. RandomCategories is also tested by
// itself, without a screen.
enum class Effect { Nothing, Chooser, TrueFalse, Multi, Sound, NoSound, Players, Leave };

// An input may hold several script lines joined by line breaks, such as a pointer move followed by
// a key. The value stays 0 for effects that need none.
struct Case {
  const char* input;
  Effect effect;
  int value;   // the colour whose chooser opens, or the number of players
};

// Many cases run inside one test, so the fixture's SetUp is not enough to separate them:
// StartPosition rebuilds the settings and the game before each run.
class SetUpScreenTest : public ScreenTest {
 protected:
  // A game in progress: three players away from the start, some pieces won.
  void StartPosition(bool trueFalse, bool speaker) {
    // Colour c gets category c again, which is what Check expects of every colour that was not
    // chosen anew.
    ResetCategories();
    GameSettings.trueFalseQuestions = trueFalse;
    GameSettings.speakerEffects = speaker;
    GameSettings.playerCount = 3;
    PlayerState[1].position = 5;
    PlayerState[2].position = 9;
    PlayerState[3].position = 14;
    // Pieces left by an earlier case go first; then player 1 gets colour 2 and player 3 gets
    // colour 5.
    ResetPieces();
    PlayerState[1].pieces[2] = true;
    PlayerState[3].pieces[5] = true;
    // A restart puts player 1 in turn and everyone on position 1, so player 2 and the positions 5,
    // 9 and 14 tell a kept game from a restarted one.
    CurrentPlayer = 2;
  }

  // Mirrors the values set in StartPosition; the two have to be changed together.
  bool GameKept() const {
    return PlayerState[1].position == 5 && PlayerState[2].position == 9 && PlayerState[3].position == 14 &&
           PlayerState[1].pieces[2] && PlayerState[3].pieces[5] && CurrentPlayer == 2;
  }
  // Looks at all MaxPlayers records, not just those of the players taking part: after a change
  // from three players to two, player 3 must be back at the start without pieces too.
  bool GameRestarted() const {
    for (int p = 1; p <= MaxPlayers; ++p) {
      if (PlayerState[p].position != 1) return false;
      for (int c = 1; c <= ColourCount; ++c)
        if (PlayerState[p].pieces[c]) return false;
    }
    return CurrentPlayer == 1;
  }

  // Runs the screen on the case's input; a chooser it opens is answered with "j", and
  // the screen is left with "o" unless the input left it already. Returns the number of
  // buttons shown pressed (each press holds for 150 ms of virtual time).
  int Run(const Case& c, bool trueFalse, bool speaker) {
    StartPosition(trueFalse, speaker);
    std::string input = c.input;
    // The chooser opens on top of the form, so its answer must come before the "o" that leaves the
    // form. The letter "j" is the tenth, hence category 10 in Check.
    if (c.effect == Effect::Chooser) input += "\nkey j";
    if (c.effect != Effect::Leave) input += "\nkey o";
    Script(input, "key j\nkey o");
    // Read after the script is loaded, so that only time spent inside SetUpScreen counts. The
    // division drops any remainder: 310 ms gives 2 presses.
    const uint64_t start = Now();
    SetUpScreen();
    return static_cast<int>((Now() - start) / 150);
  }

  // Starts from the settings the screen was given and alters only what the effect names. Each case
  // thereby also proves that the other settings stayed as they were.
  void Check(const Case& c, bool trueFalse, bool speaker) {
    SCOPED_TRACE(std::string(c.input) + (trueFalse ? " (true/false" : " (multi") +
                 (speaker ? ", sound)" : ", no sound)"));
    const int presses = Run(c, trueFalse, speaker);
    EXPECT_TRUE(UsedUpToMarker());
    bool tf = trueFalse, sound = speaker;
    int players = 3, chosen = 0, expectedPresses = 2;   // the button, then "OK"
    switch (c.effect) {
      // The single press is the "o" that Run adds. For Leave it is the case's own input, to which
      // Run adds nothing.
      case Effect::Nothing: expectedPresses = 1; break;
      case Effect::Leave: expectedPresses = 1; break;
      case Effect::Chooser:
        chosen = c.value;
        expectedPresses = 3;
        break;   // with the letter box
      case Effect::TrueFalse: tf = true; break;
      case Effect::Multi: tf = false; break;
      case Effect::Sound: sound = true; break;
      case Effect::NoSound: sound = false; break;
      case Effect::Players: players = c.value; break;
    }
    // A chooser opened for colour 2 should leave the categories as 1, 10, 3, 4, 5. For other
    // effects chosen stays 0, which matches no colour, so each must still hold its own number.
    for (int colour = 1; colour <= ColourCount; ++colour)
      EXPECT_EQ(GameSettings.categories[colour], colour == chosen ? 10 : colour) << "colour " << colour;
    EXPECT_EQ(GameSettings.trueFalseQuestions, tf);
    EXPECT_EQ(GameSettings.speakerEffects, sound);
    EXPECT_EQ(GameSettings.playerCount, players);
    // Picking the number already in play restarts the game as well: the starting position has
    // three players, and "key 3" must still send everyone back to the start.
    if (c.effect == Effect::Players) {
      EXPECT_TRUE(GameRestarted());
    } else {
      EXPECT_TRUE(GameKept());
    }
    // A fanfare for the new game adds its own time; count presses only without it.
    if (!(c.effect == Effect::Players && speaker)) {
      EXPECT_EQ(presses, expectedPresses);
    }
  }

  // The two starts are opposites, so each option is tested once where it changes the setting and
  // once where it is already in force.
  void CheckAll(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      Check(cases[i], false, false);
      Check(cases[i], true, true);
    }
  }
};

TEST_F(SetUpScreenTest, ClicksByAreaAndRow) {
  // The rows test both sides of each border. In area A a row is 25 pixels high: y 200 (v = 60) is
  // the last line of colour 1 and y 201 (v = 61) the first of colour 2. In area B a number is 43
  // pixels wide: x 402 (u = 302) still means one player, x 403 (u = 303) two. The limits of an
  // area are themselves outside it, so x 281 counts and x 280 does not.
  const Case cases[] = {
      // Area A, 280 < x < 345 and 175 < y < 390; rows by v = y - 140.
      {"click 300 180", Effect::Chooser, 1},
      {"click 281 176", Effect::Chooser, 1},
      {"click 344 200", Effect::Chooser, 1},
      {"click 300 201", Effect::Chooser, 2},
      {"click 300 225", Effect::Chooser, 2},
      {"click 300 226", Effect::Chooser, 3},
      {"click 300 250", Effect::Chooser, 3},
      {"click 300 251", Effect::Chooser, 4},
      {"click 300 275", Effect::Chooser, 4},
      {"click 300 276", Effect::Chooser, 5},
      {"click 300 300", Effect::Chooser, 5},
      {"click 300 370", Effect::Leave, 0},
      {"click 300 351", Effect::Leave, 0},
      {"click 344 389", Effect::Leave, 0},
      {"click 280 180", Effect::Nothing, 0},
      {"click 345 180", Effect::Nothing, 0},
      {"click 300 175", Effect::Nothing, 0},
      {"click 300 390", Effect::Nothing, 0},
      // Area C, 485 < x < 530 and 175 < y < 300: the two options, and nothing between them.
      {"click 500 180", Effect::TrueFalse, 0},
      {"click 486 176", Effect::TrueFalse, 0},
      {"click 529 200", Effect::TrueFalse, 0},
      {"click 500 201", Effect::Multi, 0},
      {"click 500 225", Effect::Multi, 0},
      {"click 500 240", Effect::Nothing, 0},
      {"click 500 226", Effect::Nothing, 0},
      {"click 500 250", Effect::Nothing, 0},
      {"click 500 251", Effect::Sound, 0},
      {"click 500 275", Effect::Sound, 0},
      {"click 500 276", Effect::NoSound, 0},
      {"click 529 299", Effect::NoSound, 0},
      {"click 485 180", Effect::Nothing, 0},
      {"click 530 180", Effect::Nothing, 0},
      {"click 500 175", Effect::Nothing, 0},
      {"click 500 300", Effect::Nothing, 0},
      // Area B, 360 < x < 530 and 325 < y < 350: the numbers split by u = x - 100.
      {"click 361 335", Effect::Players, 1},
      {"click 402 326", Effect::Players, 1},
      {"click 403 349", Effect::Players, 2},
      {"click 445 335", Effect::Players, 2},
      {"click 446 335", Effect::Players, 3},
      {"click 488 335", Effect::Players, 3},
      {"click 489 335", Effect::Players, 4},
      {"click 529 335", Effect::Players, 4},
      {"click 360 335", Effect::Nothing, 0},
      {"click 530 335", Effect::Nothing, 0},
      {"click 420 325", Effect::Nothing, 0},
      {"click 420 350", Effect::Nothing, 0},
      // Only the left button, and nowhere else on the form.
      {"click 300 180 right", Effect::Nothing, 0},
      {"click 200 200", Effect::Nothing, 0},
      {"click 400 250", Effect::Nothing, 0},
      {"click 150 250", Effect::Nothing, 0},
  };
  CheckAll(cases, std::size(cases));
}

TEST_F(SetUpScreenTest, KeysInEitherCase) {
  // Where the pointer is moved first, it rests on a button with a different effect: (300, 180) is
  // the chooser of colour 1 and (500, 180) is "True or False". A screen that went by the pointer
  // instead of the key would give itself away. The keys "?", "a" and "p" have effects that a Case
  // cannot express and are tested further down.
  const Case cases[] = {
      {"key r", Effect::Chooser, 1},
      {"key R", Effect::Chooser, 1},
      {"key b", Effect::Chooser, 2},
      {"key B", Effect::Chooser, 2},
      {"key y", Effect::Chooser, 3},
      {"key Y", Effect::Chooser, 3},
      {"key g", Effect::Chooser, 4},
      {"key G", Effect::Chooser, 4},
      {"key v", Effect::Chooser, 5},
      {"key V", Effect::Chooser, 5},
      {"key o", Effect::Leave, 0},
      {"key O", Effect::Leave, 0},
      {"key t", Effect::TrueFalse, 0},
      {"key T", Effect::TrueFalse, 0},
      {"key m", Effect::Multi, 0},
      {"key M", Effect::Multi, 0},
      {"key s", Effect::Sound, 0},
      {"key S", Effect::Sound, 0},
      {"key n", Effect::NoSound, 0},
      {"key N", Effect::NoSound, 0},
      {"key 1", Effect::Players, 1},
      {"key 2", Effect::Players, 2},
      {"key 3", Effect::Players, 3},
      {"key 4", Effect::Players, 4},
      // A key decides by itself, wherever the pointer rests.
      {"move 300 180\nkey t", Effect::TrueFalse, 0},
      {"move 500 180\nkey o", Effect::Leave, 0},
      // Any other key draws the form again and changes nothing, also over a button.
      {"key x", Effect::Nothing, 0},
      {"key 5", Effect::Nothing, 0},
      {"key Space", Effect::Nothing, 0},
      {"key Enter", Effect::Nothing, 0},
      {"key Up", Effect::Nothing, 0},
      {"key Esc", Effect::Nothing, 0},
      {"move 300 180\nkey x", Effect::Nothing, 0},
      {"move 500 180\nkey Space", Effect::Nothing, 0},
  };
  CheckAll(cases, std::size(cases));
}

TEST_F(SetUpScreenTest, TwoWithThreePlayersRestartsForTwoAndKeepsTheChoices) {
  for (const char* input : {"key 2\nkey o", "click 420 335\nkey o"}) {
    SCOPED_TRACE(input);
    // Needed on each round, because the round before ended with two players and a restarted game.
    StartPosition(true, false);
    // Entry 0 is unused. No colour gets its own number, so a restart that also reset the
    // categories would show at every colour.
    const uint8_t chosen[ColourCount + 1] = {0, 7, 3, 9, 1, 10};
    for (int c = 1; c <= ColourCount; ++c) GameSettings.categories[c] = chosen[c];
    GameSettings.playerNames[2] = "Bob";
    Script(input, "key o");
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(GameSettings.playerCount, 2);
    EXPECT_TRUE(GameRestarted());
    for (int c = 1; c <= ColourCount; ++c) EXPECT_EQ(GameSettings.categories[c], chosen[c]);
    EXPECT_TRUE(GameSettings.trueFalseQuestions);
    EXPECT_EQ(GameSettings.playerNames[2].str(), "Bob");
  }
}

TEST_F(SetUpScreenTest, EveryOtherChangeKeepsPiecesAndPositions) {
  StartPosition(false, false);
  // The options are switched on and off again before "?" draws all five categories. Then "r" opens
  // the chooser for colour 1 and "c", the third letter, picks category 3. The click at (500, 180)
  // turns true/false on once more, so it is on at the end. The other four colours depend on the
  // draw and are not checked.
  Script("key t\nkey s\nkey m\nkey n\nkey ?\nkey r\nkey c\nclick 500 180\nkey x\nkey o", "key o");
  SetUpScreen();
  EXPECT_TRUE(UsedUpToMarker());
  EXPECT_TRUE(GameKept());
  EXPECT_EQ(GameSettings.playerCount, 3);
  EXPECT_EQ(GameSettings.categories[1], 3);
  EXPECT_TRUE(GameSettings.trueFalseQuestions);
}

TEST_F(SetUpScreenTest, PlayersAsksEveryPlayersNameInTurn) {
  // The clicks at (116, 361) and (174, 384) are opposite inner corners of the button. The second
  // loop goes one pixel further on each side: x 115 and 175, y 360 and 385.
  for (const char* open : {"key p", "key P", "click 140 370", "click 116 361", "click 174 384"}) {
    SCOPED_TRACE(open);
    StartPosition(false, false);
    GameSettings.playerNames[4] = "Dee";
    // Three names for the three players in the game, each closed with Enter; the final "o" is then
    // read by the form again.
    Script(std::string(open) + "\ntype Ann\nkey Enter\ntype Bob\nkey Enter\ntype Cy\nkey Enter\nkey o",
           "key o");
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(GameSettings.playerNames[1].str(), "Ann");
    EXPECT_EQ(GameSettings.playerNames[2].str(), "Bob");
    EXPECT_EQ(GameSettings.playerNames[3].str(), "Cy");
    EXPECT_EQ(GameSettings.playerNames[4].str(), "Dee") << "only the players in the game are asked";
    EXPECT_TRUE(GameKept());
  }
  // Just outside the button's area the click is ignored and no name is asked for.
  for (const char* outside : {"click 115 370", "click 175 370", "click 140 360", "click 140 385"}) {
    SCOPED_TRACE(outside);
    StartPosition(false, false);
    // The loop above left "Ann" here, so the name is put back to have something known to compare
    // with.
    GameSettings.playerNames[1] = "Player 1";
    Script(std::string(outside) + "\nkey o", "key o");
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker());
    EXPECT_EQ(GameSettings.playerNames[1].str(), "Player 1");
  }
}

TEST_F(SetUpScreenTest, RandomGivesFiveDifferentCategoriesAndDrawsOnlyTheTexts) {
  // What one pass costs in drawing operations, beyond entering and leaving.
  auto cost = [&](const std::string& input) {
    Script(input + "\nkey o", "key o");
    // The counter runs on from one call to the next, so only the difference across SetUpScreen
    // means anything.
    const uint32_t before = ScreenChangeCount();
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker()) << input;
    return static_cast<int>(ScreenChangeCount() - before);
  };
  for (uint32_t seed : {1u, 77u, 12345u, 99999u}) {
    SCOPED_TRACE(seed);
    // Make "?" draw the same five names the form already shows, so that passes compare.
    RandomSeed(seed);
    RandomCategories();
    uint8_t drawn[ColourCount + 1];
    for (int c = 1; c <= ColourCount; ++c) drawn[c] = GameSettings.categories[c];
    // With the option already on, "key t" changes no setting, and its pass shows the cost of
    // redrawing the texts alone.
    GameSettings.trueFalseQuestions = true;
    // Entering and leaving with nothing in between; taken off each later figure, it leaves the
    // cost of the one extra pass.
    const int base = cost("");
    const int whole = cost("key x") - base;
    const int textsOnly = cost("key t") - base;
    RandomSeed(seed);
    const int random = cost("key ?") - base;
    // Makes sure the two kinds of pass lie far enough apart for the halfway mark to tell them from
    // each other. With 400 operations for the whole form and 100 for the texts, "?" would have to
    // stay below 250.
    EXPECT_GT(whole, textsOnly + 100);
    EXPECT_LT(random, (whole + textsOnly) / 2) << "the form was drawn again";
    bool seen[CategoryCount + 1] = {};
    for (int c = 1; c <= ColourCount; ++c) {
      const int category = GameSettings.categories[c];
      EXPECT_EQ(category, drawn[c]);
      // The range is asserted before the category is used as an index into seen; an ASSERT ends
      // the test there, while an EXPECT would carry on and read outside the array.
      ASSERT_GE(category, 1);
      ASSERT_LE(category, CategoryCount);
      EXPECT_FALSE(seen[category]) << "category " << category << " twice";
      seen[category] = true;
    }
  }
}

// Calls RandomCategories directly, so it needs neither the screen nor the fixture. The fixed seed
// makes every run of the test see the same draws.
TEST(RandomCategories, FiveDifferentOfTenAndEveryOneInEveryPlace) {
  RandomSeed(2024);
  int placed[ColourCount + 1][CategoryCount + 1] = {};
  for (int run = 0; run < 2000; ++run) {
    // Whatever the colours held before, the draw starts from zeros.
    for (int c = 1; c <= ColourCount; ++c)
      GameSettings.categories[c] = static_cast<uint8_t>(run % 3 == 0 ? 1 : c);
    RandomCategories();
    bool seen[CategoryCount + 1] = {};
    for (int c = 1; c <= ColourCount; ++c) {
      const int category = GameSettings.categories[c];
      ASSERT_GE(category, 1);
      ASSERT_LE(category, CategoryCount);
      ASSERT_FALSE(seen[category]);
      seen[category] = true;
      placed[c][category]++;
    }
  }
  // Over 2000 runs with ten categories, each one should land on each colour about 200 times. Half
  // of that is the limit, which leaves room for chance but catches a category that a colour rarely
  // or never gets.
  for (int c = 1; c <= ColourCount; ++c)
    for (int k = 1; k <= CategoryCount; ++k)
      EXPECT_GT(placed[c][k], 100) << "colour " << c << " category " << k;
}

TEST_F(SetUpScreenTest, ArrowsFollowTheOptions) {
  // The arrows stand at panel x 255, the rows of "True or False" (40), "Multiple Choice"
  // (65), "Sound On" (115) and "Sound Off" (140); they are the form's only red.
  auto redInRow = [](int panelY) {
    // Panel coordinates become screen coordinates by adding 93 and 140: row 40 is searched over x
    // 345 to 361 and y 180 to 192. A single red pixel is enough to count as an arrow.
    int red = 0;
    for (int y = 140 + panelY; y <= 140 + panelY + 12; ++y)
      for (int x = 93 + 252; x <= 93 + 268; ++x) red += PixelAt(x, y) == RED;
    return red > 0;
  };
  // The first two flags are the settings before the screen opens, the last two the arrows expected
  // when it closes.
  struct ArrowCase {
    const char* input;
    bool startTf, startSound, tf, sound;
  };
  // The empty inputs check the arrows drawn on entry. The others check that they move: the last
  // case starts with multiple choice and sound, and its two clicks end at true/false without
  // sound.
  const ArrowCase cases[] = {
      {"", false, false, false, false},
      {"", true, true, true, true},
      {"key t", false, false, true, false},
      {"key s", false, false, false, true},
      {"key m\nkey n", true, true, false, false},
      {"key t\nkey m\nkey s", false, false, false, true},
      {"click 500 180\nclick 500 276", false, true, true, false},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.input);
    StartPosition(c.startTf, c.startSound);
    Script(std::string(c.input) + "\nkey o", "key o");
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker());
    // Both rows of each pair are examined, so an old arrow that was not cleared fails just as a
    // missing new one does.
    EXPECT_EQ(redInRow(40), c.tf);
    EXPECT_EQ(redInRow(65), !c.tf);
    EXPECT_EQ(redInRow(115), c.sound);
    EXPECT_EQ(redInRow(140), !c.sound);
  }
}

TEST_F(SetUpScreenTest, TheFormsColoursAndButtons) {
  StartPosition(false, false);
  Script("key o", "key o");
  SetUpScreen();
  EXPECT_TRUE(UsedUpToMarker());
  // Takes panel coordinates. The form is still on the screen after SetUpScreen returns, so its
  // pixels can be read then.
  auto at = [](int x, int y) { return PixelAt(93 + x, 140 + y); };
  EXPECT_EQ(at(0, 0), BLACK) << "the viewport's edge is left black";
  EXPECT_EQ(at(2, 2), LIGHTCYAN);
  EXPECT_EQ(at(453, 254), LIGHTCYAN);
  // Here c counts from 0 to give the row, while PieceColourIndex counts colours from 1. The boxes
  // start 25 pixels apart: the first is sampled at y 40 and 60, the gap at 62, and the second
  // begins at 65.
  for (int c = 0; c < ColourCount; ++c) {
    EXPECT_EQ(at(15, 40 + 25 * c), PieceColourIndex[c + 1]);
    EXPECT_EQ(at(55, 60 + 25 * c), PieceColourIndex[c + 1]);
    EXPECT_EQ(at(35, 62 + 25 * c), LIGHTCYAN) << "between the boxes";
  }
  EXPECT_EQ(at(100, 215), BLUE) << "the dividing lines";
  EXPECT_EQ(at(250, 100), BLUE);
  // The horizontal line at y 215 has to end before this column.
  EXPECT_EQ(at(441, 215), LIGHTCYAN);
  // Every small button's face, and the two large ones.
  const int small[][2] = {{195, 40},  {195, 65},  {195, 90},  {195, 115}, {195, 140},
                          {195, 165}, {195, 190}, {390, 40},  {390, 65},  {390, 115},
                          {390, 140}, {261, 190}, {304, 190}, {347, 190}, {390, 190}};
  // Each pair is a button's top left corner, which must be black; a point 2 pixels right and 16
  // down must show the grey face. For the first button that is panel (197, 56), screen (290, 196).
  for (auto& b : small) {
    EXPECT_EQ(at(b[0], b[1]), BLACK) << b[0] << "," << b[1];
    EXPECT_EQ(at(b[0] + 2, b[1] + 16), LIGHTGRAY) << b[0] << "," << b[1];
  }
  EXPECT_EQ(at(185, 245), BLACK) << "OK";
  EXPECT_EQ(at(190, 242), LIGHTGRAY);
  EXPECT_EQ(at(15, 245), BLACK) << "Players";
  EXPECT_EQ(at(20, 242), LIGHTGRAY);
}

TEST_F(SetUpScreenTest, AllOpensTheChooserFiveTimesOneToFive) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("ovatium-setup-all-" + std::to_string(getpid()));
  // Clears pictures left by an earlier run with the same process ID, so that an old snapshot
  // cannot stand in for a missing one.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Has to be set before the scripts run, because their "snap" lines write into this folder.
  HeadlessSetSnapshotFolder(folder.string());
  const char* titles[] = {"One", "Two", "Three", "Four", "Five"};
  for (const char* open : {"key a", "key A", "click 300 310"}) {
    SCOPED_TRACE(open);
    StartPosition(false, false);
    // Each snapshot comes before the letter that answers its chooser, so c1.png to c5.png show the
    // titles "One" to "Five" in order.
    Script(std::string(open) +
               "\nsnap c1.png\nkey j\nsnap c2.png\nkey c\nsnap c3.png\nkey C\nsnap c4.png\nkey a\nsnap "
               "c5.png\nkey e\nkey o",
           "key o");
    SetUpScreen();
    EXPECT_TRUE(UsedUpToMarker());
    // The letters j, c, C, a and e stand for categories 10, 3, 3, 1 and 5. Category 3 appears
    // twice: choices made by hand may repeat, unlike the five that "?" draws.
    const uint8_t expected[ColourCount + 1] = {0, 10, 3, 3, 1, 5};
    for (int c = 1; c <= ColourCount; ++c) EXPECT_EQ(GameSettings.categories[c], expected[c]) << c;
    EXPECT_TRUE(GameKept());

    // Each chooser's title line, against the title drawn on its own in the same style.
    for (int i = 0; i < 5; ++i) {
      test_support::IndexedImage shot;
      ASSERT_TRUE(
          test_support::ReadIndexedPng((folder / ("c" + std::to_string(i + 1) + ".png")).string(), shot));
      // Wipes the title strip on the live screen so that nothing of the previous title remains
      // under the new one. The strip, panel (2, 2) to (453, 28), is the same area as the screen
      // region (95, 142) to (546, 168) compared below.
      setfillstyle(SOLID_FILL, BLACK);
      bar(2, 2, 453, 28);
      setcolor(YELLOW);
      settextstyle(SMALL_FONT, HORIZ_DIR, 4);
      setusercharsize(3, 2, 2, 1);
      settextjustify(LEFT_TEXT, TOP_TEXT);
      outtextxy(60, 10, std::string("Please Choose Category Number ") + titles[i]);
      const Pixels want = Region(ScreenPixels(), 95, 142, 546, 168);
      EXPECT_EQ(Region(shot.pixels.data(), 95, 142, 546, 168), want) << "chooser " << i + 1;
    }
  }
  // Snapshots are pointed back at the working directory before the folder goes, so that later
  // tests do not write to a place that no longer exists.
  HeadlessSetSnapshotFolder(".");
  fs::remove_all(folder);
}

}   // namespace

}   // namespace game
