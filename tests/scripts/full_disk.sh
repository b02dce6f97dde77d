#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A recording onto a disk that fills up while the game plays: the failure is said once
# with the system's reason, the game plays on to its ending, the run ends with 2, and
# the file keeps a header that counts the samples it holds. The disk is a file system
# of 64 KB of memory (tmpfs), which needs the right to mount (root, as CI runs).
# Arguments: the game's folder and a scratch folder. Exit code 77: no mount allowed.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/disk"

if ! mount -t tmpfs -o size=64k ovatium-full-disk "$work/disk" 2>"$work/mount.txt"; then
  echo "SKIP: a small file system cannot be mounted here: $(cat "$work/mount.txt")"
  exit 77
fi
trap 'umount "$work/disk"' EXIT

# The welcome, then two seconds of the menu: a quarter of a megabyte of sound.
printf 'click 320 442\nwait 2000\n' >"$work/input.txt"
wav="$work/disk/rec.wav"
(cd "$game" && exec env OVATIUM_VIDEO=headless OVATIUM_AUDIO=wav:"$wav" OVATIUM_SCRIPT="$work/input.txt" \
   ./ovatium -) >"$work/out.txt" 2>"$work/err.txt"
code=$?
[ "$code" = 2 ] || fail "a recording onto a full disk gave exit code $code, not 2"
expected="cannot write the sound recording $wav: No space left on device
input script ended"
[ "$(cat "$work/err.txt")" = "$expected" ] || fail "a recording onto a full disk said: $(cat "$work/err.txt")"
recording_finished "$wav" "a recording onto a full disk"
bytes=$(stat -c %s "$wav" 2>/dev/null || echo 0)
[ "$bytes" -gt 32768 ] || fail "the full disk kept only $bytes bytes of the recording"

[ "$failures" = 0 ] && echo "full_disk: the recording cut short keeps a header that counts its $bytes bytes"
exit $((failures > 0))
