#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What party mode costs while the game waits: the window at the main menu under Xvfb,
# once without party mode and once with it and four phones connected (WebSocket clients
# on seats 1-4, idle as phones between turns are), in pairs, each measured from /proc
# over a quiet spell. Prints min / median / max of the difference, in % of a core; the
# budget is 0.5 %, and the script fails when the median is over it.
# Usage: bench/party_cpu.sh [GAME_DIR] [SECONDS] [PAIRS]
set -euo pipefail
if [ -z "${OVATIUM_BENCH_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" env OVATIUM_BENCH_INNER=1 bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
game_dir=$(cd "${1:-build/game}" && pwd)
seconds=${2:-10}
pairs=${3:-3}
ws_module=$here/../tests/web/node_modules/ws
[ -d "$ws_module" ] || { echo "party_cpu: the ws module of tests/web is missing (make test installs it)" >&2; exit 1; }
work=$(mktemp -d)
pid="" phones=""
cleanup() {
  [ -n "$phones" ] && kill "$phones" 2>/dev/null && wait "$phones" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

# One run: the game's CPU in % of a core over the spell, on the main menu.
measure() {   # party (0 or 1)
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  local env=(OVATIUM_VIDEO=window OVATIUM_AUDIO=none SDL_AUDIODRIVER=dummy OVATIUM_SCALE=1)
  [ "$1" = 1 ] && env+=(OVATIUM_PARTY="$port" OVATIUM_PARTY_ADDRESS=127.0.0.1)
  (cd "$game_dir" && exec env "${env[@]}" ./ovatium -) >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 3
  local win
  win=$(xdotool search --name '^Ovatium$' | head -1)
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key o   # the welcome's OK: the main menu waits
  if [ "$1" = 1 ]; then
    local code
    code=$(sed -n 's/.*room=\([A-Z]*\)$/\1/p' "$work/err")
    node -e "
      const WebSocket = require('$ws_module');
      for (let seat = 1; seat <= 4; seat++) {
        const ws = new WebSocket('ws://127.0.0.1:$port/party');
        ws.on('open', () => ws.send('join $code ' + seat + ' Phone' + seat));
        ws.on('error', () => process.exit(1));
      }
      setInterval(() => {}, 1000);
    " &
    phones=$!
  fi
  sleep 2
  local tck u0 s0 u1 s1 t0 t1
  tck=$(getconf CLK_TCK)
  read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  t0=$(date +%s.%N)
  sleep "$seconds"
  read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  t1=$(date +%s.%N)
  if [ -n "$phones" ]; then kill "$phones"; wait "$phones" 2>/dev/null || true; phones=""; fi
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  awk -v u=$((u1 - u0)) -v s=$((s1 - s0)) -v tck="$tck" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.3f\n", 100 * (u + s) / tck / (t1 - t0) }'
}

diffs=()
for _ in $(seq "$pairs"); do
  without=$(measure 0)
  with=$(measure 1)
  diffs+=("$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.3f", a - b }')")
  echo "pair: without $without %, with four phones $with %" >&2
done
printf '%s\n' "${diffs[@]}" | sort -g | awk -v n="$pairs" -v s="$seconds" '
  { d[NR] = $1 }
  END {
    med = d[int((NR + 1) / 2)];
    printf "party mode, four phones, main menu waiting: %+.2f / %+.2f / %+.2f %% of a core (min / median / max of %d pairs of %d s; budget 0.5 %%)\n",
           d[1], med, d[NR], n, s;
    exit (med <= 0.5 ? 0 : 1);
  }'
