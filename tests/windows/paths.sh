#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows edition with the paths a Windows player has: the game in a folder with a
# space, started from another folder by its full path (it finds its files beside
# ovatium.exe), its script, snapshots and recording named with drive letters,
# backslashes, spaces and letters beyond ASCII, a relative path seen from where it was
# started. The music question answered yes: the driver program runs, the FM driver stays
# resident and the recording holds the music. The screens are the desktop build's.
# Arguments: the Windows game's folder, the desktop game's folder, the Wine prefix, a
# scratch folder.
set -u
wgame=$1 game=$2 prefix=$3
here=$(dirname "$0")
source "$here/support.sh"
windows_check_start "$4"

folder="$scratch/Program Files/Ovatium Spiel"
mkdir -p "$folder" "$scratch/Start hier" "$scratch/Skripte mit Leerzeichen" "$scratch/Aufnahmen ♪"
cp "$wgame"/* "$folder/"
script='key y
snap title.png
key o
snap menu.png
click 100 465
key 2
move 5 5
snap board.png
wait 3000
key q
key y
click 530 465
snap closing.png
key x
'
printf '%s' "$script" >"$scratch/Skripte mit Leerzeichen/eingabe.txt"
printf '%s' "$script" >"$scratch/Start hier/relativ.txt"

# The desktop build's run of the same script, to compare with.
mkdir -p "$scratch/linux"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_CLOCK=09:30:00.00 \
   OVATIUM_SCRIPT="$scratch/Start hier/relativ.txt" OVATIUM_SNAPSHOTS="$scratch/linux" ./ovatium >/dev/null 2>&1)
code=$?
[ "$code" = 0 ] || fail "the desktop build's run ended with $code"

snaps="$scratch/Schnappschüsse über Bilder"
(cd "$scratch/Start hier" &&
   OVATIUM_VIDEO=headless OVATIUM_CLOCK=09:30:00.00 \
   OVATIUM_SCRIPT="$(windows_path "$scratch/Skripte mit Leerzeichen/eingabe.txt")" \
   OVATIUM_SNAPSHOTS="$(windows_path "$snaps")" \
   OVATIUM_AUDIO="wav:$(windows_path "$scratch/Aufnahmen ♪/Musik.wav")" \
   wine_run "$(windows_path "$folder/ovatium.exe")" >"$scratch/out.txt" 2>"$scratch/err.txt")
code=$?
[ "$code" = 0 ] || fail "the run ended with $code: $(unix_text "$scratch/err.txt")"
for snap in title menu board closing; do
  cmp -s "$snaps/$snap.png" "$scratch/linux/$snap.png" || fail "$snap.png differs from the desktop build's (or is missing)"
done
grep -q "^SBFMDRV: FM driver installed, music recorded with the sound.$" <(unix_text "$scratch/out.txt") ||
  fail "the driver program did not install the driver: $(unix_text "$scratch/out.txt")"
recording_finished "$scratch/Aufnahmen ♪/Musik.wav" "the recording"
# Music plays from the title on: the recording is more than silence.
loud=$(od -An -v -td2 -w2 -j44 "$scratch/Aufnahmen ♪/Musik.wav" 2>/dev/null | awk '$1 > 2000 || $1 < -2000 {n++} END {print n + 0}')
[ "$loud" -gt 1000 ] || fail "the recording holds no music ($loud loud samples)"
[ -z "$(ls "$folder" | grep -v -x -F -f <(ls "$wgame"))" ] || fail "the run left files in the game's folder"

# Relative paths are seen from the folder the game was started in, and snapshots go
# there by default. The options folder there holds a file of another program's, which
# the board game names in its line and does not use.
mkdir -p "$scratch/Start hier/Optionen"
printf 'fremd\r\n' >"$scratch/Start hier/Optionen/kudora.ini"
(cd "$scratch/Start hier" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_CLOCK=09:30:00.00 \
   OVATIUM_SCRIPT=relativ.txt OVATIUM_OPTIONS=Optionen \
   wine_run "$(windows_path "$folder/ovatium.exe")" >/dev/null 2>"$scratch/err2.txt")
code=$?
[ "$code" = 0 ] || fail "the run with a relative script ended with $code: $(unix_text "$scratch/err2.txt")"
cmp -s "$scratch/Start hier/menu.png" "$scratch/linux/menu.png" || fail "no menu.png in the folder the game was started in"
grep -q -F "Start hier\Optionen" <(unix_text "$scratch/err2.txt") ||
  fail "the relative options folder was not seen from the start folder: $(unix_text "$scratch/err2.txt")"

# A message names a path as it was given, readable: UTF-8 on standard error.
missing="$(windows_path "$snaps")\\fehlt.txt"
(cd "$scratch" && OVATIUM_VIDEO=headless OVATIUM_SCRIPT="$missing" \
   wine_run "$(windows_path "$folder/ovatium.exe")" >/dev/null 2>"$scratch/err3.txt")
code=$?
[ "$code" = 2 ] || fail "a missing script ended with $code, not 2"
grep -q -F "cannot read the input script $missing" <(unix_text "$scratch/err3.txt") ||
  fail "the missing script's line does not name it: $(unix_text "$scratch/err3.txt")"
[ "$failures" = 0 ] || exit 1
echo "windows paths: a game in \"Program Files/Ovatium Spiel\" played with Windows paths, the screens the desktop's"
