#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs party.js when everything it needs is here; exit code 77 (skipped) says what is not.
# Arguments: the game's folder, a scratch folder.
set -u
here=$(dirname "$0")
if ! command -v node >/dev/null; then
  echo "SKIP: node is not installed (scripts/setup-deps installs it)"
  exit 77
fi
if ! [ -d "$here/node_modules/puppeteer-core" ]; then
  echo "SKIP: puppeteer-core is not installed (scripts/setup-deps installs it)"
  exit 77
fi
exec node "$here/party.js" "$@"
