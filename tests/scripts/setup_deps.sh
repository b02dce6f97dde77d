#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The set-up (scripts/setup-deps) against stand-ins of apt-get, sudo, dpkg-query, id and
# npm on a PATH of their own: as a user without sudo it changes nothing, names the line to
# run as root and fails; with sudo it asks sudo; it waits out another apt's lock; and what
# `make play` installs is what the game's build uses and none of the tests' tools.
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"

# A checkout of the script alone, so that npm never touches the real tests/web.
repo=$work/repo
mkdir -p "$repo/scripts" "$repo/tests/web"
cp "$checkout/scripts/setup-deps" "$repo/scripts/"
echo '{"lockfileVersion": 3}' >"$repo/tests/web/package-lock.json"

# The stand-ins log each call as one line, "NAME ARGS...", into $calls. The real tools the
# script needs beside them are linked in; nothing else is on the PATH.
bin=$work/bin
calls=$work/calls
mkdir -p "$bin"
for tool in bash env dirname grep mktemp cat rm sleep cmp cp mkdir; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
stub() {   # stub NAME BODY
  printf '#!%s\necho "%s $*" >>"%s"\n%s\n' "$(command -v bash)" "$1" "$calls" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stub id 'echo "$FAKE_UID"'
stub dpkg-query 'grep -qx "${@: -1}" "$FAKE_INSTALLED" && echo -n "install ok installed"'
# apt-get fails with apt's own lock message while $FAKE_LOCKED holds a count above 0.
stub apt-get '
n=$(cat "$FAKE_LOCKED" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) >"$FAKE_LOCKED"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
[ -z "${FAKE_APT_FAILS:-}" ] || { echo "E: Unable to locate package $FAKE_APT_FAILS" >&2; exit 100; }'

# setup SCENARIO UID INSTALLED TARGET...: one run; its output in $out, its code in $rc.
installed=$work/installed
setup() {
  local scenario=$1 uid=$2
  shift 2
  : >"$calls"
  rm -rf "$repo/tests/web/node_modules"
  out=$work/$scenario.out
  env -i PATH="$bin" HOME="$work" FAKE_UID="$uid" FAKE_INSTALLED="$installed" \
    FAKE_LOCKED="$work/locked" FAKE_APT_FAILS="${apt_fails:-}" \
    bash "$repo/scripts/setup-deps" "$@" >"$out" 2>&1
  rc=$?
}
called() { grep -q "^$1" "$calls"; }

all=$(env -i PATH="$bin" bash "$repo/scripts/setup-deps" --list test)
play=$(env -i PATH="$bin" bash "$repo/scripts/setup-deps" --list play)
[ -n "$play" ] || fail "setup-deps --list play names nothing"

# A user without sudo, everything missing (node and npm too): one message naming the
# exact line, exit 1, no package manager run, no npm packages.
: >"$installed"
rm -f "$bin/sudo" "$bin/node" "$bin/npm"
setup nosudo 1000 test
[ "$rc" = 1 ] || fail "without root and sudo the set-up ended with $rc, not 1"
line="apt-get update && apt-get install -y --no-install-recommends $(echo $all)"
grep -qxF "  $line" "$work/nosudo.out" || fail "without sudo the set-up did not name the line to run: $(cat "$work/nosudo.out")"
grep -q 'needs root' "$work/nosudo.out" || fail "without sudo the set-up does not say why it stops"
[ "$(grep -c . "$work/nosudo.out")" = 2 ] || fail "without sudo the set-up said more than its message: $(cat "$work/nosudo.out")"
! called apt-get || fail "without root and sudo the set-up ran apt-get"
! called npm && [ ! -e "$repo/tests/web/node_modules" ] || fail "without root and sudo the set-up fetched the npm packages"

# The same user with sudo: apt-get through sudo, waiting for dpkg's lock, then npm.
stub sudo '"$@"'
stub npm 'mkdir -p node_modules'
stub node ''
setup sudo 1000 test
[ "$rc" = 0 ] || fail "with sudo the set-up ended with $rc: $(cat "$work/sudo.out")"
grep -q '^sudo .*apt-get -o DPkg::Lock::Timeout=[0-9]* install ' "$calls" \
  || fail "with sudo the set-up did not install through sudo with a lock timeout: $(cat "$calls")"
called npm || fail "the tests' set-up did not fetch the npm packages"
# As root, no sudo.
setup root 0 play
[ "$rc" = 0 ] || fail "as root the set-up ended with $rc: $(cat "$work/root.out")"
! called sudo || fail "as root the set-up asked sudo"
called apt-get || fail "as root the set-up installed nothing"

# Nothing missing: no package manager, no root needed.
printf '%s\n' $all >"$installed"
rm -f "$bin/sudo"
setup nothing 1000 test
[ "$rc" = 0 ] || fail "with everything installed the set-up ended with $rc: $(cat "$work/nothing.out")"
! called apt-get || fail "with everything installed the set-up ran apt-get"

# Another apt holds the package lists' lock for two tries: the set-up waits, says so once.
: >"$installed"
echo 2 >"$work/locked"
setup locked 0 play
[ "$rc" = 0 ] || fail "the set-up did not wait for another apt's lock: $(cat "$work/locked.out")"
[ "$(grep -c 'waiting' "$work/locked.out")" = 1 ] || fail "waiting for the lock was not said once: $(cat "$work/locked.out")"
! grep -q 'Could not get lock' "$work/locked.out" || fail "apt's raw lock line reached the player"
# A package apt cannot install: its error, then the line to run, and exit 1.
apt_fails=libsdl2-dev setup aptfails 0 play
[ "$rc" = 1 ] || fail "a failed apt-get ended the set-up with $rc, not 1"
grep -q 'Unable to locate package' "$work/aptfails.out" || fail "apt's own error was not shown"
grep -qF "apt-get install -y --no-install-recommends" "$work/aptfails.out" || fail "a failed apt-get did not name the line to run"
! grep -q '^Installing the web' "$work/aptfails.out" || fail "the set-up went on after apt-get failed"

# make play: exactly its own list installed, no npm. That list holds the packages of the
# files the game's build read (the libraries it linked, the font outlines) and no test tool.
setup play 0 play
grep -q "^apt-get .* install -y -qq --no-install-recommends $(echo $play)\$" "$calls" \
  || fail "make play's set-up installed other than its list: $(grep install "$calls")"
! called npm || fail "make play's set-up fetched the npm packages"
for tool in libgtest-dev libbenchmark-dev emscripten chromium clang lintian xvfb nodejs npm; do
  ! grep -qx "$tool" <<<"$play" || fail "make play installs $tool, which only the tests or the web edition need"
done
# The files: the pkg-config module of each library the build requires, the font outlines.
used=""
for prefix in $(grep -oE 'pkg_check_modules\([A-Z0-9_]+ REQUIRED' "$checkout/CMakeLists.txt" | cut -d'(' -f2 | cut -d' ' -f1); do
  module=$(grep -E "^${prefix}_MODULE_NAME:" "$build/CMakeCache.txt" | cut -d= -f2-)
  used="$used $(pkg-config --path "$module" 2>/dev/null || echo "(the module $module of $prefix)")"
done
used="$used $(grep -E '^HERSHEY_DIR:' "$build/CMakeCache.txt" | cut -d= -f2-)"
[ -n "${used// /}" ] || fail "the build's cache names none of the game's libraries"
for file in $used; do
  owner=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no package owns $file"; continue; }
  grep -qx "$owner" <<<"$play" || fail "the game's build reads $file of $owner, which make play does not install"
done

[ "$failures" = 0 ] && echo "setup_deps: all checks passed"
exit $((failures > 0))
