// SPDX-License-Identifier: GPL-2.0-or-later
// The random player's scripts. They mix clicks on the places where the game's screens
// keep their buttons (so that a run gets deep: into the board game, its questions, the
// set-up and help pages, the browsers and their search) with clicks and keys of every
// other kind, typed text, Num Lock, waits and snapshots.
#include "random_script.h"

#include <cstdio>

namespace {

// splitmix64: small, fast, the same numbers on every machine and library.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint64_t state;
};

struct Area {
  int left, top, right, bottom;   // screen pixels, inclusive
  int weight;
};

// Where the screens take clicks. Main menu's Quit is rare: it ends the run early.
const Area ButtonAreas[] = {
    {50, 450, 460, 479, 12},    // main menu: Board Game, Kudora, MTV
    {461, 450, 590, 479, 1},    // main menu: Quit
    {60, 440, 580, 479, 10},    // browsers: the button strip
    {128, 335, 488, 365, 16},   // board buttons, the answer buttons of a question
    {100, 145, 520, 160, 4},    // help pages and category chooser: Prev, Done, Next
    {115, 351, 514, 379, 4},    // category chooser: the letter boxes
    {281, 176, 344, 389, 4},    // set-up: colours, All, ?, OK
    {361, 326, 529, 349, 3},    // set-up: the number buttons
    {486, 176, 529, 299, 3},    // set-up: question kind and sound
    {116, 361, 174, 384, 2},    // set-up: Players
    {190, 265, 455, 290, 4},    // the question at start-up: Yes, No
    {159, 280, 471, 305, 4},    // how many players: 1 to 4
    {178, 280, 443, 305, 3},    // won, play again: Yes, No
    {178, 340, 443, 365, 3},    // do you want to quit: Yes, No
    {290, 430, 350, 455, 4},    // the welcome: OK
    {180, 400, 460, 440, 3},    // the verdict and search boxes: OK and their fields
};

int TotalWeight() {
  int total = 0;
  for (const Area& a : ButtonAreas) total += a.weight;
  return total;
}

const Area& PickArea(Dice& dice) {
  int w = dice.Below(TotalWeight());
  for (const Area& a : ButtonAreas) {
    if (w < a.weight) return a;
    w -= a.weight;
  }
  return ButtonAreas[0];
}

const char* const NamedKeys[] = {
    "Enter", "Backspace", "Esc",  "Space", "Tab", "Up",  "Down", "Left", "Right",
    "Home",  "End",       "PgUp", "PgDn",  "Ins", "Del", "F1",   "F2",   "F3",
    "F4",    "F5",        "F6",   "F7",    "F8",  "F9",  "F10",  "F11",  "F12",
};
const char* const KeypadKeys[] = {
    "KP0", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7",
    "KP8", "KP9", "KP.", "KP+", "KP-", "KP*", "KP/", "KPEnter",
};
// The shortcut letters of the screens and the answers: these get the game somewhere.
const char ShortcutKeys[] = "rsinqyoktfpbaxcdeghjm1234 RSINQYOKTFPN";

// Words a player might search for or type as a name, and plain nonsense.
const char* const Words[] = {
    "Michael Jackson",
    "Madonna",
    "1984",
    "1958",
    "Thriller",
    "Beat It",
    "Whitney Houston",
    "zz",
    "Prince",
    "a",
    "The",
    "1994",
    "Don't Worry Be Happy",
    "Lionel Richie",
    "Sting",
    "U2",
    "x",
    "0",
    "Bad",
    "Phil Collins",
};

std::string Printable(Dice& dice, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>(dice.Between(32, 126));
  return s;
}

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

std::string InArea(Dice& dice, const Area& a) {
  return Point(dice.Between(a.left, a.right), dice.Between(a.top, a.bottom));
}

std::string AnyPoint(Dice& dice) { return Point(dice.Below(640), dice.Below(480)); }

