#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How fast each fuzzer of the fuzz build runs: a fixed number of inputs from the seeds the
# fuzz runs start from (-runs=N -seed=1), ROUNDS times, on one core. An execution rate is
# inputs per second of the process's CPU time, so the machine's other work moves it
# little (BENCH_CPU=N: on that one core); cov and ft are libFuzzer's edges and features at the end of the first round.
# One Markdown row a fuzzer:
#   | Fuzzer NAME, N inputs | | CPU s | A / B / C inputs per CPU second (min / median / max of R), cov=..., ft=... |
# Usage: bench/fuzz_rates.sh FUZZ_BUILD_DIR [RUNS] [ROUNDS]   (default 5000, 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?"the fuzz build (scripts/run-fuzzers makes build-fuzz)"}
runs=${2:-5000}
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "${BENCH_CPU:-}" ] && command -v taskset >/dev/null && pin=(taskset -c "$BENCH_CPU")

# The seeds and the longest input of each fuzzer, as scripts/run-fuzzers has them.
declare -A seeds=([picture]="$build/game/*.pic" [awards]="$build/game/*.dat" [cmf]="$build/game/*.cmf"
                  [script]="$root/fuzz/seeds/script/*")
declare -A maxlen=([picture]=70000 [awards]=32768 [cmf]=16384 [script]=4096)

for program in "$build"/fuzzers/fuzz_*; do
  name=${program##*/fuzz_}
  rates=()
  cov="" ft="" cpu_first=""
  for round in $(seq "$rounds"); do
    rm -rf "$work/corpus" "$work/seeds"
    mkdir -p "$work/corpus" "$work/seeds"
    # shellcheck disable=SC2086
    cp ${seeds[$name]:-/dev/null} "$work/seeds/" 2>/dev/null || true
    TIMEFORMAT='%U %S'
    { time ASAN_OPTIONS=detect_leaks=0 "${pin[@]}" "$program" "$work/corpus" "$work/seeds" -runs="$runs" -seed=1 \
        -max_len="${maxlen[$name]:-65536}" >"$work/log" 2>&1; } 2>"$work/time"
    cpu=$(awk '{ print $1 + $2 }' "$work/time")
    rates+=("$(awk -v r="$runs" -v c="$cpu" 'BEGIN { printf "%.0f", r / c }')")
    if [ "$round" = 1 ]; then
      cpu_first=$cpu
      cov=$(grep -oE 'cov: [0-9]+' "$work/log" | tail -1 | cut -d' ' -f2)
      ft=$(grep -oE 'ft: [0-9]+' "$work/log" | tail -1 | cut -d' ' -f2)
    fi
  done
  sorted=$(printf '%s\n' "${rates[@]}" | sort -n)
  min=$(echo "$sorted" | head -1)
  max=$(echo "$sorted" | tail -1)
  median=$(echo "$sorted" | sed -n "$(( (rounds + 1) / 2 ))p")
  echo "| Fuzzer $name, $runs inputs | | ${cpu_first} s | $min / $median / $max inputs per CPU second (min / median / max of $rounds), cov=$cov, ft=$ft |"
done
