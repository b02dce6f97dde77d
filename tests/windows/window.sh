#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows edition in a real window: under Xvfb through Wine's X11 driver, the game
# shows its welcome and, after a real click on OK, the menu, each an F12 snapshot equal
# to the headless run's; F11 fills the screen and Alt+Enter leaves it; closed (Alt+F4, as
# a Windows player closes a window) it ends with exit code 0.
# Arguments: the Windows game's folder, the Wine prefix, a scratch folder.
set -u
wgame=$(cd "$1" && pwd) || exit 1
prefix=$2
here=$(dirname "$0")
source "$here/support.sh"
source "$here/../scripts/support/x_server.sh"
windows_check_start "$3"
x_tools_present pngtopnm
step_seconds=${OVATIUM_E2E_STEP_SECONDS:-60}

# Wine's programs share a session with the display its first program found: this check
# runs alone (the build says so), and waits for a session without a display to end.
# The session ends with the X server: the checks after this one have no display.
end_session() {
  WINEPREFIX=$(realpath "$prefix") /usr/lib/wine/wineserver -k 2>/dev/null
  WINEPREFIX=$(realpath "$prefix") /usr/lib/wine/wineserver -w 2>/dev/null
  stop_x
}
trap end_session EXIT
if ! start_x "$scratch" 1600x1200; then
  echo "FAIL: Xvfb did not start"
  cat "$scratch/xvfb.log"
  exit 1
fi
wine_session_ends

printf 'snap welcome.png\nclick 320 440\nsnap menu.png\n' >"$scratch/input.txt"
(cd "$wgame" && OVATIUM_VIDEO=headless OVATIUM_SCRIPT="$(windows_path "$scratch/input.txt")" \
   OVATIUM_SNAPSHOTS="$(windows_path "$scratch")" wine_run ./ovatium.exe - >/dev/null 2>&1)
[ -s "$scratch/menu.png" ] || fail "the headless run made no menu.png"
mkdir -p "$scratch/window"
(cd "$wgame" && exec env OVATIUM_VIDEO=window OVATIUM_AUDIO=none OVATIUM_SNAPSHOTS="$(windows_path "$scratch/window")" \
   "$here/../../windows/wine-run" "$prefix" ./ovatium.exe -) >"$scratch/out.txt" 2>"$scratch/err.txt" &
game_pid=$!
win=""
deadline=$(( $(now) + step_seconds * 1000 ))
while [ -z "$win" ] && [ "$(now)" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
  sleep 0.2
  win=$(xdotool search --name '^Ovatium$' 2>/dev/null | head -1)
done
if [ -z "$win" ]; then
  fail "no window titled Ovatium: $(unix_text "$scratch/err.txt")"
else
  window_geometry
  [ "${WIDTH}x$HEIGHT" = 1280x960 ] || fail "the window is ${WIDTH}x$HEIGHT, not 1280x960 (scale 2 fits 1600x1200)"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  snap_until_same "$scratch/window" "$scratch/welcome.png" || fail "the window shows the welcome other than the headless run"
  click_screen 320 440
  snap_until_same "$scratch/window" "$scratch/menu.png" || fail "the click on OK did not lead to the menu as in the headless run"
  for snap in "$scratch"/window/ovatium-*.png; do
    cmp -s "$snap" "$scratch/menu.png" && break
  done
  cmp -s "$snap" "$scratch/menu.png" || fail "no F12 snapshot is byte for byte the headless menu.png"
  # F11 fills the screen and Alt+Enter gives the window back, one state for both keys; the
  # picture stays the menu's.
  at_place() {
    win=$(xdotool search --onlyvisible --name '^Ovatium$' 2>/dev/null | tail -1)
    [ -n "$win" ] && window_geometry && [ "$X $Y ${WIDTH}x$HEIGHT" = "$1" ]
  }
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key F11
  if wait_until "$step_seconds" at_place "0 0 1600x1200"; then
    rm -f "$scratch"/window/ovatium-*.png
    snap_until_same "$scratch/window" "$scratch/menu.png" || fail "full screen shows the menu other than the headless run"
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key alt+Return
    wait_until "$step_seconds" at_place "160 120 1280x960" ||
      fail "Alt+Enter after F11 left the window at $X $Y ${WIDTH}x$HEIGHT, not back at 160 120 1280x960"
  else
    fail "F11 left the window at $X $Y ${WIDTH}x$HEIGHT, not over the whole 1600x1200 screen"
  fi
  told=$(now)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key alt+F4
  if ends_within "$game_pid" "$told" "closed with Alt+F4"; then
    [ "$code" = 0 ] || fail "closing the window gave exit code $code: $(unix_text "$scratch/err.txt")"
  fi
  game_pid=""
fi
[ "$failures" = 0 ] || exit 1
echo "windows window: the welcome and the menu as headless, full screen and back, closed with exit code 0"
