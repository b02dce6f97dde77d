#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How much CPU the window host costs while the game waits on an idle screen: starts the
# game under Xvfb, lets it settle, then reads its CPU time from /proc over a quiet spell.
# Usage: bench/idle_cpu.sh [GAME_DIR] [SECONDS] [GAME ARGUMENTS...]
# Without arguments for the game it runs it with "-" (no music): the welcome dialog
# waits for its OK. The budget is well under 1% of a core; the script fails above 1%.
# OVATIUM_IDLE_KEYS, X key names (e.g. "o" for the welcome's OK), are typed into the
# window after start-up, to measure the screen they lead to (with "o": the main menu).
set -euo pipefail
if [ -z "${OVATIUM_BENCH_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" env OVATIUM_BENCH_INNER=1 bash "$0" "$@"
fi

game_dir=$(cd "${1:-build/game}" && pwd)
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(-)

cd "$game_dir"
OVATIUM_VIDEO=window ./ovatium "${args[@]}" &
pid=$!
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true' EXIT
sleep 3   # start-up: pictures, award lists, the first frames
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended during start-up" >&2
  exit 1
fi
if [ -n "${OVATIUM_IDLE_KEYS:-}" ]; then
  win=$(xdotool search --name '^Ovatium$' | head -1)
  xdotool windowfocus "$win" 2>/dev/null || true
  # shellcheck disable=SC2086
  xdotool key --delay 200 $OVATIUM_IDLE_KEYS
  sleep 2   # the screen the keys lead to draws and settles
fi
tck=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
w0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
t0=$(date +%s.%N)
sleep "$seconds"
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
w1=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
t1=$(date +%s.%N)
awk -v u=$((u1 - u0)) -v s=$((s1 - s0)) -v tck="$tck" -v t0="$t0" -v t1="$t1" -v w=$((w1 - w0)) 'BEGIN {
  wall = t1 - t0; cpu = (u + s) / tck; pct = 100 * cpu / wall;
  printf "idle window: %.3f s of CPU in %.2f s = %.2f%% of a core (user %d, system %d ticks; %.1f wake-ups a second on the main thread)\n",
         cpu, wall, pct, u, s, w / wall;
  exit (pct < 1.0 ? 0 : 1);
}'
