#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless host as the game meets it: a script line it cannot read ends the run
# with 2 before anything happens, a used-up script ends it with 3 through the exit
# steps, snapshots land in the snapshot folder, a WAV recording is finished at exit.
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

run '' OVATIUM_MOUSE=sideways
[ "$rc" = 2 ] || fail "a bad setting gave exit code $rc"

[ "$failures" = 0 ] && echo "host_headless: all checks passed"
exit $((failures > 0))
