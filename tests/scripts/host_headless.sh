#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless host as the game meets it: a script line it cannot read ends the run
# with 2 before anything happens, a used-up script ends it with 3 through the exit
# steps, snapshots land in the snapshot folder, a WAV recording is finished at exit, and
# one into a pipe or a FIFO is written as a stream.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"

# run SCRIPT-TEXT [VAR=VALUE...]: runs the game with the script; sets rc, err.
run() {
  printf '%s' "$1" >"$work/input.txt"
  shift
  (cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SNAPSHOTS="$work" \
     OVATIUM_SCRIPT="$work/input.txt" "$@" ./ovatium - >"$work/out.txt" 2>"$work/err.txt")
  rc=$?
  err=$(cat "$work/err.txt")
}

run $'key a\n# fine so far\n\nfly 1 2\n'
[ "$rc" = 2 ] || fail "an unknown command gave exit code $rc"
[ "$err" = "line 4: unknown command 'fly'" ] || fail "an unknown command said: $err"
[ ! -s "$work/out.txt" ] || fail "the program ran before the script was read"

run $'snap ../outside.png\n'
[ "$rc" = 2 ] || fail "a snapshot outside its folder gave exit code $rc"
[ ! -e "$work/../outside.png" ] || fail "a snapshot was written outside its folder"

# A NUL in a name would cut it short; it and every other control character are refused.
printf 'key a\nsnap a\0b.png\n' >"$work/nul.txt"
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SNAPSHOTS="$work" \
   OVATIUM_SCRIPT="$work/nul.txt" ./ovatium - >"$work/out.txt" 2>"$work/err.txt")
rc=$?
[ "$rc" = 2 ] || fail "a snapshot name with a NUL gave exit code $rc"
[ "$(cat "$work/err.txt")" = "line 2: snap takes a plain file name, without '/', '\\', '..' or control characters" ] ||
  fail "a snapshot name with a NUL said: $(cat "$work/err.txt")"
[ ! -e "$work/a" ] || fail "a snapshot name with a NUL was written, cut short at it"

run $'snap first.png\n' OVATIUM_AUDIO=wav:"$work/run.wav"
[ "$rc" = 3 ] || fail "a used-up script gave exit code $rc"
[ "$err" = "input script ended" ] || fail "a used-up script said: $err"
if [ -s "$work/first.png" ]; then
  size=$(pngtopnm "$work/first.png" 2>/dev/null | head -c 20 | tr '\n' ' ' | awk '{print $2 "x" $3}')
  [ "$size" = "640x480" ] || fail "the snapshot is $size, not 640x480"
else
  fail "no snapshot first.png"
fi
recording_finished "$work/run.wav" "a used-up script"

# A recording that cannot be rewound (a pipe, a FIFO) gets the streaming header of unknown
# length and the same samples as one into a file; a FIFO that nobody reads is refused.
script=$'click 320 442\nwait 1500\n'
run "$script" OVATIUM_AUDIO=wav:"$work/file.wav"
printf '%s' "$script" >"$work/input.txt"
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:/dev/stdout OVATIUM_SCRIPT="$work/input.txt" \
   ./ovatium - 2>/dev/null) | cat >"$work/pipe.wav"
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/fifo.wav" &
(cd "$game" && env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:"$work/fifo" OVATIUM_SCRIPT="$work/input.txt" \
   ./ovatium - >/dev/null 2>&1)
wait $!
for how in pipe fifo; do
  [ "$(od -An -tx4 -j4 -N4 "$work/$how.wav" | tr -d ' ')$(od -An -tx4 -j40 -N4 "$work/$how.wav" | tr -d ' ')" = \
    ffffffffffffffff ] || fail "a recording into a $how has no header of unknown length"
  cmp -s <(tail -c +45 "$work/$how.wav") <(tail -c +45 "$work/file.wav") ||
    fail "a recording into a $how holds other samples than one into a file"
done
run '' OVATIUM_AUDIO=wav:"$work/fifo"
[ "$rc" = 2 ] || fail "a recording into a FIFO nobody reads gave exit code $rc"
[ "$err" = "cannot write the sound recording $work/fifo: nothing reads from it" ] ||
  fail "a recording into a FIFO nobody reads said: $err"

run '' OVATIUM_MOUSE=sideways
[ "$rc" = 2 ] || fail "a bad setting gave exit code $rc"

[ "$failures" = 0 ] && echo "host_headless: all checks passed"
exit $((failures > 0))
