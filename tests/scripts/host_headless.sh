#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless host as the game meets it: a script line it cannot read ends the run
# with 2 before anything happens, a used-up script ends it with 3 through the exit
# steps, snapshots land in the snapshot folder, a WAV recording is finished at exit, and
# one into a pipe or a FIFO is written as a stream.
# Arguments: the game's folder and a scratch folder.
set -u
game=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
source "$(dirname "$0")/support/ending.sh"

# run SCRIPT-TEXT [VAR=VALUE...]: runs the game with the script; sets rc, err.
run() {
  printf '%s' "$1" >"$scratch/input.txt"
  shift
  (cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SNAPSHOTS="$scratch" \
     OVATIUM_SCRIPT="$scratch/input.txt" "$@" ./ovatium - >"$scratch/out.txt" 2>"$scratch/err.txt")
  rc=$?
  err=$(cat "$scratch/err.txt")
}

run $'key a\n# fine so far\n\nfly 1 2\n'
[ "$rc" = 2 ] || fail "an unknown command gave exit code $rc"
[ "$err" = "line 4: unknown command 'fly'" ] || fail "an unknown command said: $err"
[ ! -s "$scratch/out.txt" ] || fail "the program ran before the script was read"

run $'snap ../outside.png\n'
[ "$rc" = 2 ] || fail "a snapshot outside its folder gave exit code $rc"
[ ! -e "$scratch/../outside.png" ] || fail "a snapshot was written outside its folder"

# A NUL in a name would cut it short; it and every other control character are refused.
printf 'key a\nsnap a\0b.png\n' >"$scratch/nul.txt"
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SNAPSHOTS="$scratch" \
   OVATIUM_SCRIPT="$scratch/nul.txt" ./ovatium - >"$scratch/out.txt" 2>"$scratch/err.txt")
rc=$?
[ "$rc" = 2 ] || fail "a snapshot name with a NUL gave exit code $rc"
[ "$(cat "$scratch/err.txt")" = "line 2: snap takes a plain file name, without '/', '\\', '..' or control characters" ] ||
  fail "a snapshot name with a NUL said: $(cat "$scratch/err.txt")"
[ ! -e "$scratch/a" ] || fail "a snapshot name with a NUL was written, cut short at it"

run $'snap first.png\n' OVATIUM_AUDIO=wav:"$scratch/run.wav"
[ "$rc" = 3 ] || fail "a used-up script gave exit code $rc"
[ "$err" = "input script ended" ] || fail "a used-up script said: $err"
if [ -s "$scratch/first.png" ]; then
  size=$(pngtopnm "$scratch/first.png" 2>/dev/null | head -c 20 | tr '\n' ' ' | awk '{print $2 "x" $3}')
  [ "$size" = "640x480" ] || fail "the snapshot is $size, not 640x480"
else
  fail "no snapshot first.png"
fi
recording_finished "$scratch/run.wav" "a used-up script"

# A recording that cannot be rewound (a pipe, a FIFO) gets the streaming header of unknown
# length and the same samples as one into a file; a FIFO that nobody reads is refused.
script=$'click 320 442\nwait 1500\n'
run "$script" OVATIUM_AUDIO=wav:"$scratch/file.wav"
printf '%s' "$script" >"$scratch/input.txt"
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:/dev/stdout OVATIUM_SCRIPT="$scratch/input.txt" \
   ./ovatium - 2>/dev/null) | cat >"$scratch/pipe.wav"
mkfifo "$scratch/fifo"
cat "$scratch/fifo" >"$scratch/fifo.wav" &
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:"$scratch/fifo" OVATIUM_SCRIPT="$scratch/input.txt" \
   ./ovatium - >/dev/null 2>&1)
wait $!
for how in pipe fifo; do
  [ "$(od -An -tx4 -j4 -N4 "$scratch/$how.wav" | tr -d ' ')$(od -An -tx4 -j40 -N4 "$scratch/$how.wav" | tr -d ' ')" = \
    ffffffffffffffff ] || fail "a recording into a $how has no header of unknown length"
  cmp -s <(tail -c +45 "$scratch/$how.wav") <(tail -c +45 "$scratch/file.wav") ||
    fail "a recording into a $how holds other samples than one into a file"
done
run '' OVATIUM_AUDIO=wav:"$scratch/fifo"
[ "$rc" = 2 ] || fail "a recording into a FIFO nobody reads gave exit code $rc"
[ "$err" = "cannot write the sound recording $scratch/fifo: nothing reads from it" ] ||
  fail "a recording into a FIFO nobody reads said: $err"

run '' OVATIUM_MOUSE=sideways
[ "$rc" = 2 ] || fail "a bad setting gave exit code $rc"

[ "$failures" = 0 ] && echo "host_headless: all checks passed"
exit $((failures > 0))
