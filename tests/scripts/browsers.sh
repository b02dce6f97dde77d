#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Both award browsers from the main menu, headless: paging both ways round, the three
# searches, keys on and off the button strip, back to the menu, and out of the game.
# Arguments: the game's folder and a scratch folder.
source "$(dirname "$0")/support/start.sh"
mkdir -p "$work/snaps"

cat >"$work/browsers.script" <<'SCRIPT'
# The welcome notice, then the menu.
key o
snap menu.png

# Kudora: page 1, Prev wraps to the last page and Next back to the first.
click 250 465
snap m01.png
click 100 460
snap m37.png
click 450 460
snap m01-again.png
click 450 460
snap m02.png
click 100 460

# A performer typed in small letters: his earliest year, 1959 (page 2).
click 180 460
snap m-person-prompt.png
type frank Sinatra
key Enter
snap m-person.png
# All capitals find nothing; the page stays and the prompt leaves no trace.
click 180 460
type FRANK SINATRA
key Enter
snap m-person-miss.png
# A year that is missing, and an empty one, give the last page.
click 270 460
snap m-year-prompt.png
type 2001
key Enter
snap m-year-missing.png
click 450 460
click 270 460
key Enter
snap m-year-empty.png
click 270 460
type 1959
key Enter
snap m-year.png
# A title, and the same title with a small first letter.
click 450 460
click 360 460
snap m-song-prompt.png
type Mack the Knife
key Enter
snap m-song.png
click 450 460
snap m03.png
click 360 460
type mack the Knife
key Enter
snap m-song-miss.png
# A key off the strip is ignored; on Prev it acts as a click there.
move 320 300
key Space
snap m-key-off.png
move 100 460
key Space
snap m-key-on.png
click 540 460
snap menu-after-kudora.png

# MTV, the same way round.
click 390 465
snap v01.png
click 100 460
snap v11.png
click 450 460
snap v01-again.png
click 180 460
snap v-person-prompt.png
type don Henley
key Enter
snap v-person.png
click 360 460
snap v-video-prompt.png
type Money for Nothing
key Enter
snap v-video.png
click 360 460
type money for Nothing
key Enter
snap v-video-miss.png
click 270 460
type 1985
key Enter
snap v-year.png
click 270 460
type 1994
key Enter
snap v-year-last.png
move 450 300
key x
move 450 460
key x
snap v-key-on.png
click 540 460
snap menu-after-mtv.png

# Quit, and any key on the farewell screen.
click 530 465
key x
SCRIPT

cd "$game" || exit 1
OVATIUM_VIDEO=headless OVATIUM_AUDIO=none OVATIUM_SCRIPT="$work/browsers.script" \
  OVATIUM_SNAPSHOTS="$work/snaps" ./ovatium - >"$work/stdout" 2>"$work/stderr"
code=$?
failed=0
if [ "$code" -ne 0 ]; then
  echo "exit code $code, expected 0"
  cat "$work/stderr"
  exit 1
fi
if [ -s "$work/stdout" ]; then
  echo "unexpected console output:"
  cat "$work/stdout"
  failed=1
fi

cd "$work/snaps" || exit 1
# Pages are compared whole: a page drawn again must come back pixel for pixel.
whole() { pngtopnm "$1" 2>/dev/null; }
present() {
  for f in "$@"; do
    if [ ! -s "$f" ]; then
      echo "no snapshot $f"
      failed=1
      return 1
    fi
  done
}
same() {
  present "$1" "$2" || return
  if ! cmp -s <(whole "$1") <(whole "$2"); then
    echo "$1 and $2 differ: $3"
    failed=1
  fi
}
differ() {
  present "$1" "$2" || return
  if cmp -s <(whole "$1") <(whole "$2"); then
    echo "$1 and $2 are the same: $3"
    failed=1
  fi
}

differ m01.png menu.png "Kudora opens the music browser"
differ m37.png m01.png "Prev on page 1 changes the page"
same m01-again.png m01.png "Next on the last page wraps to page 1"
differ m02.png m01.png "Next goes on to page 2"
differ m-person-prompt.png m01.png "Person shows the prompt"
same m-person.png m02.png "frank Sinatra is found in 1959"
same m-person-miss.png m02.png "FRANK SINATRA is not found, the page stays"
same m-year-missing.png m37.png "a missing year gives the last page"
same m-year-empty.png m37.png "an empty year gives the last page"
same m-year.png m02.png "1959 is page 2"
same m-song.png m02.png "Mack the Knife is found in 1959"
same m-song-miss.png m03.png "mack the Knife is not found"
same m-key-off.png m03.png "a key off the strip is ignored"
same m-key-on.png m02.png "a key on Prev pages back"
same menu-after-kudora.png menu.png "Quit returns to the menu"
differ v01.png menu.png "MTV opens the video browser"
differ v01.png m01.png "the two browsers differ"
differ v11.png v01.png "Prev on page 1 changes the page"
same v01-again.png v01.png "Next on the last page wraps to page 1"
differ v-person.png v01.png "don Henley is found"
differ v-video.png v-person.png "Money for Nothing is on another page"
same v-video-miss.png v-video.png "money for Nothing is not found"
same v-year.png v-person.png "1985 is don Henley's year"
same v-year-last.png v11.png "the last year is the last page"
differ v-key-on.png v11.png "a key on Next pages on"
same v-key-on.png v01.png "Next from the last page is page 1"
same menu-after-mtv.png menu.png "Quit returns to the menu"

# With music: the Sound Blaster question answered yes; song 3 plays in both browsers,
# is kept going while they wait and stopped when they are left.
if [ -f "$game/sbfmdrv.com" ] && [ -f "$game/kudo3.cmf" ]; then
  cat >"$work/music.script" <<'SCRIPT'
key y
key o
click 250 465
wait 3000
click 450 460
wait 120000
click 450 460
click 540 460
click 390 465
wait 3000
click 540 460
click 530 465
key x
SCRIPT
  cd "$game" || exit 1
  OVATIUM_VIDEO=headless OVATIUM_AUDIO="wav:$work/music.wav" OVATIUM_SCRIPT="$work/music.script" \
    OVATIUM_SNAPSHOTS="$work/snaps" ./ovatium >"$work/music-stdout" 2>"$work/music-stderr"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "with music: exit code $code, expected 0"
    cat "$work/music-stdout" "$work/music-stderr"
    failed=1
  fi
  if [ -z "$(tail -c +45 "$work/music.wav" 2>/dev/null | tr -d '\0' | head -c 1)" ]; then
    echo "with music: nothing was heard"
    failed=1
  fi
fi

exit $failed
