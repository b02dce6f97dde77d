#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The CPU time of the headless tour of every screen (scripts/screen-tour, without its
# snapshots: 600 board turns and every other screen), for this build and, given a second
# game folder, for that one too, in pairs: each round runs both, taking turns at going
# first, and the ratio is taken round by round.
# Usage: bench/tour_cpu.sh GAME_DIR [REFERENCE_GAME_DIR] [ROUNDS]
# Prints one line: the CPU seconds (min / median / max), and with a reference how many
# times as fast this build is (min / median / max of reference / ours).
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(cd "$1" && pwd)
reference=${2:-}
[ -n "$reference" ] && reference=$(cd "$reference" && pwd)
rounds=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

TIMEFORMAT='%U %S'
cpu() {   # game folder: CPU seconds of one tour; a tour that goes wrong stops it all
  if ! { time TOUR_SNAPS=0 scripts/screen-tour "$1" "$scratch/tour" 600 >/dev/null 2>"$scratch/errors"; } 2>"$scratch/time"; then
    echo "the tour failed in $1:" >&2
    cat "$scratch/errors" >&2
    exit 1
  fi
  awk '{print $1 + $2}' "$scratch/time"
}

ours=() theirs=() speed=()
for round in $(seq 1 "$rounds"); do
  if [ -z "$reference" ]; then
    ours+=("$(cpu "$game")")
    continue
  fi
  if [ $((round % 2)) = 1 ]; then
    a=$(cpu "$game")
    b=$(cpu "$reference")
  else
    b=$(cpu "$reference")
    a=$(cpu "$game")
  fi
  ours+=("$a")
  theirs+=("$b")
  speed+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print (a > 0 ? b / a : 0) }')")
done

spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%.3g / %.3g / %.3g", v[1], v[int((NR + 1) / 2)], v[NR]}'; }
line="tour of every screen, 600 turns: $(spread "${ours[@]}") s of CPU (min / median / max of $rounds)"
if [ -n "$reference" ]; then
  line="$line; the reference build $(spread "${theirs[@]}") s; ours is $(spread "${speed[@]}") times as fast"
fi
echo "$line"
