#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A display that stops answering (its X server stopped, as a hung compositor or a frozen
# remote session leaves it) cannot hold the game: a signal that asks it to end ends it
# within a second, with exit code 0 and its sound recording finished, although the
# window's own shutdown would wait for the server for good. The welcome, in a window and
# in full screen. (The four ending signals share one way to the end: signals.sh has each.)
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present matchbox-window-manager

trap 'kill -CONT "$xvfb_pid" 2>/dev/null; stop_x' EXIT

# Each case: its name, the signal, a window manager or not, its settings.
cases=(
  "window|TERM||OVATIUM_SCALE=1"
  "full screen|INT|wm|OVATIUM_FULLSCREEN=1"
)

n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name signal wm settings <<<"$c"
  n=$((n + 1))
  dir="$work/$n"
  before=$failures
  if ! start_x "$dir" 800x600 "$wm" || ! start_game "$dir" OVATIUM_AUDIO=wav:"$dir/rec.wav" $settings -- -; then
    fail "$name: no window titled Ovatium appeared"
    stop_x
    continue
  fi
  kill -STOP "$xvfb_pid"
  sent=$(now)
  kill -"$signal" "$game_pid"
  if ends_within "$game_pid" "$sent" "$name, SIG$signal"; then
    game_pid=""
    [ "$code" = 0 ] || fail "$name, SIG$signal: exit code $code ($(cat "$dir/err.txt"))"
    [ "$took" -le 1000 ] || fail "$name, SIG$signal: the game took $took ms to end"
    recording_finished "$dir/rec.wav" "$name, SIG$signal"
  fi
  kill -CONT "$xvfb_pid"
  stop_x
  [ "$failures" = "$before" ] && echo "ok: $name, SIG$signal ($took ms)"
done

[ "$failures" = 0 ] && echo "frozen_display: every signal ended the game within a second of it"
exit $((failures > 0))
