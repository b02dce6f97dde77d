# SPDX-License-Identifier: GPL-2.0-or-later
# An X server of a test's own (Xvfb) and the game's window in it, for the window tests.
# Sourced after ending.sh (support/start.sh brings it); the caller sets game (the game's
# folder).

# How long a step may take (the game to come up, a window to map, a screen to show): the
# waits end as soon as their condition holds, and this is generous, for the sanitizer
# build on a machine busy with other builds. A caller may set its own after this.
step_seconds=${OVATIUM_E2E_STEP_SECONDS:-45}

# x_tools_present [TOOL...]: the X server, xdotool and the caller's own tools (a test that
# starts a window manager names matchbox-window-manager), else a line and exit 77 (skipped).
x_tools_present() {
  local tool
  local tools=(Xvfb xdotool "$@")
  # A window manager is waited for by what it sets on the root window.
  [[ " $* " == *" matchbox-window-manager "* ]] && tools+=(xprop)
  for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup-deps installs it; make test runs that)"
      exit 77
    fi
  done
}

xvfb_pid=""
wm_pid=""
game_pid=""

# start_x DIR SCREEN [wm]: an X server of that size (WxH) for DISPLAY; with "wm" a window
# manager too (matchbox, which keeps F11 for its own full-screen key). Xvfb picks a free
# display itself, so parallel tests never meet. On a machine busy with many X servers at
# once, a new server has been seen to die at once or to turn its first client away: the
# start is then tried again with a fresh server, a few times, and what went wrong is told.
start_x() {
  local dir=$1 screen=$2 attempt
  mkdir -p "$dir"
  for attempt in 1 2 3; do
    start_x_once "$dir" "$screen" "${3:-}" && return 0
    echo "X start $attempt: $x_trouble"
    sed 's/^/  xvfb: /' "$dir/xvfb.log" 2>/dev/null | tail -5
    stop_x
  done
  return 1
}

