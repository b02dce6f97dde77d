#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Full screen under an X server of its own (Xvfb), with and without a window manager: the
# whole screen, read back from the X server, is the headless run's picture blown up and
# centred (rows 0-959 of a 1280x960 screen, 32-991 of a 1280x1024 one), the menu's
# buttons whole; F11 and Alt+Enter turn one state over, whichever pressed it last (the
# window manager of the test keeps F11 for its own full-screen key); the window leaves
# full screen for its old place. The window carries its icon (_NET_WM_ICON).
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/headless"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present matchbox-window-manager xwd xwdtopnm xprop pngtopnm pamenlarge pnmpad

# The welcome and the menu as a headless run draws them, blown up to 1280x960.
printf 'snap welcome.png\nclick 320 442\nsnap menu.png\n' >"$work/headless.script"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/headless.script" \
   OVATIUM_SNAPSHOTS="$work/headless" ./ovatium - >/dev/null 2>&1)
for name in welcome menu; do
  pngtopnm "$work/headless/$name.png" | pamenlarge 2 >"$work/headless/$name.ppm"
done

trap stop_x EXIT

# screen_shows EXPECTED.ppm TOP: the X server's whole screen is EXPECTED with TOP black rows
# above and below it, within step_seconds; the last look is kept as seen.ppm.
screen_shows() {
  local expected=$1 top=$2 dir=$3 deadline=$(( $(now) + step_seconds * 1000 ))
  pnmpad -black -top "$top" -bottom "$top" "$expected" >"$dir/expected.ppm"
  while [ "$(now)" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
    xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null >"$dir/seen.ppm"
    cmp -s "$dir/seen.ppm" "$dir/expected.ppm" && return 0
    sleep 0.2
  done
  pnmtopng <"$dir/seen.ppm" >"$dir/seen.png" 2>/dev/null
  return 1
}

# fullscreen_state: yes or no, as the window manager keeps it for the window.
fullscreen_state() {
  case $(xprop -id "$win" _NET_WM_STATE 2>/dev/null) in
    *_NET_WM_STATE_FULLSCREEN*) echo yes ;;
    *) echo no ;;
  esac
}
# until_true WHAT COMMAND...: the command succeeds within step_seconds, else WHAT fails.
until_true() {
  local what=$1 deadline=$(( $(now) + step_seconds * 1000 ))
  shift
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] || { fail "$what"; return 1; }
    sleep 0.1
  done
}
geometry_is() {   # geometry_is X Y WIDTH HEIGHT
  window_geometry
  [ "$X $Y $WIDTH $HEIGHT" = "$*" ]
}
state_is() { [ "$(fullscreen_state)" = "$1" ]; }

# key K: a real key press, to the window under the pointer (no manager gives the focus).
key() {
  xdotool mousemove 640 480
  xdotool key "$1"
}

# Without a window manager, full screen from the start: the window is as small as scale 1
# makes it, and the screen has room for four of it.
dir=$work/start
if start_x "$dir" 1280x960 && start_game "$dir" OVATIUM_AUDIO=none OVATIUM_SCALE=1 OVATIUM_FULLSCREEN=1 -- -; then
  screen_shows "$work/headless/welcome.ppm" 0 "$dir" ||
    fail "without a window manager, full screen is not the welcome filling the screen (see $dir/seen.png)"
  xdotool mousemove 641 885 click 1
  screen_shows "$work/headless/menu.ppm" 0 "$dir" ||
    fail "without a window manager, the menu does not fill the screen with its buttons whole (see $dir/seen.png)"
  icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON 2>/dev/null | head -c 200)
  case $icon in
    "_NET_WM_ICON = 64, 64, "*) ;;
    *) fail "the window has no 64x64 icon: ${icon:-no _NET_WM_ICON}" ;;
  esac
else
  fail "start: no window titled Ovatium appeared"
fi
stop_x

# A screen taller than 4:3: the picture in the middle, black above and below.
dir=$work/tall
if start_x "$dir" 1280x1024 && start_game "$dir" OVATIUM_AUDIO=none OVATIUM_FULLSCREEN=1 -- -; then
  screen_shows "$work/headless/welcome.ppm" 32 "$dir" ||
    fail "without a window manager, full screen on 1280x1024 is not the picture centred (see $dir/seen.png)"
else
  fail "tall: no window titled Ovatium appeared"
fi
stop_x

# Without a window manager, from a window: F11 fills the screen, Alt+Enter gives the window
# its place back, F11 again fills it.
dir=$work/toggle
if start_x "$dir" 1280x960 && start_game "$dir" OVATIUM_AUDIO=none OVATIUM_SCALE=1 -- -; then
  window_geometry
  place="$X $Y $WIDTH $HEIGHT"
  [ "$place" = "320 240 640 480" ] || fail "the window at scale 1 is at $place, not in the middle"
  key F11
  screen_shows "$work/headless/welcome.ppm" 0 "$dir" || fail "without a window manager, F11 did not fill the screen"
  key alt+Return
  until_true "Alt+Enter after F11 did not give the window its place back" geometry_is $place
  key F11
  screen_shows "$work/headless/welcome.ppm" 0 "$dir" || fail "without a window manager, F11 did not fill the screen again"
else
  fail "toggle: no window titled Ovatium appeared"
fi
stop_x

# With a window manager (which takes F11 for itself): F11 then Alt+Enter leaves full
# screen, Alt+Enter enters it again.
dir=$work/manager
if start_x "$dir" 1280x960 wm && start_game "$dir" OVATIUM_AUDIO=none OVATIUM_SCALE=1 -- -; then
  state_is no || fail "the window started in full screen"
  key F11
  until_true "with a window manager, F11 did not enter full screen" state_is yes
  screen_shows "$work/headless/welcome.ppm" 0 "$dir" || fail "with a window manager, full screen does not fill the screen"
  key alt+Return
  until_true "with a window manager, Alt+Enter after F11 did not leave full screen" state_is no
  key alt+Return
  until_true "with a window manager, Alt+Enter did not enter full screen again" state_is yes
  key F11
  until_true "with a window manager, F11 after Alt+Enter did not leave full screen" state_is no
else
  fail "manager: no window titled Ovatium appeared"
fi
stop_x

[ "$failures" = 0 ] && echo "fullscreen: all checks passed"
exit $((failures > 0))
