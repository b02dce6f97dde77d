# SPDX-License-Identifier: GPL-2.0-or-later
# What the Windows edition's checks share: the game run under Wine in the build's prefix
# (windows/wine-run), and paths as the Windows program sees them. Sourced; the caller
# sets prefix (the Wine prefix). Brings tests/scripts/support/ending.sh along.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/support/ending.sh"

wine_run() { "$(dirname "${BASH_SOURCE[0]}")/../../windows/wine-run" "$prefix" "$@"; }

# windows_path PATH: the absolute Unix path as Wine's drive Z: shows it, with backslashes.
windows_path() {
  local p
  p=$(realpath -m "$1")
  p=${p//\//\\}
  echo "Z:$p"
}

# wine_tools_present: Wine, else a line and exit 77 (skipped).
wine_tools_present() {
  if ! [ -x /usr/lib/wine/wine64 ] && ! command -v wine64 >/dev/null; then
    echo "SKIP: wine64 is not installed (scripts/setup-deps installs it; make test runs that)"
    exit 77
  fi
}

# wine_session_ends: waits until no program runs in the prefix and its server has gone.
# The first program of a session decides for all of them whether there is a display.
wine_session_ends() {
  # The prefix is made before, else its maker would start the session.
  wine_run cmd /c exit 0 >/dev/null 2>&1
  WINEPREFIX=$(realpath "$prefix") /usr/lib/wine/wineserver -w
}

# windows_check_start FOLDER: Wine is there (else the check is skipped), and FOLDER is a
# fresh scratch folder, its absolute path in scratch.
windows_check_start() {
  wine_tools_present
  rm -rf "$1"
  mkdir -p "$1"
  scratch=$(cd "$1" && pwd) || exit 1
}

# Text the Windows program wrote, with its CR LF line ends as LF.
unix_text() { tr -d '\r' <"$1"; }