x_has_display() { [ -s "$1/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

start_x_once() {
  local dir=$1 screen=$2
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  x_trouble="Xvfb named no display within 30 s"
  wait_until 30 x_has_display "$dir" || return 1
  x_trouble="Xvfb ended as it started"
  [ -s "$dir/display" ] || return 1
  export DISPLAY=":$(head -1 "$dir/display")"
  if [ "$3" = wm ]; then
    matchbox-window-manager -use_titlebar no >"$dir/wm.log" 2>&1 &
    wm_pid=$!
    # It manages the screen once it has named itself on the root window.
    if ! wait_until 30 wm_running; then
      x_trouble="the window manager did not take the screen within 30 s: $(cat "$dir/wm.log" 2>/dev/null)"
      return 1
    fi
  fi
}

# start_game DIR SETTING... -- ARGUMENT...: the game in a window on DISPLAY, its output in
# DIR/out.txt and DIR/err.txt; waits for it and sets win and its place X Y WIDTH HEIGHT,
# and appeared (milliseconds) when the window was first found.
# On a machine busy with many X servers at once, Xvfb has been seen to turn away a client
# that xdotool had just reached; the game then says it cannot open the display. That is
# the test machine's doing, not the game's: the start is tried again, a few times.
start_game() {
  local dir=$1
  shift
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  local attempt deadline
  win=""
  for attempt in 1 2 3; do
    (cd "$game" && exec env OVATIUM_VIDEO=window OVATIUM_SNAPSHOTS="$dir" "${settings[@]}" ./ovatium "$@") \
      >"$dir/out.txt" 2>"$dir/err.txt" &
    game_pid=$!
    deadline=$(( $(now) + step_seconds * 1000 ))
    while [ -z "$win" ] && [ "$(now)" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
      sleep 0.1
      win=$(xdotool search --name '^Ovatium$' 2>/dev/null | head -1)
    done
    [ -n "$win" ] && break
    kill -0 "$game_pid" 2>/dev/null && return 1
    wait "$game_pid"
    grep -q '^cannot open the x11 display' "$dir/err.txt" || return 1
    echo "start $attempt: $(cat "$dir/err.txt")"
    sleep 1
  done
  [ -n "$win" ] || return 1
  appeared=$(now)   # when the window was first found, for a caller timing the start
  # Going full screen (or placed by a window manager), SDL may put a new window in place
  # of its first one, or the window may still move: it has settled when the newest window
  # and its place read the same three times in a row.
  local seen="" same=0
  deadline=$(( $(now) + step_seconds * 1000 ))
  while [ "$same" -lt 3 ] && [ "$(now)" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
    sleep 0.1
    win=$(xdotool search --onlyvisible --name '^Ovatium$' 2>/dev/null | tail -1)
    [ -n "$win" ] || continue
    window_geometry
    if [ "$win $X $Y $WIDTH $HEIGHT" = "$seen" ]; then same=$((same + 1)); else same=0; fi
    seen="$win $X $Y $WIDTH $HEIGHT"
  done
  [ "$same" -ge 3 ]
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

window_geometry() {
  X=0 Y=0 WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
}

# click_screen X Y: a click where screen pixel (X, Y) of the picture shows, whatever the
# window's size (the picture as large as fits, in the middle).
click_screen() {
  local w=$WIDTH h=$((480 * WIDTH / 640))
  if [ "$h" -gt "$HEIGHT" ]; then
    h=$HEIGHT
    w=$((640 * HEIGHT / 480))
  fi
  # One command: the X server takes the move before the click, as the game does.
  xdotool mousemove $((X + (WIDTH - w) / 2 + $1 * w / 640)) $((Y + (HEIGHT - h) / 2 + $2 * h / 480)) click 1
}

# same A B: two PNG pictures hold the same pixels.
same() { cmp -s <(pngtopnm "$1" 2>/dev/null) <(pngtopnm "$2" 2>/dev/null); }

# png_whole FILE: the picture is there and reads whole (the game may still be writing it).
png_whole() { pngtopnm "$1" >/dev/null 2>&1; }

# snap_now DIR: F12, which never reaches the game, and in snapped the snapshot it wrote
# into DIR (the game's snapshot folder) once that reads whole; false if none came within
# step_seconds.
snap_now() {
  local n=1   # the game writes the first free number
  while [ -e "$(printf '%s/ovatium-%03d.png' "$1" "$n")" ]; do n=$((n + 1)); done
  snapped=$(printf '%s/ovatium-%03d.png' "$1" "$n")
  xdotool key F12
  wait_until "$step_seconds" png_whole "$snapped"
}

# snap_until_same DIR EXPECTED: snapshots until one shows what the picture EXPECTED shows;
# the game may still be drawing the screen. True when one did within step_seconds.
snap_until_same() {
  local dir=$1 expected=$2
  local deadline=$(( $(now) + step_seconds * 1000 ))
  while kill -0 "$game_pid" 2>/dev/null && [ "$(now)" -lt "$deadline" ]; do
    snap_now "$dir" || return 1
    same "$snapped" "$expected" && return 0
    sleep 0.2
  done
  return 1
}

# snap_until_new DIR [BEFORE]: snapshots until two in a row show the same screen, one
# other than the picture BEFORE (if given): the game has taken its step and drawn the
# screen that follows. That snapshot in snapped; false if none came within step_seconds.
snap_until_new() {
  local dir=$1 before=${2:-} last=""
  local deadline=$(( $(now) + step_seconds * 1000 ))
  while kill -0 "$game_pid" 2>/dev/null && [ "$(now)" -lt "$deadline" ]; do
    snap_now "$dir" || return 1
    if [ -n "$before" ] && same "$snapped" "$before"; then
      last=""
    elif [ -n "$last" ] && same "$snapped" "$last"; then
      return 0
    else
      last=$snapped
    fi
    sleep 0.1   # a screen still being drawn shows it in the next
  done
  return 1
}

stop_x() {   # the game, the window manager and the X server, whatever is left of them
  local pid
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  game_pid=""
  wm_pid=""
  xvfb_pid=""
}
