#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Party mode in a real window under a private Xvfb: the panel stands beside the picture
# (the window 240 pixels wider at scale 1), the picture's 640x480 are exactly the headless
# run's and so is an F12 snapshot, the QR code on a screenshot of the window decodes
# (zbarimg) to the join address the game names, a phone that joins shows on the panel, and
# in full screen the panel stands in the side bar with its QR code as readable.
# Arguments: the game's folder and a scratch folder. Exit code 77: the tools are missing.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/headless" "$work/window"
source "$(dirname "$0")/support/x_server.sh"
x_tools_present xwd xwdtopnm pngtopnm pamcut pamdepth pnmtopng zbarimg python3
ws_module="$(cd "$(dirname "$0")/../web" && pwd)/node_modules/ws"

# The welcome notice, headless, without party mode: the picture the window must show.
printf 'snap welcome.png\n' >"$work/headless.script"
(cd "$game" && OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/headless.script" \
   OVATIUM_SNAPSHOTS="$work/headless" ./ovatium - >/dev/null 2>&1)
pngtopnm "$work/headless/welcome.png" >"$work/headless/welcome.ppm"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
trap stop_x EXIT
if ! start_x "$work" 1200x700; then
  echo "FAIL: Xvfb did not start"
  exit 1
fi
if ! start_game "$work/window" OVATIUM_SCALE=1 OVATIUM_AUDIO=none SDL_AUDIODRIVER=dummy OVATIUM_PARTY="$port" \
     OVATIUM_PARTY_ADDRESS=127.0.0.1 -- -; then
  echo "FAIL: no window titled Ovatium appeared"
  cat "$work/window/err.txt"
  exit 1
fi
failed=0
deadline=$(( $(now) + step_seconds * 1000 ))
while [ "$(now)" -lt "$deadline" ] && { [ "$WIDTH" != 880 ] || [ "$HEIGHT" != 480 ]; }; do
  sleep 0.1
  window_geometry
done
if [ "$WIDTH" != 880 ] || [ "$HEIGHT" != 480 ]; then
  echo "FAIL: the window is ${WIDTH}x${HEIGHT}, not 880x480: the picture and the panel beside it"
  exit 1
fi
join=$(sed -n 's/^party mode: phones join at //p' "$work/window/err.txt")
case $join in
  "http://127.0.0.1:$port/?room="[A-Z][A-Z][A-Z][A-Z]) ;;
  *) echo "FAIL: the game names no join address: $(cat "$work/window/err.txt")"; exit 1 ;;
esac

capture() {   # the whole window as the X server holds it
  xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pamdepth 255 2>/dev/null |
    pamcut -left "$X" -top "$Y" -width 880 -height 480 >"$1" 2>/dev/null
}
# Waits until the window's left 640x480 are the headless picture.
deadline=$(( $(now) + step_seconds * 1000 ))
while :; do
  capture "$work/window/full.ppm"
  pamcut -left 0 -top 0 -width 640 -height 480 <"$work/window/full.ppm" >"$work/window/picture.ppm" 2>/dev/null
  cmp -s "$work/window/picture.ppm" "$work/headless/welcome.ppm" && break
  if [ "$(now)" -ge "$deadline" ]; then
    pnmtopng <"$work/window/full.ppm" >"$work/window/full.png"
    echo "FAIL: the window's picture is not the headless one: see $work/window/full.png"
    exit 1
  fi
  sleep 0.1
done
pnmtopng <"$work/window/full.ppm" >"$work/window/full.png"
read_qr() { zbarimg --quiet --raw "$1" 2>/dev/null; }
decoded=$(read_qr "$work/window/full.png")
if [ "$decoded" != "$join" ]; then
  echo "FAIL: the QR code on the window reads '$decoded', not '$join'"
  failed=1
fi
# F12's snapshot is the game's screen alone, as headless.
xdotool windowfocus "$win" 2>/dev/null
if ! snap_until_same "$work/window" "$work/headless/welcome.png"; then
  echo "FAIL: F12 in party mode does not write the picture the headless run does"
  failed=1
fi

# A phone joins seat 1: the panel changes, the picture does not.
pamcut -left 640 -top 0 -width 240 -height 480 <"$work/window/full.ppm" >"$work/window/panel-before.ppm"
if command -v node >/dev/null && [ -d "$ws_module" ]; then
  code=${join##*=}
  node -e "
    const WebSocket = require('$ws_module');
    const ws = new WebSocket('ws://127.0.0.1:$port/party');
    ws.on('open', () => ws.send('join $code 1 Ann'));
    ws.on('message', (d) => { if (JSON.parse(d).t === 'joined') setTimeout(() => process.exit(0), 60000); });
    setTimeout(() => process.exit(1), 60000);
  " &
  phone=$!
  deadline=$(( $(now) + step_seconds * 1000 ))
  changed=0
  while [ "$(now)" -lt "$deadline" ]; do
    capture "$work/window/full.ppm"
    pamcut -left 640 -top 0 -width 240 -height 480 <"$work/window/full.ppm" >"$work/window/panel.ppm"
    if ! cmp -s "$work/window/panel.ppm" "$work/window/panel-before.ppm"; then changed=1; break; fi
    sleep 0.1
  done
  kill "$phone" 2>/dev/null
  wait "$phone" 2>/dev/null
  pnmtopng <"$work/window/full.ppm" >"$work/window/joined.png"
  if [ "$changed" != 1 ]; then
    echo "FAIL: the panel does not show the phone that joined"
    failed=1
  fi
  pamcut -left 0 -top 0 -width 640 -height 480 <"$work/window/full.ppm" >"$work/window/picture.ppm"
  if ! cmp -s "$work/window/picture.ppm" "$work/headless/welcome.ppm"; then
    echo "FAIL: a phone's joining changed the picture"
    failed=1
  fi
fi
# Full screen (F11): the panel takes the side bar beside the 4:3 picture, and its QR code
# still reads.
xdotool windowfocus "$win" 2>/dev/null
xdotool key F11
deadline=$(( $(now) + step_seconds * 1000 ))
decoded=""
while [ "$(now)" -lt "$deadline" ]; do
  xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pamdepth 255 2>/dev/null | pnmtopng >"$work/window/full-screen.png" 2>/dev/null
  decoded=$(read_qr "$work/window/full-screen.png")
  window_geometry
  [ "$WIDTH" = 1200 ] && [ "$decoded" = "$join" ] && break
  sleep 0.2
done
if [ "$WIDTH" != 1200 ] || [ "$decoded" != "$join" ]; then
  echo "FAIL: in full screen (${WIDTH}x${HEIGHT}) the QR code reads '$decoded', not '$join'"
  failed=1
fi
[ "$failed" = 0 ] && echo "party window: panel beside the picture, picture unchanged, QR code reads $join"
exit "$failed"
