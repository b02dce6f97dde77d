#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The signals that ask a program to end (a closed terminal, Ctrl+\, kill, Ctrl+C) end the
# game as closing its window does: through its exit steps, with exit code 0, and with the
# sound recording finished (its WAV header tells the file's true length). SIGPIPE, which
# a closed console would send, ends nothing. The game waits at its welcome in a window,
# on SDL's dummy video driver (named as a user may), with and without music. Headless,
# a signal during a long wait is heeded within half a second, not after the wait's
# sound has been rendered into the recording.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"

# How long the game may take to come up: generous, for the sanitizer build on a busy machine.
start_seconds=${OVATIUM_E2E_STEP_SECONDS:-45}

# signal_ends PID WAV SIGNAL WHAT LIMIT-MS: once the game records (its signals are caught by
# then), a SIGPIPE and then SIGNAL; the game must end within LIMIT-MS with 0 and its
# recording finished.
signal_ends() {
  local pid=$1 wav=$2 signal=$3 how=$4 limit=$5 before=$failures   # WAV: a name not used before
  running() { file_larger "$wav" 44 || ! kill -0 "$pid" 2>/dev/null; }
  wait_until "$start_seconds" running
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "$how: the game ended by itself with exit code $? before the signal"
    return
  fi
  local sent took code
  kill -PIPE "$pid"
  sent=$(now)
  kill -"$signal" "$pid"
  ends_within "$pid" "$sent" "$how" || return
  [ "$code" = 0 ] || fail "$how: exit code $code ($(cat "$work/err.txt"))"
  [ "$took" -le "$limit" ] || fail "$how: the game took $took ms to end"
  recording_finished "$wav" "$how"
  [ "$failures" = "$before" ] && echo "ok: $how ($took ms)"
}

# ending SIGNAL MUSIC: the game in a window with music (+) or without (-), signalled.
ending() {
  local wav="$work/$1$2.wav"
  (cd "$game" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy OVATIUM_VIDEO=window \
     OVATIUM_AUDIO=wav:"$wav" ./ovatium "$2") >"$work/out.txt" 2>"$work/err.txt" &
  signal_ends $! "$wav" "$1" "music $2, SIG$1" 1000
}

for music in - +; do
  for signal in HUP QUIT TERM INT; do ending "$signal" "$music"; done
done

# A day's wait with music, recorded into a file: gigabytes, were it all rendered first.
printf 'key y\nwait 86400000\n' >"$work/long.script"
(cd "$game" && exec env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:"$work/long.wav" \
   OVATIUM_SCRIPT="$work/long.script" ./ovatium +) >"$work/out.txt" 2>"$work/err.txt" &
signal_ends $! "$work/long.wav" TERM "headless, a long wait, SIGTERM" 500
rm -f "$work/long.wav"

[ "$failures" = 0 ] && echo "signals: every ending signal ran the exit steps and finished the recording"
exit $((failures > 0))
