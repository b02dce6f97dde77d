#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A closed standard output (a pipe whose reader has gone) is no reason to end: the game
# and its driver program lose their console lines and nothing more. Each case runs twice
# headless with music and a recording, once with standard output open and once into a
# pipe nobody reads; both runs must end with the same exit code and the same recording,
# its header telling its true length. The cases write their first console line from the
# driver program (music on), from the game after a broken picture, after a driver
# program that cannot start, and after a broken song.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"

# Yes to the Sound Blaster, the welcome's song for a while, the menu, its song.
printf 'key y\nwait 2000\nclick 320 442\nwait 1000\n' >"$work/input.txt"

# Each case: its name, the exit code it ends with, and what breaks its game folder.
cases=(
  "music on|3|true"
  "broken picture|1|head -c 100 /dev/urandom >kudo4.pic"
  "broken driver program|3|chmod -x sbfmdrv.com"
  "broken song|220|echo garbage >kudo1.cmf"
)

# play DIR STDOUT-FD NAME: the game in DIR, its standard output on the descriptor; sets code.
play() {
  (cd "$1" && exec env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:"$1/$3.wav" \
     OVATIUM_SCRIPT="$work/input.txt" ./ovatium + >&"$2" 2>"$1/$3.err")
  code=$?
}

for c in "${cases[@]}"; do
  IFS='|' read -r name expected breakage <<<"$c"
  dir="$work/${name// /-}"
  cp -r "$game" "$dir"
  (cd "$dir" && eval "$breakage")
  before=$failures

  exec {open}>"$dir/out.txt"
  play "$dir" "$open" open
  exec {open}>&-
  open_code=$code
  [ "$open_code" = "$expected" ] || fail "$name, output open: exit code $open_code, not $expected"
  [ -s "$dir/out.txt" ] || fail "$name: the case wrote nothing on the console"

  # The reader ends before the game starts: its first line meets a closed pipe.
  exec {closed}> >(:)
  wait $!
  play "$dir" "$closed" closed
  exec {closed}>&-
  [ "$code" = "$open_code" ] || fail "$name, output closed: exit code $code, with it open $open_code"
  recording_finished "$dir/closed.wav" "$name, output closed"
  cmp -s "$dir/open.wav" "$dir/closed.wav" ||
    fail "$name: the recording with output closed differs from the one with it open"
  [ "$failures" = "$before" ] && echo "ok: $name (exit code $code)"
done

[ "$failures" = 0 ] && echo "closed_stdout: every run ended as it does with its output open"
exit $((failures > 0))
