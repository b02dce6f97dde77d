#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window host under a real X server (Xvfb), driven by xdotool: the window's
# title and size, F12 snapshots that never reach the game, a real click mapped to the
# screen pixel it was made on (the screens then match a headless run's), and the end of the program
# when it is told to quit (SDL turns SIGTERM into the same quit event as closing the
# window) with exit code 0 and the sound recording finished.
# Arguments: the game's folder and a scratch folder.
set -u
game=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run and xdotool are needed"
  exit 1
fi

cat >"$scratch/checks.sh" <<'CHECKS'
set -u
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { cmp -s <(pngtopnm "$1" 2>/dev/null) <(pngtopnm "$2" 2>/dev/null); }
cd "$GAME"
SDL_RENDER_DRIVER=software OVATIUM_VIDEO=window OVATIUM_AUDIO=wav:"$SCRATCH/window.wav" OVATIUM_SNAPSHOTS="$SCRATCH" ./ovatium - \
  >"$SCRATCH/out.txt" 2>"$SCRATCH/err.txt" &
pid=$!
win=""
# Waits are generous and end as soon as their condition holds: a machine busy with other
# builds may take seconds to start the program or to map its window.
for _ in $(seq 450); do
  win=$(xdotool search --name '^Ovatium$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  fail "no window titled Ovatium"
else
  geometry=""
  for _ in $(seq 450); do
    geometry=$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry/ {print $2}')
    [ "$geometry" = "1280x960" ] && break
    sleep 0.1
  done
  [ "$geometry" = "1280x960" ] || fail "the window is $geometry, not 1280x960 (scale 2 fits a 1600x1200 screen)"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool mousemove --window "$win" 640 480
  # F12 until a snapshot shows the screen looked for (the game may still be drawing it);
  # true when one did. Every F12 writes the next numbered snapshot.
  shots=0
  snap_until_same() {
    local expected=$1 tries
    for tries in $(seq 20); do
      shots=$((shots + 1))
      local snap
      snap=$(printf '%s/ovatium-%03d.png' "$SCRATCH" "$shots")
      xdotool key F12
      for _ in $(seq 100); do [ -s "$snap" ] && break; sleep 0.1; done
      [ -s "$snap" ] || { echo "F12 wrote no snapshot $snap"; return 1; }
      sleep 0.1   # the file is written whole before the next look
      same "$snap" "$expected" && return 0
      sleep 0.5
    done
    return 1
  }
  snap_until_same "$SCRATCH/welcome.png" || fail "the window shows the welcome other than the headless run"
  # A real click on the OK button, at screen pixel (320, 440) scaled by 2.
  xdotool mousemove --window "$win" 641 881 click 1
  snap_until_same "$SCRATCH/menu.png" || fail "the click on OK did not lead to the menu as in the headless run"
fi
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
kill -TERM "$pid"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "the game did not end when told to quit"
  kill -9 "$pid"
fi
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "quitting gave exit code $rc"
if [ -s "$SCRATCH/window.wav" ]; then
  bytes=$(stat -c %s "$SCRATCH/window.wav")
  declared=$(od -An -tu4 -j40 -N4 "$SCRATCH/window.wav" | tr -d ' ')
  [ "$declared" = $((bytes - 44)) ] || fail "the WAV header was not finished ($declared of $((bytes - 44)) bytes)"
  [ "$bytes" -gt 20000 ] || fail "the recording in real time is too short: $bytes bytes"
else
  fail "no recording"
fi
[ "$failures" = 0 ] && echo "host_window: all checks passed"
exit $((failures > 0))
CHECKS

# What the same screens look like headless, to compare the window's snapshots with.
printf 'snap welcome.png\nclick 320 440\nsnap menu.png\n' >"$scratch/input.txt"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_SCRIPT="$scratch/input.txt" OVATIUM_SNAPSHOTS="$scratch" \
   ./ovatium - >/dev/null 2>&1)

GAME=$game SCRATCH=$scratch xvfb-run -a -s "-screen 0 1600x1200x24" bash "$scratch/checks.sh"
