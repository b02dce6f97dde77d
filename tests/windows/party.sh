#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Party mode in the Windows edition under Wine: a port that another program listens on is
# refused with exit code 2 and the reason (Windows would let a second socket share it if
# the game asked for that), and two phones in headless Chromium play the start of a game
# against the headless Windows game (party_phones.js), its snapshots the desktop game's.
# Arguments: the Windows game's folder, the desktop game's folder, the Wine prefix, a
# scratch folder.
set -u
wgame=$(realpath "$1") game=$(realpath "$2") prefix=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support.sh"
windows_check_start "$4"
if ! command -v node >/dev/null || ! [ -d "$here/../web/node_modules/puppeteer-core" ]; then
  echo "SKIP: node or puppeteer-core is not installed (scripts/setup-deps installs them)"
  exit 77
fi

# A port that a program on this side holds.
coproc holder { python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
sys.stdin.read()'; }
read -r port <&"${holder[0]}"
printf 'key o\n' >"$scratch/busy.script"
(cd "$wgame" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$(windows_path "$scratch/busy.script")" \
   OVATIUM_PARTY=$port OVATIUM_PARTY_ADDRESS=127.0.0.1 wine_run ./ovatium.exe - >/dev/null 2>"$scratch/busy.txt")
code=$?
exec {holder[1]}>&-
wait
[ "$code" = 2 ] || fail "a busy port ended the run with $code, not 2"
grep -q "^party mode cannot listen on port $port: ." <(unix_text "$scratch/busy.txt") ||
  fail "a busy port: '$(unix_text "$scratch/busy.txt")'"

node "$here/party_phones.js" "$wgame" "$game" "$prefix" "$scratch/phones"
phones=$?
if [ "$phones" = 77 ] && [ "$failures" = 0 ]; then exit 77; fi
[ "$phones" = 0 ] || fail "the phones' game under Wine failed"
[ "$failures" = 0 ] || exit 1
echo "windows party: a busy port refused, the phones' game the desktop's"
