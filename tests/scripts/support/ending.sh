# SPDX-License-Identifier: GPL-2.0-or-later
# How a test sees the game end: failures counted, the time it took, its sound recording.
# Sourced.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

now() { date +%s%N | cut -c1-13; }   # milliseconds

# wait_until SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds (true), or
# until SECONDS have passed (false). The waits of the tests are for a condition, never a time.
wait_until() {
  local deadline=$(( $(now) + $1 * 1000 ))
  shift
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# file_larger FILE BYTES: the file is there and holds more than BYTES.
file_larger() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt "$2" ]; }

# ends_within PID SINCE WHAT: waits up to 5 s from SINCE (milliseconds) for the process to
# end; sets took (ms) and code (its exit code), or fails with WHAT, kills it and returns 1.
ends_within() {
  local pid=$1 since=$2
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now) - since )) -lt 5000 ]; do sleep 0.02; done
  took=$(( $(now) - since ))
  if kill -0 "$pid" 2>/dev/null; then
    fail "$3: the game still runs 5 s later"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid"
  code=$?
}

# recording_finished WAV WHAT: the recording is there and its header tells its length.
recording_finished() {
  if [ ! -s "$1" ]; then
    fail "$2: no recording"
    return
  fi
  local bytes declared
  bytes=$(stat -c %s "$1")
  declared=$(od -An -tu4 -j40 -N4 "$1" | tr -d ' ')
  [ "$declared" = $((bytes - 44)) ] || fail "$2: the WAV header says $declared data bytes, the file holds $((bytes - 44))"
}
