#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The signals that ask a program to end (a closed terminal, Ctrl+\, kill, Ctrl+C) end the
# game as closing its window does: through its exit steps, with exit code 0, and with the
# sound recording finished (its WAV header tells the file's true length). The game waits
# at its welcome in a window, on SDL's dummy video driver (named as a user may), with
# and without music. (A headless run never waits: it is over before a signal could come.)
# Arguments: the game's folder and a scratch folder.
set -u
game=$(cd "$1" && pwd) || exit 1
rm -rf "$2"
mkdir -p "$2"
work=$(cd "$2" && pwd) || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
now() { date +%s%N | cut -c1-13; }   # milliseconds

# ending SIGNAL MUSIC: starts the game with music (+) or without (-), signals it, checks its end.
ending() {
  local signal=$1 music=$2 wav="$work/$1.wav" how="music $2"
  (cd "$game" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy OVATIUM_VIDEO=window \
     OVATIUM_AUDIO=wav:"$wav" ./ovatium "$music") >"$work/out.txt" 2>"$work/err.txt" &
  local pid=$!
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "$how, SIG$signal: the game ended by itself with exit code $? before the signal"
    return
  fi
  local sent
  sent=$(now)
  kill -"$signal" "$pid"
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now) - sent )) -lt 5000 ]; do sleep 0.02; done
  local took=$(( $(now) - sent ))
  if kill -0 "$pid" 2>/dev/null; then
    fail "$how, SIG$signal: the game still runs 5 s after the signal"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return
  fi
  wait "$pid"
  local code=$?
  [ "$code" = 0 ] || fail "$how, SIG$signal: exit code $code ($(cat "$work/err.txt"))"
  [ "$took" -le 1000 ] || fail "$how, SIG$signal: the game took $took ms to end"
  if [ -s "$wav" ]; then
    local bytes declared
    bytes=$(stat -c %s "$wav")
    declared=$(od -An -tu4 -j40 -N4 "$wav" | tr -d ' ')
    [ "$declared" = $((bytes - 44)) ] || fail "$how, SIG$signal: the WAV header says $declared data bytes, the file holds $((bytes - 44))"
    [ "$bytes" -gt 1000 ] || fail "$how, SIG$signal: the recording is empty"
  else
    fail "$how, SIG$signal: no recording"
  fi
}

for music in - +; do
  for signal in HUP QUIT TERM INT; do ending "$signal" "$music"; done
done
[ "$failures" = 0 ] && echo "signals: every ending signal ran the exit steps and finished the recording"
exit $((failures > 0))
