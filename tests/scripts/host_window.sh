#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window host under a real X server (Xvfb), driven by xdotool: the window's
# title and size, F12 snapshots that never reach the game, a real click mapped to the
# screen pixel it was made on (the screens then match a headless run's), and the end of the program
# when it is told to quit (SDL turns SIGTERM into the same quit event as closing the
# window) with exit code 0 and the sound recording finished.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present pngtopnm

# What the same screens look like headless, to compare the window's snapshots with.
printf 'snap welcome.png\nclick 320 440\nsnap menu.png\n' >"$work/input.txt"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_SCRIPT="$work/input.txt" OVATIUM_SNAPSHOTS="$work" \
   ./ovatium - >/dev/null 2>&1)

trap stop_x EXIT
if ! start_x "$work" 1600x1200; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
if ! start_game "$work" SDL_RENDER_DRIVER=software OVATIUM_AUDIO=wav:"$work/window.wav" -- -; then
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
  snap_until_same "$work" "$work/welcome.png" || fail "the window shows the welcome other than the headless run"
  # A real click on the OK button, at screen pixel (320, 440) scaled by 2.
  xdotool mousemove --window "$win" 641 881 click 1
  snap_until_same "$work" "$work/menu.png" || fail "the click on OK did not lead to the menu as in the headless run"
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
shots=$(ls "$work"/ovatium-*.png 2>/dev/null | wc -l)
[ "$shots" -gt 0 ] || fail "F12 wrote no snapshot"
for shot in "$work"/ovatium-*.png; do
  grep -qxF "wrote the snapshot $shot" "$work/err.txt" || fail "F12 did not say where $shot went: $(cat "$work/err.txt")"
done
[ "$(grep -c '^wrote the snapshot ' "$work/err.txt")" = "$shots" ] || fail "F12's lines are not one a snapshot"
recording_finished "$work/window.wav" "the window's recording"
bytes=$(stat -c %s "$work/window.wav" 2>/dev/null || echo 0)
[ "$bytes" -gt 20000 ] || fail "the recording in real time is too short: $bytes bytes"
[ "$failures" = 0 ] && echo "host_window: all checks passed"
exit $((failures > 0))
