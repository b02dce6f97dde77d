#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs one of the web checks (tour.js, phone.js, ..., party.js) when everything it needs is
# here; exit code 77 (skipped) says what is not.
# Arguments: the check's file name, then the check's own: the page's checks take the web
# edition's folder, the game's folder and a scratch folder; party.js, whose phones' pages
# play the desktop game, the game's folder and a scratch folder.
set -u
here=$(dirname "$0")
check=$1
shift
if ! command -v node >/dev/null; then
  echo "SKIP: node is not installed (scripts/setup-deps installs it)"
  exit 77
fi
if ! [ -d "$here/node_modules/puppeteer-core" ]; then
  echo "SKIP: puppeteer-core is not installed (scripts/setup-deps installs it)"
  exit 77
fi
if [ "$check" != party.js ] && ! [ -f "$1/index.html" ]; then
  echo "SKIP: $1 has no web edition (make web builds it; make test does)"
  exit 77
fi
exec node "$here/$check" "$@"
