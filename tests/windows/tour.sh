#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows edition's headless tour of every screen (scripts/screen-tour) under Wine,
# beside the desktop build's: every snapshot the same, byte for byte.
# Arguments: the Windows game's folder, the desktop game's folder, the Wine prefix, a
# scratch folder.
set -u
wgame=$1 game=$2 prefix=$3
here=$(dirname "$0")
source "$here/support.sh"
windows_check_start "$4"
tour="$here/../../scripts/screen-tour"
turns=${OVATIUM_WINDOWS_TOUR_TURNS:-600}

"$tour" "$game" "$scratch/linux" "$turns" || fail "the desktop build's tour failed"
TOUR_LAUNCH="$here/../../windows/wine-run $prefix" "$tour" "$wgame" "$scratch/windows" "$turns" ||
  fail "the Windows build's tour failed"
for run in mouse tf keypad; do
  count=$(find "$scratch/linux/$run" -name '*.png' | wc -l)
  [ "$count" -gt 10 ] || fail "$run: the desktop tour took only $count snapshots"
done
if ! diff -r -q "$scratch/linux" "$scratch/windows" --exclude='*.stdout' --exclude='*.stderr' \
     --exclude='*.script' >"$scratch/diff.txt"; then
  fail "the snapshots differ: $(head -5 "$scratch/diff.txt")"
fi
# The console lines are the same too, but for Windows' CR LF line ends.
for run in mouse tf keypad; do
  for stream in stdout stderr; do
    cmp -s <(unix_text "$scratch/windows/$run.$stream") "$scratch/linux/$run.$stream" ||
      fail "$run: standard ${stream#std} differs: $(diff <(unix_text "$scratch/windows/$run.$stream") "$scratch/linux/$run.$stream" | head -3)"
  done
done
[ "$failures" = 0 ] || exit 1
echo "windows tour: $(find "$scratch/windows" -name '*.png' | wc -l) snapshots, the same as the desktop build's"
