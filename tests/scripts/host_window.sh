#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window host under a real X server (Xvfb), driven by xdotool: the window's
# title and size, F12 snapshots that never reach the game, a real click mapped to the
# screen pixel it was made on (the screens then match a headless run's), and the end of the program
# when it is told to quit (SDL turns SIGTERM into the same quit event as closing the
# window) with exit code 0 and the sound recording finished.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
set -u
game=$(cd "$1" && pwd) || exit 1
rm -rf "$2"
mkdir -p "$2"
scratch=$(cd "$2" && pwd) || exit 1
source "$(dirname "$0")/support/ending.sh"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present pngtopnm

# Waits are generous and end as soon as their condition holds: a machine busy with other
# builds may take seconds to start the program or to map its window.
step_seconds=${OVATIUM_E2E_STEP_SECONDS:-45}

# What the same screens look like headless, to compare the window's snapshots with.
printf 'snap welcome.png\nclick 320 440\nsnap menu.png\n' >"$scratch/input.txt"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_SCRIPT="$scratch/input.txt" OVATIUM_SNAPSHOTS="$scratch" \
   ./ovatium - >/dev/null 2>&1)

trap stop_x EXIT
if ! start_x "$scratch" 1600x1200; then
  echo "FAIL: Xvfb did not start"
  cat "$scratch/xvfb.log"
  exit 1
fi
if ! start_game "$scratch" SDL_RENDER_DRIVER=software OVATIUM_AUDIO=wav:"$scratch/window.wav" -- -; then
  fail "no window titled Ovatium"
else
  geometry=""
  deadline=$(( $(now) + step_seconds * 1000 ))
  while [ "$(now)" -lt "$deadline" ]; do
    geometry=$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry/ {print $2}')
    [ "$geometry" = "1280x960" ] && break
    sleep 0.1
  done
  [ "$geometry" = "1280x960" ] || fail "the window is $geometry, not 1280x960 (scale 2 fits a 1600x1200 screen)"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool mousemove --window "$win" 640 480
  snap_until_same "$scratch" "$scratch/welcome.png" || fail "the window shows the welcome other than the headless run"
  # A real click on the OK button, at screen pixel (320, 440) scaled by 2.
  xdotool mousemove --window "$win" 641 881 click 1
  snap_until_same "$scratch" "$scratch/menu.png" || fail "the click on OK did not lead to the menu as in the headless run"
fi
if kill -0 "$game_pid" 2>/dev/null; then
  told=$(now)
  kill -TERM "$game_pid"
  if ends_within "$game_pid" "$told" "told to quit"; then
    [ "$code" = 0 ] || fail "quitting gave exit code $code"
  fi
  game_pid=""
else
  fail "the game ended by itself"
fi
# Each F12 said where its picture went, in one line with the whole path.
shots=$(ls "$scratch"/ovatium-*.png 2>/dev/null | wc -l)
[ "$shots" -gt 0 ] || fail "F12 wrote no snapshot"
for shot in "$scratch"/ovatium-*.png; do
  grep -qxF "wrote the snapshot $shot" "$scratch/err.txt" || fail "F12 did not say where $shot went: $(cat "$scratch/err.txt")"
done
[ "$(grep -c '^wrote the snapshot ' "$scratch/err.txt")" = "$shots" ] || fail "F12's lines are not one a snapshot"
recording_finished "$scratch/window.wav" "the window's recording"
bytes=$(stat -c %s "$scratch/window.wav" 2>/dev/null || echo 0)
[ "$bytes" -gt 20000 ] || fail "the recording in real time is too short: $bytes bytes"
[ "$failures" = 0 ] && echo "host_window: all checks passed"
exit $((failures > 0))
