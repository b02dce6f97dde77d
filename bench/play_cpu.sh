#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How much CPU the game costs in its window while it is played: under Xvfb, a two-player
# board game without sound gets a turn about every second (roll, answer, close the
# verdict, play again after a win), typed by xdotool, and the game's CPU time is read
# from /proc over the spell. Only the game's own process is counted.
# Usage: bench/play_cpu.sh [GAME_DIR] [SECONDS] [SCALE]
# Prints one line: "play window at scale S: C s of CPU in W s = P% of a core (T turns)".
set -euo pipefail
if [ -z "${OVATIUM_BENCH_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" env OVATIUM_BENCH_INNER=1 bash "$0" "$@"
fi

game_dir=$(cd "${1:-build/game}" && pwd)
seconds=${2:-20}
scale=${3:-2}

cd "$game_dir"
OVATIUM_VIDEO=window OVATIUM_AUDIO=none OVATIUM_SCALE="$scale" ./ovatium - 2 o m &
pid=$!
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true' EXIT
sleep 3   # start-up: pictures, award lists, the first frames
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended during start-up" >&2
  exit 1
fi
win=$(xdotool search --name '^Ovatium$' | head -1)
xdotool windowfocus "$win" 2>/dev/null || true
xdotool key o   # the welcome notice
sleep 1
# "Board Game" on the menu, then the pointer to the corner, away from every button.
xdotool mousemove --window "$win" $((100 * scale)) $((465 * scale)) click 1
sleep 2
xdotool mousemove --window "$win" $((5 * scale)) $((5 * scale))
sleep 1

tck=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
t0=$(date +%s.%N)
turns=0
end=$(( $(date +%s) + seconds ))
while [ "$(date +%s)" -lt "$end" ]; do
  xdotool key --delay 200 r 1 o y
  turns=$((turns + 1))
  sleep 0.2
done
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
t1=$(date +%s.%N)
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended while it was played" >&2
  exit 1
fi
awk -v u=$((u1 - u0)) -v s=$((s1 - s0)) -v tck="$tck" -v t0="$t0" -v t1="$t1" -v n="$turns" -v k="$scale" 'BEGIN {
  wall = t1 - t0; cpu = (u + s) / tck;
  printf "play window at scale %d: %.3f s of CPU in %.2f s = %.2f%% of a core (%d turns)\n", k, cpu, wall, 100 * cpu / wall, n;
}'
