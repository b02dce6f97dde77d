#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package: built by CPack from the build, its dependencies read off the
# libraries, lintian without errors, installed by dpkg into a scratch root, the game played
# there headless through the launcher (its screen the same as the build's own game shows),
# then removed again without a trace.
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$(ls "$work"/pkg/ovatium_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack wrote no package"; exit 1; }

# Without its libraries the game does not start: each must be a dependency.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2- libadplug- libpng16-; do
  case ", $depends" in
    *", $lib"*) ;;
    *) fail "the package does not depend on $lib*: $depends" ;;
  esac
done

# lintian judges the plain build's package; a sanitizer build's programs are no release.
if grep -q '^OVATIUM_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "lintian: not for a sanitizer build"
elif command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 \
    || fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
else
  fail "lintian is not installed"
fi

# A scratch root with an empty package database; without root, fakeroot plays it.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
as_root=()
if [ "$(id -u)" != 0 ]; then
  command -v fakeroot >/dev/null || { echo "SKIP: not root and no fakeroot"; exit 77; }
  as_root=(fakeroot)
fi
scratch_dpkg() {
  "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-depends --force-not-root "$@"
}
if ! scratch_dpkg --install "$deb" >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  echo "FAIL: dpkg --install"
  exit 1
fi
for f in usr/games/ovatium usr/lib/ovatium/ovatium usr/lib/ovatium/kudora.dat \
         usr/share/man/man6/ovatium.6.gz usr/share/applications/io.github.ovatium.ovatium.desktop \
         usr/share/doc/ovatium/copyright usr/share/doc/ovatium/changelog.Debian.gz; do
  [ -e "$root/$f" ] || fail "the package did not install $f"
done
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "the package holds no metadata"
# Its programs carry no symbols, and it holds no launcher outside /usr/games.
for program in usr/lib/ovatium/ovatium usr/lib/ovatium/sbfmdrv.com; do
  case $(file -b "$root/$program") in
    *", stripped"*) ;;
    *) fail "the package's $program is not stripped: $(file -b "$root/$program")" ;;
  esac
done
[ ! -e "$root/usr/bin/ovatium" ] || fail "the package installs a launcher in /usr/bin"

# The launcher from the package, from another folder: the welcome box, a snapshot of the
# menu, Quit and a key on the farewell screen.
mkdir -p "$work/player" "$work/reference"
printf 'key o\nsnap menu.png\nclick 530 465\nkey x\n' >"$work/quit.txt"
(cd "$work/player" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT=../quit.txt \
   "$root/usr/games/ovatium" - >out.txt 2>err.txt)
rc=$?
[ "$rc" = 0 ] || fail "the packaged game ended with $rc: $(cat "$work/player/err.txt")"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/quit.txt" \
   OVATIUM_SNAPSHOTS="$work/reference" ./ovatium - >/dev/null 2>&1)
if [ ! -s "$work/player/menu.png" ]; then
  fail "the packaged game wrote no snapshot"
elif ! cmp -s "$work/player/menu.png" "$work/reference/menu.png"; then
  fail "the packaged game's menu differs from the build's"
fi

if ! scratch_dpkg --purge ovatium >"$work/purge.log" 2>&1; then
  fail "dpkg --purge: $(cat "$work/purge.log")"
fi
left=$(cd "$root" && find usr -mindepth 1 2>/dev/null)
[ -z "$left" ] || fail "removing the package left: $left"
status=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' ovatium 2>/dev/null)
case $status in
  "" | *not-installed) ;;
  *) fail "after the purge the package is still $status" ;;
esac

[ "$failures" = 0 ] && echo "package: all checks passed"
exit $((failures > 0))