std::string KeyLine(Dice& dice, bool mouse) {
  // Without a mouse the keypad is the pointer: its keys are much of the play.
  if (!mouse && dice.Chance(35)) return std::string("key ") + dice.Pick(KeypadKeys);
  int kind = dice.Below(100);
  // Enter ends every text entry and answers dialogs; without it a run stays in a name field.
  if (kind < 15) return dice.Chance(80) ? "key Enter" : "key Esc";
  if (kind < 40) {
    char c = ShortcutKeys[dice.Below(sizeof ShortcutKeys - 1)];
    return c == ' ' ? "key Space" : std::string("key ") + c;
  }
  if (kind < 70) return std::string("key ") + dice.Pick(NamedKeys);
  if (kind < 80) return std::string("key ") + dice.Pick(KeypadKeys);
  // Any character at all, '#' and control-free punctuation among them.
  char c = static_cast<char>(dice.Between(33, 126));
  return std::string("key ") + c;
}

std::string TypeLine(Dice& dice) {
  int kind = dice.Below(10);
  if (kind < 5) return std::string("type ") + dice.Pick(Words);
  if (kind < 8) return "type " + Printable(dice, dice.Between(1, 40));
  // Longer than any field and than the keyboard buffer.
  return "type " + Printable(dice, dice.Between(60, 300));
}

std::string ClockOf(Dice& dice) {
  static const char* const Edges[] = {"00:00:00.00", "23:59:59.99", "12:00:00.00", "00:59:59.99",
                                      "09:09:09.09"};
  if (dice.Chance(40)) return dice.Pick(Edges);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", dice.Below(24), dice.Below(60), dice.Below(60),
                dice.Below(100));
  return text;
}

std::vector<std::string> ArgsOf(Dice& dice) {
  static const char* const Letters[] = {"+",  "-",  "s",  "S",  "o",       "O",     "1", "2", "3",
                                        "4",  "t",  "T",  "m",  "M",       "5",     "0", "x", "",
                                        "--", "+s", "-1", "4t", "speaker", "Multi", "?"};
  std::vector<std::string> args;
  int n = dice.Below(5);
  for (int i = 0; i < n; ++i) args.push_back(dice.Pick(Letters));
  // Music asked for in half the runs: the question comes up and the songs play.
  if (dice.Chance(50)) args.push_back(dice.Chance(70) ? "+" : "-");
  return args;
}

}   // namespace

RunPlan MakeRunPlan(uint64_t seed, int lines) {
  Dice dice(seed);
  RunPlan plan;
  plan.seed = seed;
  plan.args = ArgsOf(dice);
  plan.mouse = !dice.Chance(25);
  if (!plan.mouse) plan.env.push_back("OVATIUM_MOUSE=off");
  if (dice.Chance(75)) plan.env.push_back("OVATIUM_CLOCK=" + ClockOf(dice));
  plan.recording = dice.Chance(60);

  std::string& s = plan.script;
  s += "# random play, seed " + std::to_string(seed) + "\n";
  // Past the question and the welcome most of the time; the rest of the script decides
  // the rest.
  if (dice.Chance(80)) s += dice.Chance(50) ? "click 220 277\n" : "click 425 277\n";
  if (!plan.mouse) s += "key KP0\n";
  if (dice.Chance(80)) s += "click 320 442\n";
  int count = dice.Between(lines / 2, lines + lines / 2);
  for (int i = 0; i < count; ++i) {
    int kind = dice.Below(100);
    if (kind < 40) {
      s += "click " + InArea(dice, PickArea(dice)) + (dice.Chance(8) ? " right" : "") + "\n";
    } else if (kind < 48) {
      s += "click " + AnyPoint(dice) + (dice.Chance(15) ? " right" : "") + "\n";
    } else if (kind < 52) {
      s += "move " + (dice.Chance(50) ? AnyPoint(dice) : InArea(dice, PickArea(dice))) + "\n";
    } else if (kind < 55) {
      s += std::string(dice.Chance(50) ? "press" : "release") + (dice.Chance(30) ? " right" : "") + "\n";
    } else if (kind < 82) {
      s += KeyLine(dice, plan.mouse) + "\n";
    } else if (kind < 88) {
      s += TypeLine(dice) + "\n";
    } else if (kind < 90) {
      s += dice.Chance(50) ? "numlock on\n" : "numlock off\n";
    } else {
      // Mostly short waits; now and then long enough for a song to move on.
      int ms = dice.Chance(90) ? dice.Below(400) : dice.Between(1000, 8000);
      s += "wait " + std::to_string(ms) + "\n";
    }
    if (dice.Chance(10)) {
      char name[32];
      std::snprintf(name, sizeof name, "snap-%04d.png", ++plan.snapshots);
      s += std::string("snap ") + name + "\n";
    }
  }
  return plan;
}
