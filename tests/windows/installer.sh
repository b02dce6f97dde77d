#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installer, silently (/S), into the Wine prefix of the tests: the game's folder in
# Program Files, the Start-menu entry, the uninstaller in Windows' list; the installed
# game runs headless, started where the Start menu starts it (the Pictures folder, where
# its snapshot goes); the uninstaller (/S) leaves nothing of it behind, and nothing
# reached the home folder.
# Arguments: the installer, the desktop game's folder, the Wine prefix, a scratch folder.
set -u
setup=$(realpath "$1") game=$2 prefix=$3
here=$(dirname "$0")
source "$here/support.sh"
windows_check_start "$4"

# Nothing is to reach the player's home folder (Wine's menu builder would put the
# Start-menu entry into the desktop's menus there): a home of the check's own.
export HOME="$scratch/home"
mkdir -p "$HOME"
# The prefix exists once the first program ran in it.
wine_run cmd /c exit 0 >/dev/null 2>&1
drive_c="$prefix/drive_c"
installed="$drive_c/Program Files/Ovatium"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ovatium'
# What the prefix holds before, to compare with after.
listing() { (cd "$drive_c" && find . -path ./users/*/Temp -prune -o -print | sort); }
listing >"$scratch/before.txt"

wine_run "$(windows_path "$setup")" /S >"$scratch/setup.txt" 2>&1
code=$?
[ "$code" = 0 ] || fail "the installer ended with $code"
for f in ovatium.exe sbfmdrv.com kudora.dat mtv.dat neon2.pic kudo1.cmf README.txt LICENSE.txt uninstall.exe; do
  [ -s "$installed/$f" ] || fail "no $f in Program Files/Ovatium"
done
link=$(find "$drive_c/users" -path '*/Start Menu/Programs/Ovatium.lnk' | head -1)
[ -n "$link" ] || fail "no Start-menu entry Ovatium.lnk"
wine_run reg query "$key" /v UninstallString >"$scratch/reg.txt" 2>&1 || fail "the uninstaller is not in Windows' list"

# The installed game, started in the Pictures folder as its Start-menu entry starts it.
pictures=$(find "$drive_c/users" -maxdepth 2 -name Pictures -type d | grep -v /Public/ | head -1)
printf 'key y\nkey o\nsnap menu.png\nclick 530 465\nkey x\n' >"$scratch/input.txt"
(cd "$pictures" && OVATIUM_VIDEO=headless OVATIUM_CLOCK=09:30:00.00 OVATIUM_SCRIPT="$(windows_path "$scratch/input.txt")" \
   wine_run 'C:\Program Files\Ovatium\ovatium.exe' >"$scratch/out.txt" 2>"$scratch/err.txt")
code=$?
[ "$code" = 0 ] || fail "the installed game ended with $code: $(unix_text "$scratch/err.txt")"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_CLOCK=09:30:00.00 OVATIUM_SCRIPT="$scratch/input.txt" \
   OVATIUM_SNAPSHOTS="$scratch" ./ovatium >/dev/null 2>&1)
cmp -s "$pictures/menu.png" "$scratch/menu.png" || fail "the installed game's menu.png (in Pictures) is not the desktop build's"
rm -f "$pictures/menu.png"

wine_run 'C:\Program Files\Ovatium\uninstall.exe' /S >"$scratch/uninstall.txt" 2>&1
code=$?
[ "$code" = 0 ] || fail "the uninstaller ended with $code"
# The uninstaller copies itself away to run and removes its folder as it ends.
deadline=$(( $(now) + 30000 ))
while [ -e "$installed" ] && [ "$(now)" -lt "$deadline" ]; do sleep 0.2; done
[ -e "$installed" ] && fail "Program Files/Ovatium is still there: $(ls "$installed")"
[ -n "$(find "$drive_c/users" -name 'Ovatium.lnk')" ] && fail "the Start-menu entry is still there"
wine_run reg query "$key" >/dev/null 2>&1 && fail "the uninstaller is still in Windows' list"
listing >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/left.txt" || fail "the prefix is not as before: $(head -5 "$scratch/left.txt")"
[ -z "$(find "$HOME" -mindepth 1 | head -3)" ] || fail "the home folder got: $(find "$HOME" -mindepth 1 | head -3)"
[ "$failures" = 0 ] || exit 1
echo "windows installer: installed, played, uninstalled without a trace"
