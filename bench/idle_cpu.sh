#!/usr/bin/env bash
# How much CPU the window host costs while the game waits on an idle screen: starts the
# game under Xvfb, lets it settle, then reads its CPU time from /proc over a quiet spell.
# Usage: bench/idle_cpu.sh [GAME_DIR] [SECONDS] [GAME ARGUMENTS...]
# The budget is well under 1% of a core; the script fails above 1%.
set -euo pipefail
game_dir=$(cd "${1:-build/game}" && pwd)
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# )) || true
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(-)   # no music: the welcome screen waits for its OK

measure() {
  cd "$game_dir"
  OVATIUM_VIDEO=window ./ovatium "${args[@]}" &
  local pid=$!
  sleep 3   # start-up, pictures and award lists
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended during start-up" >&2
    exit 1
  fi
  local tck; tck=$(getconf CLK_TCK)
  read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  local t0; t0=$(date +%s.%N)
  sleep "$seconds"
  read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  local t1; t1=$(date +%s.%N)
  local switches; switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v u=$((u1 - u0)) -v s=$((s1 - s0)) -v tck="$tck" -v t0="$t0" -v t1="$t1" -v sw="$switches" 'BEGIN {
    wall = t1 - t0; cpu = (u + s) / tck;
    pct = 100 * cpu / wall;
    printf "idle window: %.3f s CPU in %.2f s = %.2f%% of a core (user %d, system %d ticks; %d voluntary switches in all)\n",
           cpu, wall, pct, u, s, sw;
    exit (pct < 1.0 ? 0 : 1);
  }'
}

export -f measure
export game_dir seconds
export args_joined="${args[*]}"
xvfb-run -a -s "-screen 0 1600x1200x24" bash -c 'args=($args_joined); measure'
