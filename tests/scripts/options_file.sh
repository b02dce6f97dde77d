#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The board game's options file, kudora.ini, across runs of the whole game (headless):
# - the set-up screen saves the options (names, players, question type, speaker) and the
#   next run's board game starts from them: the same board, names and set-up screen;
# - a headless run that was given no file makes none in its folder;
# - a damaged or hostile file (binary bytes, one huge line, a name past its length, a
#   folder, a pipe, a device) is ignored with one line for the whole run, and the game
#   plays on as with an empty file (the options stay as they were);
# - a file that cannot be written is said once, and the game ends well;
# - a game folder that cannot be written keeps the file in $XDG_CONFIG_HOME/ovatium.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"

# game_copy DIR: a folder holding the game's files, as the game's folder does.
game_copy() {
  mkdir -p "$1"
  for f in "$game"/*; do ln -s "$f" "$1/"; done
}

# play NAME SCRIPT [SETTING...]: one headless run in $folder; its snapshots in
# $work/NAME, its standard error in $work/NAME.err, its exit code in $rc.
play() {
  local name=$1 script=$2
  shift 2
  mkdir -p "$work/$name"
  (cd "$folder" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/$script" \
     OVATIUM_SNAPSHOTS="$work/$name" "$@" ./ovatium - >/dev/null 2>"$work/$name.err")
  rc=$?
}
same() { cmp -s "$1" "$2"; }

# The welcome, the board game for two, the set-up screen: two names, true or false, no
# speaker effects, OK; the board and the set-up screen as they are then; out.
cat >"$work/name.txt" <<'EOF'
key o
click 100 465
key 2
key s
key p
type Anna
key Enter
type Ben
key Enter
key t
key n
key o
snap board.png
key s
snap setup.png
key o
key q
key y
click 530 465
key x
EOF
# The next run: the board game, which asks nothing, and the set-up screen; out.
cat >"$work/again.txt" <<'EOF'
key o
click 100 465
snap board.png
key s
snap setup.png
key o
key q
key y
click 530 465
key x
EOF
# Two board games in one run, the first asked for two players: a file the game cannot
# use is said at the first only.
cat >"$work/twice.txt" <<'EOF'
key o
click 100 465
key 2
snap board.png
key q
key y
click 100 465
key 3
key q
key y
click 530 465
key x
EOF

folder=$work/game
game_copy "$folder"

# Saved by the set-up screen, read by the next run.
play named name.txt OVATIUM_OPTIONS="$work/options"
[ "$rc" = 0 ] || fail "the run that names the players ended with $rc: $(cat "$work/named.err")"
saved=$work/options/kudora.ini
if [ ! -f "$saved" ]; then
  fail "the set-up screen saved no $saved"
else
  for line in '[Ovatium]' players=2 'questions=true or false' speaker=off player1=Anna player2=Ben; do
    grep -qxF "$line" "$saved" || fail "the saved options lack the line $line: $(cat "$saved")"
  done
fi
play again again.txt OVATIUM_OPTIONS="$work/options"
[ "$rc" = 0 ] || fail "the next run ended with $rc: $(cat "$work/again.err")"
same "$work/again/board.png" "$work/named/board.png" ||
  fail "the next run's board game does not start with Anna and Ben as the set-up screen left them"
same "$work/again/setup.png" "$work/named/setup.png" ||
  fail "the next run's set-up screen does not show the saved question type and speaker effects"
[ ! -s "$work/again.err" ] || fail "reading a good file said: $(cat "$work/again.err")"

# A headless run given no file leaves none behind in its folder.
play unsaved name.txt
[ ! -e "$folder/kudora.ini" ] || fail "a headless run made a kudora.ini in the game's folder"

# An empty file: the design's rule, silently (at the first board game the options are
# zero: no names).
: >"$folder/kudora.ini"
play empty twice.txt
[ "$rc" = 0 ] || fail "the run with an empty kudora.ini ended with $rc"
[ ! -s "$work/empty.err" ] || fail "an empty kudora.ini was said: $(cat "$work/empty.err")"
rm -f "$folder/kudora.ini"

# Files the game cannot use: each like the empty one, with one line naming the file.
# Each case: its name and how it is made.
cases=(
  "binary|printf '\\000\\001\\377\\376 kudora \\033[31m\\n' >kudora.ini"
  "huge-line|head -c 5000000 /dev/zero | tr '\\0' x >kudora.ini"
  "long-name|printf '[Ovatium]\\nplayers=2\\nplayer1=%0300d\\n' 0 >kudora.ini"
  "bad-value|printf '[Ovatium]\\nplayers=9\\n' >kudora.ini"
  "foreign|printf 'volume=11\\n' >kudora.ini"
  "folder|mkdir kudora.ini"
  "pipe|mkfifo kudora.ini"
  "device|ln -s /dev/zero kudora.ini"
)
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  (cd "$folder" && eval "${entry#*|}")
  play "$name" twice.txt
  rm -rf "$folder/kudora.ini"
  [ "$rc" = 0 ] || { fail "$name: the run ended with $rc: $(cat "$work/$name.err")"; continue; }
  lines=$(grep -c . "$work/$name.err")
  [ "$lines" = 1 ] || fail "$name: $lines lines on standard error, not one: $(cat "$work/$name.err")"
  grep -q 'kudora.ini' "$work/$name.err" || fail "$name: the line does not name the file: $(cat "$work/$name.err")"
  same "$work/$name/board.png" "$work/empty/board.png" || fail "$name: the board game is not the one an empty file gives"
done

# A place that cannot be written: said once for two saves, and the run still ends well.
: >"$work/not-a-folder"
sed 's/^snap setup.png$/key o\nkey s/' "$work/name.txt" >"$work/save-twice.txt"
play unwritable save-twice.txt OVATIUM_OPTIONS="$work/not-a-folder"
[ "$rc" = 0 ] || fail "a file that cannot be written ended the run with $rc"
lines=$(grep -c . "$work/unwritable.err")
[ "$lines" = 1 ] || fail "a file that cannot be written was said $lines times: $(cat "$work/unwritable.err")"
grep -q '^cannot write the options file .*not-a-folder/kudora.ini: Not a directory$' "$work/unwritable.err" ||
  fail "the line about the unwritable file: $(cat "$work/unwritable.err")"

# A game folder the player cannot write: the user's configuration folder keeps the file.
# Without root the folder is made read-only; as root (whom no mode stops) the run is made
# by an unprivileged user, on a copy of the game that user can read.
ro=$(mktemp -d /tmp/ovatium-options.XXXXXX)
mkdir -p "$ro/game" "$ro/xdg/ovatium" "$ro/snaps"
cp "$game"/* "$ro/game/"
printf '[Ovatium]\nplayers=2\nspeaker=off\nquestions=true or false\nplayer1=Anna\nplayer2=Ben\n' \
  >"$ro/xdg/ovatium/kudora.ini"
cp "$work/again.txt" "$ro/again.txt"
as_user=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    chown -R nobody "$ro/xdg" "$ro/snaps"
    chmod -R a+rX "$ro"
  else
    echo "read-only folder: skipped (root, and no setpriv to run as another user)"
  fi
fi
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  chmod 555 "$ro/game"
  (cd "$ro/game" && env -u OVATIUM_OPTIONS HOME=/nonexistent XDG_CONFIG_HOME="$ro/xdg" OVATIUM_VIDEO=headless \
     OVATIUM_AUDIO=none OVATIUM_SCRIPT="$ro/again.txt" OVATIUM_SNAPSHOTS="$ro/snaps" \
     "${as_user[@]}" ./ovatium - >/dev/null 2>"$work/readonly.err")
  rc=$?
  [ "$rc" = 0 ] || fail "the run in a read-only folder ended with $rc: $(cat "$work/readonly.err")"
  same "$ro/snaps/board.png" "$work/named/board.png" ||
    fail "in a read-only folder the board game did not start from \$XDG_CONFIG_HOME/ovatium/kudora.ini"
  grep -qx 'player1=Anna' "$ro/xdg/ovatium/kudora.ini" && grep -qx 'players=2' "$ro/xdg/ovatium/kudora.ini" ||
    fail "the set-up screen did not save into \$XDG_CONFIG_HOME/ovatium/kudora.ini: $(cat "$ro/xdg/ovatium/kudora.ini")"
  [ ! -e "$ro/game/kudora.ini" ] || fail "a kudora.ini appeared in the read-only folder"
  chmod 755 "$ro/game"
fi
rm -rf "$ro"

[ "$failures" = 0 ] && echo "options_file: all checks passed"
exit $((failures > 0))
