#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole game in its real window at scale 1 under a private Xvfb, played with real X
# input from xdotool: the welcome notice, the menu, a Kudora search typed at its prompt,
# a two-player board game with one question answered, its Quit, and the farewell screen,
# ending with exit code 0. At every step the X server's own pixels (xwd of the root
# window, cut to where the window sits) must equal the headless run's snapshot of the
# same moment. Moments that hang on the random generator (the question and its verdict,
# the board after them) are compared on the parts of the screen chance leaves alone.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/headless" "$work/window"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present xwd xwdtopnm pngtopnm pamcut pamdepth pnmtopng

arguments=(- m o)   # no music question, multiple choice, no speaker effects

# Each step: the snapshot's name, the part of the screen to compare (x0 y0 x1 y1, or
# "all"), and the input that leads on from that moment, first as the headless script
# says it and then as the X pointer and keyboard do it.
steps=(
  "welcome|all|click 320 442|click 320 442"
  "menu|all|click 250 465|click 250 465"
  "kudora|all|click 180 457|click 180 457"
  "prompt|all|type Frank Sinatra;key Enter|type Frank Sinatra;key Return"
  "found|all|click 540 457|click 540 457"
  "menu-again|all|click 110 465|click 110 465"
  "players|all|key 2|key 2"
  "board|all|click 158 347|click 158 347"
  # The first roll from the start lands on a coloured square, so a question comes.
  # Its text and frame colour are chance; its button row and hint line are not.
  "question|40 320 580 390|key 1|key 1"
  # Right or wrong, the verdict's OK button and the line it stands on are the same.
  "verdict|150 420 500 455|click 322 438|click 322 438"
  "board-after|120 335 500 385|key q|key q"
  "quit-question|125 270 490 380|key y|key y"
  "menu-last|all|click 530 465|click 530 465"
  "farewell|all|key x|key x"
)

# The headless run of the same steps, which also proves the steps lead to exit code 0.
for step in "${steps[@]}"; do
  IFS='|' read -r name _ input _ <<<"$step"
  echo "snap $name.png"
  tr ';' '\n' <<<"$input"
done >"$work/headless.script"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/headless.script" \
   OVATIUM_SNAPSHOTS="$work/headless" ./ovatium "${arguments[@]}" >"$work/headless.out" 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: the headless run of the steps ended with exit code $code"
  cat "$work/headless.out"
  exit 1
fi

trap stop_x EXIT
if ! start_x "$work" 800x600; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

running() { kill -0 "$game_pid" 2>/dev/null; }

if ! start_game "$work/window" OVATIUM_SCALE=1 OVATIUM_AUDIO=none SDL_AUDIODRIVER=dummy -- "${arguments[@]}"; then
  echo "FAIL: no window titled Ovatium appeared"
  cat "$work/window/err.txt"
  exit 1
fi
# Where the window's picture sits on the X screen (no window manager: no frame).
# It may take a busy machine as long as a step to give the window its size.
deadline=$(( $(now) + step_seconds * 1000 ))
while [ "$(now)" -lt "$deadline" ] && running; do
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] && break
  sleep 0.1
  window_geometry
done
if [ "$WIDTH" != 640 ] || [ "$HEIGHT" != 480 ]; then
  echo "FAIL: the window is ${WIDTH}x${HEIGHT}, not 640x480 at scale 1"
  exit 1
fi
left=$X
top=$Y
xdotool windowfocus "$win" 2>/dev/null

# The part of a picture to compare, as a PPM: the window's 640x480, or a part of it.
part_of() {   # x0 y0 x1 y1 or "all"
  if [ "$1" = all ]; then
    pamcut -left 0 -top 0 -width 640 -height 480
  else
    pamcut -left "$1" -top "$2" -width $(($3 - $1)) -height $(($4 - $2))
  fi
}
capture() {   # the window's pixels as the X server holds them, into the named PPM
  xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null |
    pamdepth 255 2>/dev/null | pamcut -left "$left" -top "$top" -width 640 -height 480 >"$1" 2>/dev/null
}

# Waits until the window shows what the headless run's snapshot shows, in the given part.
wait_for() {   # name, part
  local name=$1 part=$2 expected="$work/headless/$1.ppm" seen="$work/window/$1.ppm"
  # shellcheck disable=SC2086
  pngtopnm "$work/headless/$name.png" | part_of $part >"$expected"
  local deadline=$(( $(now) + step_seconds * 1000 ))
  while :; do
    capture "$seen.full"
    # shellcheck disable=SC2086
    part_of $part <"$seen.full" >"$seen" 2>/dev/null
    if cmp -s "$seen" "$expected"; then
      rm -f "$seen.full"
      sleep 0.3   # the screen's loop takes its input once it has drawn
      return 0
    fi
    if ! running || [ "$(now)" -ge "$deadline" ]; then
      pnmtopng <"$seen.full" >"$work/window/$name.png" 2>/dev/null
      if running; then
        echo "FAIL: after ${step_seconds} s the window still does not show '$name' as the headless run does ($part)"
      else
        echo "FAIL: the game ended while '$name' was due"
      fi
      echo "      compare $work/window/$name.png with $work/headless/$name.png"
      return 1
    fi
    sleep 0.1
  done
}

act() {   # one input line, with the window's offset
  set -- $1
  case $1 in
    click)
      xdotool mousemove $((left + $2)) $((top + $3))
      sleep 0.1
      xdotool click 1 ;;
    key) xdotool key --delay 60 "$2" ;;
    type) shift; xdotool type --delay 60 "$*" ;;
  esac
}

failed=0
for step in "${steps[@]}"; do
  IFS='|' read -r name part _ input <<<"$step"
  if ! wait_for "$name" "$part"; then
    failed=1
    break
  fi
  echo "ok: $name"
  IFS=';' read -ra lines <<<"$input"
  for line in "${lines[@]}"; do act "$line"; done
done

if [ "$failed" = 0 ]; then
  deadline=$(( $(now) + step_seconds * 1000 ))
  while running && [ "$(now)" -lt "$deadline" ]; do sleep 0.1; done
  if running; then
    echo "FAIL: the game did not end after the farewell screen's key"
    failed=1
  else
    wait "$game_pid"
    code=$?
    game_pid=""
    if [ "$code" -ne 0 ]; then
      echo "FAIL: the game ended with exit code $code, expected 0"
      cat "$work/window/err.txt"
      failed=1
    fi
  fi
fi
if [ -s "$work/window/out.txt" ]; then
  echo "FAIL: unexpected console output:"
  cat "$work/window/out.txt"
  failed=1
fi
[ "$failed" = 0 ] && echo "window_e2e: the window matched the headless run at every step and ended with exit code 0"
exit "$failed"
