#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Click mouse or hit any key to continue ...", in a real window under Xvfb with real
# keys from xdotool: with a mouse and with the keypad pointer alone, a letter pressed
# while the farewell screen waits ends the program with exit code 0.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
set -u
game=$(cd "$1" && pwd) || exit 1
rm -rf "$2"
mkdir -p "$2"
scratch=$(cd "$2" && pwd) || exit 1
for tool in xvfb-run xdotool pngtopnm; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs it; make test runs that)"
    exit 77
  fi
done

# The way to the farewell screen, as the headless script says it and as xdotool types it.
# Without a mouse: Ins leaves the keyboard-usage screen, the arrow walks from (75, 375)
# to (475, 475) on "Quit", and a key acts as a click there.
walk_script="key Ins
key o"
walk_keys="Insert o"
for _ in $(seq 16); do walk_script+=$'\nkey Right'; walk_keys+=" Right"; done
for _ in $(seq 4); do walk_script+=$'\nkey Down'; walk_keys+=" Down"; done
walk_script+=$'\nkey x'
walk_keys+=" x"

for mouse in on off; do
  mkdir -p "$scratch/$mouse"
  if [ "$mouse" = on ]; then
    printf 'key o\nmove 500 465\nkey x\nsnap farewell.png\nkey a\n' >"$scratch/$mouse/input.txt"
  else
    printf '%s\nsnap farewell.png\nkey a\n' "$walk_script" >"$scratch/$mouse/input.txt"
  fi
  (cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_MOUSE=$mouse \
     OVATIUM_SCRIPT="$scratch/$mouse/input.txt" OVATIUM_SNAPSHOTS="$scratch/$mouse" ./ovatium - >/dev/null 2>&1)
  code=$?
  if [ "$code" -ne 0 ] || [ ! -s "$scratch/$mouse/farewell.png" ]; then
    echo "FAIL: the headless run with the mouse $mouse ended with exit code $code"
    exit 1
  fi
done

cat >"$scratch/checks.sh" <<'CHECKS'
set -u
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for mouse in on off; do
  folder="$SCRATCH/$mouse"
  mkdir -p "$folder/window"
  (cd "$GAME" && exec env OVATIUM_VIDEO=window OVATIUM_SCALE=1 OVATIUM_AUDIO=none SDL_AUDIODRIVER=dummy \
     OVATIUM_MOUSE=$mouse OVATIUM_SNAPSHOTS="$folder/window" ./ovatium -) >"$folder/out.txt" 2>"$folder/err.txt" &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Ovatium$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    fail "no window titled Ovatium (mouse $mouse)"
    kill -9 "$pid" 2>/dev/null
    continue
  fi
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.5
  if [ "$mouse" = on ]; then
    xdotool key --delay 60 o
    xdotool mousemove --window "$win" 500 465
    sleep 0.2
    xdotool key x
  else
    # shellcheck disable=SC2086
    xdotool key --delay 60 $WALK
  fi
  # F12 snapshots, which never reach the game, until the window shows the farewell.
  shown=0
  for n in $(seq 90); do
    sleep 0.5
    xdotool key F12
    snap=$(printf '%s/window/ovatium-%03d.png' "$folder" "$n")
    for _ in $(seq 20); do [ -s "$snap" ] && break; sleep 0.05; done
    if cmp -s <(pngtopnm "$snap" 2>/dev/null) <(pngtopnm "$folder/farewell.png" 2>/dev/null); then
      shown=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
  done
  if [ "$shown" = 0 ]; then
    fail "the window never showed the farewell screen (mouse $mouse)"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    continue
  fi
  sleep 0.5   # the screen now waits for its key
  xdotool key a
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "a letter did not end the farewell screen (mouse $mouse)"
    kill -9 "$pid"
  fi
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || fail "the farewell ended with exit code $rc (mouse $mouse)"
done
[ "$failures" = 0 ] && echo "window_any_key: all checks passed"
exit $((failures > 0))
CHECKS

GAME=$game SCRATCH=$scratch WALK=$walk_keys xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash "$scratch/checks.sh"
