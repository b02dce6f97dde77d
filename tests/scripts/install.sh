#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game: `cmake --install` into a scratch prefix, then the launcher run
# from another folder, headless, from the welcome box to Quit, with its exit code; the
# desktop entry and the icons in their places. Also a staged install (DESTDIR).
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/elsewhere"
prefix=$work/prefix
uninstall=$checkout/scripts/uninstall

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

for f in ovatium sbfmdrv.com neon2.pic kudo1.pic kudo4.pic kudo5.pic kudo6.pic \
         kudo1.cmf kudo2.cmf kudo3.cmf kudora.dat mtv.dat; do
  [ -f "$prefix/lib/ovatium/$f" ] || fail "lib/ovatium/$f was not installed"
done
[ -x "$prefix/lib/ovatium/ovatium" ] || fail "the installed program cannot be run"
[ -x "$prefix/bin/ovatium" ] || fail "no launcher bin/ovatium"
cmp -s "$game/kudora.dat" "$prefix/lib/ovatium/kudora.dat" || fail "kudora.dat changed on the way (line ends?)"
for f in "$prefix"/lib/ovatium/*; do
  case ${f##*/} in
    ovatium | sbfmdrv.com | *.pic | *.cmf | *.dat) ;;
    *) fail "a file that is no part of the game was installed: ${f##*/}" ;;
  esac
done

# The launcher from another folder, given a script path relative to that folder; the
# argument "-" (no music) passes through to the game; the snapshot lands where it was called.
cd "$work/elsewhere" || exit 1
printf 'key o\nsnap menu.png\nclick 500 465\nkey x\n' >quit.txt
env -u OVATIUM_SNAPSHOTS OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT=quit.txt \
  "$prefix/bin/ovatium" - >out.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "the launcher's run ended with $rc: $(cat err.txt)"
[ -s menu.png ] || fail "the snapshot did not land in the folder the game was called from"
[ ! -e "$prefix/lib/ovatium/menu.png" ] || fail "the snapshot landed in the installed folder"
# Called through a link on the PATH, it still finds its folder.
mkdir -p links
ln -s "$prefix/bin/ovatium" links/ovatium
env -u OVATIUM_SNAPSHOTS OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT=quit.txt \
  PATH="$work/elsewhere/links:$PATH" ovatium - >out.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "the launcher through a link ended with $rc: $(cat err.txt)"
# An argument the game judges: a used-up script after the welcome box proves the run got there.
printf 'key o\n' >short.txt
OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/elsewhere/short.txt" \
  "$prefix/bin/ovatium" - >out.txt 2>err.txt
rc=$?
[ "$rc" = 3 ] || fail "a used-up script through the launcher ended with $rc, not 3"
# The set-up screen's options go to the user's configuration folder, never into the
# installed game's.
printf 'key o\nclick 100 465\nkey 2\nkey s\nkey o\nkey q\nkey y\nclick 530 465\nkey x\n' >setup.txt
env -u OVATIUM_OPTIONS XDG_CONFIG_HOME="$work/config" OVATIUM_VIDEO=headless OVATIUM_AUDIO=none \
  OVATIUM_SCRIPT=setup.txt "$prefix/bin/ovatium" - >out.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "the launcher's run through the set-up screen ended with $rc: $(cat err.txt)"
grep -qx 'players=2' "$work/config/ovatium/kudora.ini" 2>/dev/null ||
  fail "the installed game did not keep its options in \$XDG_CONFIG_HOME/ovatium/kudora.ini"
[ ! -e "$prefix/lib/ovatium/kudora.ini" ] || fail "the installed game wrote kudora.ini into its own folder"
cd "$work" || exit 1

desktop=$prefix/share/applications/io.github.ovatium.ovatium.desktop
if [ -f "$desktop" ]; then
  grep -qx 'Type=Application' "$desktop" || fail "the desktop entry is no application"
  grep -qx 'Exec=ovatium' "$desktop" || fail "the desktop entry does not start the launcher"
  grep -qx 'Icon=ovatium' "$desktop" || fail "the desktop entry names no icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
  fi
else
  fail "no desktop entry named after the metadata's id: $(ls "$prefix/share/applications")"
fi
for f in share/man/man6/ovatium.6.gz share/doc/ovatium/copyright; do
  [ -s "$prefix/$f" ] || fail "no $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no AppStream metadata in share/metainfo"
# Debian's changelog is the Debian package's alone.
[ ! -e "$prefix/share/doc/ovatium/changelog.Debian.gz" ] || fail "an install outside Debian's package holds Debian's changelog"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/ovatium.png
  if [ -s "$icon" ]; then
    dims=$(pngtopnm "$icon" 2>/dev/null | head -c 20 | tr '\n' ' ' | awk '{print $2 "x" $3}')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
    # A round motif drawn in many shades, on a transparent square.
    colours=$(pngtopnm "$icon" | ppmhist -noheader 2>/dev/null | wc -l)
    [ "$colours" -gt 20 ] || fail "the ${size}x${size} icon holds only $colours colours"
    corner=$(pngtopnm -alpha "$icon" 2>/dev/null | pamtopnm -plain 2>/dev/null | sed -n 4p | awk '{print $1}')
    [ "$corner" = 0 ] || fail "the ${size}x${size} icon's corner is not transparent (alpha ${corner:-none})"
  else
    fail "no icon $icon"
  fi
done

# A staged install for packaging: everything under DESTDIR, the launcher still runs.
if DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/ovatium >"$work/stage.log" 2>&1; then
  staged=$work/stage/opt/ovatium
  if [ ! -x "$staged/bin/ovatium" ] || [ ! -f "$staged/lib/ovatium/neon2.pic" ]; then
    fail "the staged install is not under DESTDIR"
  fi
  (cd "$work/elsewhere" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT=quit.txt \
     "$staged/bin/ovatium" - >out.txt 2>err.txt)
  rc=$?
  [ "$rc" = 0 ] || fail "the staged launcher's run ended with $rc"
else
  fail "cmake --install with DESTDIR: $(cat "$work/stage.log")"
fi

# Uninstalled: nothing of the game is left, not even its folders; what others share stays.
mkdir -p "$prefix/share/applications"
touch "$prefix/share/applications/another.desktop"
if "$uninstall" "$build" "$prefix" >"$work/uninstall.log" 2>&1; then
  left=$(cd "$prefix" && find . \( -type f -o -type l \) ! -name another.desktop)
  [ -z "$left" ] || fail "uninstalling left: $left"
  [ ! -e "$prefix/lib/ovatium" ] && [ ! -e "$prefix/share/doc/ovatium" ] || fail "uninstalling left the game's folders"
  [ -f "$prefix/share/applications/another.desktop" ] || fail "uninstalling took another program's file"
else
  fail "uninstall: $(cat "$work/uninstall.log")"
fi
"$uninstall" "$build" /opt/ovatium "$work/stage" >/dev/null 2>&1 ||
  fail "uninstall under DESTDIR failed"
left=$(cd "$work/stage" && find . \( -type f -o -type l \))
[ -z "$left" ] || fail "uninstalling under DESTDIR left: $left"

[ "$failures" = 0 ] && echo "install: all checks passed"
exit $((failures > 0))
