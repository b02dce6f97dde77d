#!/usr/bin/env bash
# The window host under a real X server (Xvfb), driven by xdotool: the window's
# title and size, F12 snapshots that never reach the game, and the end of the program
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
cd "$GAME"
SDL_RENDER_DRIVER=software OVATIUM_VIDEO=window OVATIUM_AUDIO=wav:"$SCRATCH/window.wav" OVATIUM_SNAPSHOTS="$SCRATCH" ./ovatium - \
  >"$SCRATCH/out.txt" 2>"$SCRATCH/err.txt" &
pid=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --name '^Ovatium$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  fail "no window titled Ovatium"
else
  sleep 1
  geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
  [ "$geometry" = "1280x960" ] || fail "the window is $geometry, not 1280x960 (scale 2 fits a 1600x1200 screen)"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool mousemove --window "$win" 640 480
  xdotool key F12
  for _ in $(seq 30); do [ -s "$SCRATCH/ovatium-001.png" ] && break; sleep 0.1; done
  [ -s "$SCRATCH/ovatium-001.png" ] || fail "F12 wrote no snapshot"
  xdotool key F12
  for _ in $(seq 30); do [ -s "$SCRATCH/ovatium-002.png" ] && break; sleep 0.1; done
  [ -s "$SCRATCH/ovatium-002.png" ] || fail "a second F12 wrote no second snapshot"
fi
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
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

GAME=$game SCRATCH=$scratch xvfb-run -a -s "-screen 0 1600x1200x24" bash "$scratch/checks.sh"
