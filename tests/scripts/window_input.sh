#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Input in a real window under an X server of its own (Xvfb), driven by xdotool:
# - a click on the black border around the picture (a window taller than the picture,
#   and full screen on a screen taller than 4:3) reaches nothing; a click on the picture
#   still presses what it is on;
# - a key held down on a browser's "Next" button (the X server's own key repeat) stops
#   paging soon after it is let go: the keyboard buffer holds what the PC's held, not a
#   queue of seconds of repeats.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/headless"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present matchbox-window-manager xwd xwdtopnm pngtopnm

# How long paging may go on after the key is let go: the page on screen and at most one
# more, each a pressed button's 150 ms and a page drawn; with room for a slow build.
run_on_limit_ms=1200

# The menu and the Kudora browser's first page as a headless run draws them.
printf 'click 320 442\nsnap menu.png\nclick 250 465\nsnap kudora.png\n' >"$work/headless.script"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/headless.script" \
   OVATIUM_SNAPSHOTS="$work/headless" ./ovatium - >/dev/null 2>&1)

trap stop_x EXIT

# snapshot DIR NAME: F12, and the picture it wrote as DIR/NAME.png.
snapshot() { snap_now "$1" && mv "$snapped" "$1/$2.png"; }

# window_is W H: the window's size is W x H (a resize asked for has been made).
window_is() {
  window_geometry
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}

# The border: a window taller than the picture, and full screen on a screen taller than
# 4:3. The picture keeps its width and sits in the middle, black above and below.
border_case() {
  local name=$1 wm=$2 setting=$3 dir="$work/$1"
  if ! start_x "$dir" 800x800 "$wm" || ! start_game "$dir" OVATIUM_AUDIO=none "$setting" -- -; then
    fail "$name: no window titled Ovatium appeared"
    stop_x
    return
  fi
  click_screen 320 442
  snap_until_same "$dir" "$work/headless/menu.png" || fail "$name: the welcome's OK did not lead to the menu"
  if [ "$wm" != wm ]; then
    xdotool windowsize "$win" 640 700
    wait_until "$step_seconds" window_is 640 700 || fail "$name: the window was not made 640x700"
  fi
  local top=$(( (HEIGHT - 480 * WIDTH / 640) / 2 ))
  [ "$top" -gt 20 ] || fail "$name: the window (${WIDTH}x${HEIGHT}) has no border below the picture"
  # On the border, straight below "Board Game": nothing happens. The snapshot's F12 comes
  # after the click, so the game has had it; a press it made unseen shows below, where
  # "Kudora" would then be clicked on another screen.
  xdotool mousemove $((X + 100 * WIDTH / 640)) $((Y + HEIGHT - top / 2)) click 1
  snapshot "$dir" border
  same "$dir/border.png" "$work/headless/menu.png" || fail "$name: a click on the border left the menu (see $dir/border.png)"
  # On the picture, "Kudora": the browser opens (and only from the menu).
  click_screen 250 465
  snap_until_same "$dir" "$work/headless/kudora.png" ||
    fail "$name: a click on Kudora did not open it (see the last ovatium-*.png in $dir)"
  stop_x
}

border_case window "" OVATIUM_SCALE=1
border_case fullscreen wm OVATIUM_FULLSCREEN=1

# The held key: three seconds of Space on "Next" in the Kudora browser, then let go.
dir="$work/held"
if start_x "$dir" 800x600 && start_game "$dir" OVATIUM_AUDIO=none OVATIUM_SCALE=1 -- -; then
  click_screen 320 442
  snap_until_same "$dir" "$work/headless/menu.png" || fail "held key: the welcome's OK did not lead to the menu"
  click_screen 250 465
  snap_until_same "$dir" "$work/headless/kudora.png" || fail "held key: a click on Kudora did not open it"
  xdotool mousemove $((X + 450)) $((Y + 460))
  capture() { xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | cksum; }
  # Held until the screen has changed twenty times (some seconds of paging): the key
  # repeats faster than a page is turned, so a buffer that took every repeat would hold
  # seconds of them by then.
  pages=0
  seen=$(capture)
  turned() {
    local shot
    shot=$(capture)
    if [ "$shot" != "$seen" ]; then
      seen=$shot
      pages=$((pages + 1))
    fi
    [ "$pages" -ge 20 ]
  }
  held=$(now)
  xdotool keydown space
  wait_until "$step_seconds" turned || fail "held key: Space on Next changed the screen $pages times"
  xdotool keyup space
  echo "held key: held for $(( $(now) - held )) ms, $pages changes"
  released=$(now)
  last=$released
  seen=$(capture)
  # Watch the screen until it has stood still for two seconds.
  while [ $(( $(now) - last )) -lt 2000 ] && [ $(( $(now) - released )) -lt 60000 ]; do
    shot=$(capture)
    if [ "$shot" != "$seen" ]; then
      seen=$shot
      last=$(now)
    fi
    sleep 0.05
  done
  run_on=$((last - released))
  echo "held key: paging went on for $run_on ms after the key was let go"
  [ "$run_on" -le "$run_on_limit_ms" ] || fail "paging went on for $run_on ms after the held key was let go"
  snapshot "$dir" after
  same "$dir/after.png" "$work/headless/kudora.png" && fail "holding Space on Next paged nothing"
else
  fail "held key: no window titled Ovatium appeared"
fi
stop_x

[ "$failures" = 0 ] && echo "window_input: the border takes no clicks; a held key stops soon after it is let go"
exit $((failures > 0))
