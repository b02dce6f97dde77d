#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window with no display to open it on (as `make play` on a server): the game must
# end at once with exit code 2 and one line that says how to run it headless, never run
# unseen on a video driver that shows nothing. A video driver the user names in
# SDL_VIDEODRIVER is still taken, whatever it shows.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"
# In the sanitizer build, the count of the system libraries' leaks it was told to overlook
# is no line of the game's.
export LSAN_OPTIONS=${LSAN_OPTIONS:-print_suppressions=0}

expected_line="no display to open the window on: OVATIUM_VIDEO=headless runs the game without one"

# Without any display, and with one named that is not there.
for display in "" ":97"; do
  start=$(now)
  (cd "$game" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u OVATIUM_VIDEO DISPLAY="$display" \
     OVATIUM_AUDIO=none timeout -s KILL 20 ./ovatium -) >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  took=$(( $(now) - start ))
  err=$(cat "$work/err.txt")
  [ "$code" = 2 ] || fail "DISPLAY='$display': exit code $code, not 2"
  if [ -z "$display" ]; then
    [ "$err" = "$expected_line" ] || fail "no DISPLAY: standard error said: $err"
  else
    # A display named but not there is said with its name, in the same one line.
    case $err in
      "cannot open the x11 display $display ("*"): OVATIUM_VIDEO=headless runs the game without one") ;;
      *) fail "DISPLAY='$display': standard error said: $err" ;;
    esac
  fi
  [ "$took" -lt 5000 ] || fail "DISPLAY='$display': it took $took ms to end"
  [ ! -s "$work/out.txt" ] || fail "DISPLAY='$display': the game wrote: $(cat "$work/out.txt")"
done

# Named by the user: the off-screen driver runs the game, which waits at its welcome (its
# recording grows as it runs, the signals caught by then). Its graphics library keeps
# blocks to the end that the sanitizer build would count as leaks.
for driver in offscreen dummy; do
  wav="$work/$driver.wav"
  (cd "$game" && exec env -u WAYLAND_DISPLAY -u DISPLAY -u OVATIUM_VIDEO SDL_VIDEODRIVER=$driver \
     ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" OVATIUM_AUDIO=wav:"$wav" ./ovatium -) \
    >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  running() { file_larger "$wav" 44 || ! kill -0 "$pid" 2>/dev/null; }
  wait_until 45 running
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    [ "$code" = 0 ] || fail "SDL_VIDEODRIVER=$driver: told to quit, exit code $code"
  else
    wait "$pid"
    fail "SDL_VIDEODRIVER=$driver: the game ended by itself with exit code $? ($(cat "$work/err.txt"))"
  fi
done

[ "$failures" = 0 ] && echo "no_display: refused with its line and exit code 2; a named driver is taken"
exit $((failures > 0))
