#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts Ovatium from its own folder wherever it is called from: the game reads its
# pictures, songs and award lists from the current directory. The arguments go to the
# game unchanged, and so does its exit code.
self=$(readlink -f "$0" 2>/dev/null) || self=$0
game=$(dirname "$self")/../lib/ovatium

# Paths in the settings mean what they meant where the player called the game, and
# snapshots land there too rather than inside the installed folder.
caller=$(pwd)
absolute() {
  case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$caller" "$1" ;;
  esac
}
if [ -n "${OVATIUM_SCRIPT:-}" ]; then
  OVATIUM_SCRIPT=$(absolute "$OVATIUM_SCRIPT")
  export OVATIUM_SCRIPT
fi
if [ -n "${OVATIUM_SNAPSHOTS:-}" ]; then
  OVATIUM_SNAPSHOTS=$(absolute "$OVATIUM_SNAPSHOTS")
else
  OVATIUM_SNAPSHOTS=$caller
fi
export OVATIUM_SNAPSHOTS
# The board game's options live in the user's configuration folder: the game's own folder
# is the system's.
if [ -n "${OVATIUM_OPTIONS:-}" ]; then
  OVATIUM_OPTIONS=$(absolute "$OVATIUM_OPTIONS")
  export OVATIUM_OPTIONS
else
  case ${XDG_CONFIG_HOME:-} in
    /*) OVATIUM_OPTIONS=$XDG_CONFIG_HOME/ovatium ;;
    *) [ -n "${HOME:-}" ] && OVATIUM_OPTIONS=$HOME/.config/ovatium ;;
  esac
  [ -n "${OVATIUM_OPTIONS:-}" ] && export OVATIUM_OPTIONS
fi
case ${OVATIUM_AUDIO:-} in
  wav:?*)
    OVATIUM_AUDIO=wav:$(absolute "${OVATIUM_AUDIO#wav:}")
    export OVATIUM_AUDIO
    ;;
esac

cd "$game" 2>/dev/null || {
  echo "ovatium: the game's folder $game is missing" >&2
  exit 1
}
exec ./ovatium "$@"
