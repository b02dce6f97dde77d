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
source "$(dirname "$0")/support/ending.sh"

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
  local sent took code
  sent=$(now)
  kill -"$signal" "$pid"
  ends_within "$pid" "$sent" "$how, SIG$signal" || return
  [ "$code" = 0 ] || fail "$how, SIG$signal: exit code $code ($(cat "$work/err.txt"))"
  [ "$took" -le 1000 ] || fail "$how, SIG$signal: the game took $took ms to end"
  recording_finished "$wav" "$how, SIG$signal"
  [ "$(stat -c %s "$wav" 2>/dev/null || echo 0)" -gt 1000 ] || fail "$how, SIG$signal: the recording is empty"
}

for music in - +; do
  for signal in HUP QUIT TERM INT; do ending "$signal" "$music"; done
done
[ "$failures" = 0 ] && echo "signals: every ending signal ran the exit steps and finished the recording"
exit $((failures > 0))
