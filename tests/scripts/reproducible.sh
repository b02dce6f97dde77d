#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package is reproducible: a second build of the same checkout, in a folder of
# its own and minutes later, makes a package that is the same to the byte as the one of
# the build under test (its time stamps are the last commit's, its programs stripped and
# free of the folders they were built in).
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
# The release is the plain build's; a sanitizer build's package is none.
if grep -q '^OVATIUM_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "SKIP: a sanitizer build makes no release package; the plain build's run checks it"
  exit 77
fi

package() {   # package BUILD OUT: the build's package into OUT, its path in $deb
  if ! cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1; then
    cat "$2.log"
    echo "FAIL: cpack in $1"
    exit 1
  fi
  deb=$(ls "$2"/ovatium_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { echo "FAIL: cpack wrote no package from $1"; exit 1; }
}
package "$build" "$work/first"
first=$deb

# The second build: the same sources and settings (the compiler's switches are recorded in
# the programs), none of the tests.
setting() { grep -E "^$1:" "$build/CMakeCache.txt" | cut -d= -f2-; }
tree=$work/second-build
if ! cmake -S "$checkout" -B "$tree" -DCMAKE_BUILD_TYPE="$(setting CMAKE_BUILD_TYPE)" \
       -DOVATIUM_WERROR="$(setting OVATIUM_WERROR)" -DOVATIUM_TESTS=OFF >"$work/configure.log" 2>&1 ||
   ! cmake --build "$tree" --target installable -j "${OVATIUM_TEST_JOBS:-2}" >"$work/build.log" 2>&1; then
  tail -n 30 "$work/configure.log" "$work/build.log"
  echo "FAIL: the second build"
  exit 1
fi
package "$tree" "$work/second"
second=$deb

if ! cmp -s "$first" "$second"; then
  # Which of its files differ, to say where the difference comes from.
  for n in first second; do
    mkdir -p "$work/$n-files"
    dpkg-deb -R "$work/$n"/ovatium_*.deb "$work/$n-files"
  done
  differ=$(diff -rq "$work/first-files" "$work/second-files" | head -n 10)
  fail "two packages of one checkout differ: ${differ:-in the archives themselves (time stamps, order)}"
else
  rm -rf "$tree"
fi

[ "$failures" = 0 ] && echo "reproducible: all checks passed"
exit $((failures > 0))
