#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The board game from the main menu, headless and with a fixed time of day: two players
# play multiple-choice questions to a winner, who declines another game; then a short
# true/false game from the command line is quit from its first question.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/snaps" "$work/tf"

# One turn, whatever happens in it: roll, answer 1, close the verdict. The keys are
# chosen so that each screen ignores those meant for another: the board takes only r,
# the question only 1 (or q), the verdict only o, and with the pointer in the corner the
# winner's question takes none of them.
turn() {
  printf 'key r\nkey 1\nkey o\n'
}

{
  echo "# The welcome notice, the menu, the board game and two players."
  echo "key o"
  echo "snap menu.png"
  echo "click 100 465"
  echo "snap players.png"
  echo "key 2"
  echo "move 5 5"
  echo "snap board.png"
  echo "key r"
  echo "snap question-1.png"
  echo "key 1"
  echo "snap verdict-1.png"
  echo "key o"
  echo "snap board-2.png"
  for i in $(seq 1 3); do turn; done
  echo "snap board-5.png"
  for i in $(seq 1 600); do turn; done
  echo "# The winner's question: no more games, and yes, quit."
  echo "snap won.png"
  echo "key n"
  echo "snap quit.png"
  echo "key y"
  echo "snap menu-after.png"
  echo "click 530 465"
  echo "key x"
} >"$work/game.script"

# True/false from the command line, two players, no speaker: a few answers, the help
# pages and a new game, then the question's Quit.
cat >"$work/tf.script" <<'SCRIPT'
key o
click 100 465
move 5 5
snap board.png
key r
snap question.png
key t
snap verdict-true.png
key o
key r
snap question-2.png
key f
snap verdict-false.png
key o
key i
snap help.png
key d
key n
snap players.png
key 2
snap new.png
key r
key q
snap quit.png
key y
snap menu.png
click 530 465
key x
SCRIPT

cd "$game" || exit 1
failed=0
run() {   # name, script, arguments...
  local name=$1 script=$2
  shift 2
  OVATIUM_VIDEO=headless OVATIUM_AUDIO="wav:$work/$name.wav" OVATIUM_CLOCK=09:30:00.00 OVATIUM_SCRIPT="$script" \
    OVATIUM_SNAPSHOTS="$work/$name" ./ovatium "$@" >"$work/$name.stdout" 2>"$work/$name.stderr"
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "$name: exit code $code, expected 0 (3 means the game was still waiting: no winner)"
    cat "$work/$name.stderr"
    failed=1
  fi
  if [ -s "$work/$name.stdout" ]; then
    echo "$name: unexpected console output:"
    cat "$work/$name.stdout"
    failed=1
  fi
}
run snaps "$work/game.script" -
run tf "$work/tf.script" - 2 t o

# The speaker sounds in the first game and stays silent with "o" (no music in either).
sound() { tail -c +45 "$1" | tr -d '\000' | wc -c; }
if [ "$(sound "$work/snaps.wav")" -eq 0 ]; then
  echo "the game with speaker effects made no sound"
  failed=1
fi
if [ "$(sound "$work/tf.wav")" -ne 0 ]; then
  echo "the game started with o made a sound"
  failed=1
fi

differ() {
  if cmp -s "$1" "$2"; then
    echo "$1 and $2 are the same: $3"
    failed=1
  fi
}
same() {
  if ! cmp -s "$1" "$2"; then
    echo "$1 and $2 differ: $3"
    failed=1
  fi
}
cd "$work/snaps" || exit 1
differ players.png menu.png "Board Game shows the board and asks for the number of players"
differ board.png players.png "the board screen follows"
differ question-1.png board.png "the first roll moves a token and asks"
differ verdict-1.png question-1.png "the answer gets a verdict"
differ won.png board-5.png "the game ends with the winner's question"
differ quit.png won.png "No leads to the quit question"
same menu-after.png menu.png "Yes returns to the menu"
cd "$work/tf" || exit 1
differ question.png board.png "the true/false game asks"
differ verdict-true.png question.png "True gets a verdict"
differ players.png new.png "New asks for the number of players"
same menu.png ../snaps/menu.png "the true/false game returns to the menu"

exit $failed
