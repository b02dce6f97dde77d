#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A lost display: the game runs in its window under an X server of its own (Xvfb), which
# is then killed, as a logout, a crashed display server or a dropped remote session
# would. On every screen tried, in a window and in full screen, with either renderer,
# the game must be gone within a second with exit code 1 and one line of its own on
# standard error, and its sound recording must be finished (the WAV header tells the
# file's true length). A display that dies while the game starts is said in a line too.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present matchbox-window-manager

expected_line="lost the connection to the display; the game ends"

# Each case: its name, full screen or not, its settings, how the X server ends, and the
# clicks and keys (screen pixels) that lead to its screen.
cases=(
  "welcome|window|SDL_RENDER_DRIVER=software|TERM|"
  "menu|window|OVATIUM_SCALE=1|KILL|click 320 442"
  "browser|window|SDL_RENDER_DRIVER=software|TERM|click 320 442;click 250 465"
  "board|window|OVATIUM_SCALE=1|TERM|click 320 442;click 100 465;key 2"
  "question|window|SDL_RENDER_DRIVER=software|KILL|click 320 442;click 100 465;key 2;click 158 347"
  "fullscreen-menu|wm|OVATIUM_FULLSCREEN=1|TERM|click 320 442"
  "fullscreen-board|wm|OVATIUM_FULLSCREEN=1 SDL_RENDER_DRIVER=software|KILL|click 320 442;click 100 465;key 2"
)

trap stop_x EXIT

run_case() {
  local name=$1 wm=$2 settings=$3 how=$4 steps=$5 dir="$work/$1" before=$failures
  if ! start_x "$dir" 800x600 "$wm"; then
    fail "$name: Xvfb did not start"
    return
  fi
  # shellcheck disable=SC2086
  if ! start_game "$dir" OVATIUM_AUDIO=wav:"$dir/rec.wav" $settings -- - m o; then
    fail "$name: no window titled Ovatium appeared"
    stop_x
    return
  fi
  # Each step once the screen before it is drawn whole, the last one's screen drawn too.
  local line screen
  if ! snap_until_new "$dir"; then
    fail "$name: the welcome did not come"
    stop_x
    return
  fi
  screen=$snapped
  IFS=';' read -ra lines <<<"$steps"
  for line in "${lines[@]}"; do
    set -- $line
    case $1 in
      click) click_screen "$2" "$3" ;;
      key) xdotool key "$2" ;;
    esac
    if ! snap_until_new "$dir" "$screen"; then
      fail "$name: '$line' led to no new screen"
      stop_x
      return
    fi
    screen=$snapped
  done
  kill -0 "$game_pid" 2>/dev/null || fail "$name: the game ended before its display did"
  local lost took code
  lost=$(now)
  kill -"$how" "$xvfb_pid"
  if ! ends_within "$game_pid" "$lost" "$name, its display gone"; then
    stop_x
    return
  fi
  game_pid=""
  stop_x
  [ "$took" -le 1000 ] || fail "$name: the game took $took ms to end after its display went away"
  [ "$code" = 1 ] || fail "$name: exit code $code after the display went away, not 1"
  local err
  # Besides the lines of the F12 snapshots that watched the screens come.
  err=$(grep -v '^wrote the snapshot ' "$dir/err.txt")
  [ "$err" = "$expected_line" ] || fail "$name: standard error said: $err"
  recording_finished "$dir/rec.wav" "$name"
  [ "$failures" = "$before" ] && echo "ok: $name ($took ms)"
}

for c in "${cases[@]}"; do
  IFS='|' read -r name wm settings how steps <<<"$c"
  run_case "$name" "$wm" "$settings" "$how" "$steps"
done

# A display that dies while the game starts, at moments spread over its start-up: from
# before its first request to its window. Every start ends with a line of its own: the
# lost connection (exit 1) or, for a display gone before the game could open it, the
# line that names it (exit 2). The moment of the kill is what this varies, hence its one
# timed pause. A start that failed in the middle of the display library may leave blocks
# the sanitizer build would count as leaks: not looked for here.
startup_line() {
  case $1/$2 in
    "1/$expected_line") return 0 ;;
    "2/cannot open the x11 display $DISPLAY ("*"): OVATIUM_VIDEO=headless runs the game without one") return 0 ;;
    "2/cannot open the window: "* | "2/cannot draw in the window: "*) return 0 ;;
  esac
  return 1
}

startup_case() {
  local delay_ms=$1 dir="$work/startup-$1" launched
  if ! start_x "$dir" 800x600; then
    fail "start-up, killed after $delay_ms ms: Xvfb did not start"
    return
  fi
  launched=$(now)
  (cd "$game" && exec env OVATIUM_VIDEO=window OVATIUM_AUDIO=none ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
     ./ovatium -) >"$dir/out.txt" 2>"$dir/err.txt" &
  game_pid=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  kill -KILL "$xvfb_pid"
  local lost took code
  lost=$(now)
  if ends_within "$game_pid" "$lost" "start-up, killed after $delay_ms ms"; then
    startup_line "$code" "$(cat "$dir/err.txt")" ||
      fail "start-up, killed after $delay_ms ms: exit code $code, standard error said: $(cat "$dir/err.txt"), standard output: $(cat "$dir/out.txt")"
  fi
  game_pid=""
  stop_x
}

# How long this build takes from its start to its window, on this machine now.
dir="$work/startup"
if start_x "$dir" 800x600; then
  launched=$(now)
  start_game "$dir" OVATIUM_AUDIO=none -- - || fail "start-up: no window titled Ovatium appeared"
  startup_ms=$(( appeared - launched ))
  stop_x
  [ "$startup_ms" -gt 20 ] || startup_ms=20
  [ "$startup_ms" -lt 999 ] || startup_ms=999
  for k in 0 1 2 3 4 5 6 7 8 9; do startup_case $((startup_ms * k / 10)); done
  echo "start-up: killed at ten moments over its $startup_ms ms"
else
  fail "start-up: Xvfb did not start"
fi

[ "$failures" = 0 ] && echo "display_loss: every screen ended with exit code 1 within a second of losing its display"
exit $((failures > 0))
