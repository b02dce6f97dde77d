#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How fast each fuzzer of the fuzz build runs: a fixed number of inputs from the seeds the
# fuzz runs start from (-runs=N -seed=1), ROUNDS times, on one core; then as many inputs
# again from a corpus the fuzzer grew from those seeds in GROW inputs (-seed=1 too), where
# the inputs are the ones a long run spends its time on. An execution rate is inputs per
# second of the process's CPU time, so the machine's other work moves it little
# (BENCH_CPU=N: on that one core); cov and ft are libFuzzer's edges and features at the end
# of the first round. Two Markdown rows a fuzzer:
#   | Fuzzer NAME, N inputs | | CPU s | A / B / C inputs per CPU second (min / median / max of R), cov=..., ft=... |
#   | Fuzzer NAME, N inputs on a corpus grown in GROW | | CPU s | ... |
# Usage: bench/fuzz_rates.sh FUZZ_BUILD_DIR [RUNS] [ROUNDS] [GROW]   (default 5000, 3, 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?"the fuzz build (scripts/run-fuzzers makes build-fuzz)"}
runs=${2:-5000}
rounds=${3:-3}
grow=${4:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "${BENCH_CPU:-}" ] && command -v taskset >/dev/null && pin=(taskset -c "$BENCH_CPU")

# The seeds and the longest input of each fuzzer, as scripts/run-fuzzers has them.
declare -A seeds=([picture]="$build/game/*.pic" [awards]="$build/game/*.dat" [cmf]="$build/game/*.cmf"
                  [script]="$root/fuzz/seeds/script/*" [party]="$root/fuzz/seeds/party/*")
declare -A maxlen=([picture]=70000 [awards]=32768 [cmf]=16384 [script]=4096 [party]=4096)

# fuzz PROGRAM NAME FROM RUNS [-seed=N]: one run on a fresh corpus started from the folder
# FROM; its CPU seconds go to $work/time, its log to $work/log.
fuzz() {
  local program=$1 name=$2 from=$3 count=$4
  rm -rf "$work/corpus"
  mkdir -p "$work/corpus"
  TIMEFORMAT='%U %S'
  { time ASAN_OPTIONS=detect_leaks=0 "${pin[@]}" "$program" "$work/corpus" "$from" -runs="$count" -seed=1 \
      -max_len="${maxlen[$name]:-65536}" >"$work/log" 2>&1; } 2>"$work/time"
}

# row PROGRAM NAME FROM LABEL: ROUNDS runs of RUNS inputs from FROM, one Markdown row.
row() {
  local program=$1 name=$2 from=$3 label=$4
  local rates=() cov="" ft="" cpu_first="" round cpu
  for round in $(seq "$rounds"); do
    fuzz "$program" "$name" "$from" "$runs"
    cpu=$(awk '{ print $1 + $2 }' "$work/time")
    rates+=("$(awk -v r="$runs" -v c="$cpu" 'BEGIN { printf "%.0f", r / c }')")
    if [ "$round" = 1 ]; then
      cpu_first=$cpu
      cov=$(grep -oE 'cov: [0-9]+' "$work/log" | tail -1 | cut -d' ' -f2)
      ft=$(grep -oE 'ft: [0-9]+' "$work/log" | tail -1 | cut -d' ' -f2)
    fi
  done
  local sorted min max median
  sorted=$(printf '%s\n' "${rates[@]}" | sort -n)
  min=$(echo "$sorted" | head -1)
  max=$(echo "$sorted" | tail -1)
  median=$(echo "$sorted" | sed -n "$(( (rounds + 1) / 2 ))p")
  echo "| Fuzzer $name, $runs inputs$label | | ${cpu_first} s | $min / $median / $max inputs per CPU second (min / median / max of $rounds), cov=$cov, ft=$ft |"
}

for program in "$build"/fuzzers/fuzz_*; do
  name=${program##*/fuzz_}
  rm -rf "$work/seeds" "$work/grown"
  mkdir -p "$work/seeds"
  # shellcheck disable=SC2086
  cp ${seeds[$name]:-/dev/null} "$work/seeds/" 2>/dev/null || true
  row "$program" "$name" "$work/seeds" ""
  fuzz "$program" "$name" "$work/seeds" "$grow"
  mv "$work/corpus" "$work/grown"
  cp -r "$work/seeds/." "$work/grown/"
  row "$program" "$name" "$work/grown" " on a corpus grown in $grow"
done
