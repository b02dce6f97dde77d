#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Click mouse or hit any key to continue ...", in a real window under Xvfb with real
# keys from xdotool: with a mouse and with the keypad pointer alone, a letter pressed
# while the farewell screen waits ends the program with exit code 0.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present pngtopnm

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
  mkdir -p "$work/$mouse"
  if [ "$mouse" = on ]; then
    printf 'key o\nmove 500 465\nkey x\nsnap farewell.png\nkey a\n' >"$work/$mouse/input.txt"
  else
    printf '%s\nsnap farewell.png\nkey a\n' "$walk_script" >"$work/$mouse/input.txt"
  fi
  (cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_MOUSE=$mouse \
     OVATIUM_SCRIPT="$work/$mouse/input.txt" OVATIUM_SNAPSHOTS="$work/$mouse" ./ovatium - >/dev/null 2>&1)
  code=$?
  if [ "$code" -ne 0 ] || [ ! -s "$work/$mouse/farewell.png" ]; then
    echo "FAIL: the headless run with the mouse $mouse ended with exit code $code"
    exit 1
  fi
done

trap stop_x EXIT
if ! start_x "$work/x" 800x600; then
  echo "FAIL: Xvfb did not start"
  cat "$work/x/xvfb.log"
  exit 1
fi
for mouse in on off; do
  folder="$work/$mouse/window"
  mkdir -p "$folder"
  if ! start_game "$folder" OVATIUM_SCALE=1 OVATIUM_AUDIO=none SDL_AUDIODRIVER=dummy OVATIUM_MOUSE=$mouse -- -; then
    fail "no window titled Ovatium (mouse $mouse)"
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    continue
  fi
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  if [ "$mouse" = on ]; then
    xdotool key --delay 60 o
    xdotool mousemove --window "$win" 500 465
    sleep 0.2
    xdotool key x
  else
    # shellcheck disable=SC2086
    xdotool key --delay 60 $walk_keys
  fi
  if ! snap_until_same "$folder" "$work/$mouse/farewell.png"; then
    fail "the window never showed the farewell screen (mouse $mouse)"
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    continue
  fi
  sleep 0.5   # the screen now waits for its key
  pressed=$(now)
  xdotool key a
  if ends_within "$game_pid" "$pressed" "a letter on the farewell screen (mouse $mouse)"; then
    [ "$code" = 0 ] || fail "the farewell ended with exit code $code (mouse $mouse)"
  fi
  game_pid=""
done
[ "$failures" = 0 ] && echo "window_any_key: all checks passed"
exit $((failures > 0))
