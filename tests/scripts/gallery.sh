#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The gallery's scripts still reach every screen: scripts/make-screenshots runs to its
# end, and each picture shows its screen, told by a few spots of flat colour that only
# that screen has there. The pictures the metadata and the README show are among them.
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"

"$checkout/scripts/make-screenshots" "$game" "$work" >/dev/null || exit 1

# The standard palette's colours as a snapshot holds them.
declare -A rgb=([black]="0 0 0" [white]="255 255 255" [grey]="170 170 170" [lightred]="255 85 85"
  [lightblue]="85 85 255" [lightcyan]="85 255 255" [magenta]="255 85 255")
colour_at() { pngtopnm "$1" 2>/dev/null | pnmcut -left "$2" -top "$3" -width 1 -height 1 2>/dev/null \
  | pnmtoplainpnm 2>/dev/null | tail -n 1 | xargs; }

# screen, then spots: x y colour.
while read -r screen spots; do
  [ -n "$screen" ] || continue
  file=$work/$screen.png
  if [ ! -s "$file" ]; then
    fail "no picture of $screen"
    continue
  fi
  set -- $spots
  while [ $# -ge 3 ]; do
    got=$(colour_at "$file" "$1" "$2")
    [ "$got" = "${rgb[$3]}" ] || fail "$screen: ($1, $2) is $got, not $3: the script missed the screen"
    shift 3
  done
done <<'SPOTS'
title              160 400 white      480 400 white
menu               60 458 grey        480 458 lightred
kudora             520 450 lightred   0 240 magenta     35 150 black
mtv                520 450 lightred   35 150 white      140 150 lightblue
board              135 340 grey       435 340 lightred  135 165 lightred  560 250 magenta
question-choice    135 345 grey       560 250 white     160 400 black
question-truefalse 135 345 white      210 345 grey      560 250 white
verdict            160 400 white      480 400 white     560 250 white
setup              440 240 lightcyan  112 190 lightred  120 380 grey
chooser            113 360 grey       300 300 black     440 240 black
help               530 160 white      112 150 grey      530 250 white
keyboard           135 65 magenta     145 440 white     600 300 black
SPOTS

# Two screens that look the same mean the script stood still.
pictures=("$work"/*.png)
for ((i = 0; i < ${#pictures[@]}; i++)); do
  for ((j = i + 1; j < ${#pictures[@]}; j++)); do
    cmp -s "${pictures[i]}" "${pictures[j]}" && fail "${pictures[i]##*/} and ${pictures[j]##*/} are the same"
  done
done

# Every picture the metadata lists and the README shows comes from the gallery.
metainfo=$(ls "$build"/dist/*.metainfo.xml 2>/dev/null | head -n 1)
named=$( (grep -o 'screens/[a-z-]*\.png</image>' "$metainfo"; grep -o 'docs/screens/[a-z-]*\.png' "$checkout/README.md") \
  | sed -E 's#.*screens/([a-z-]*\.png).*#\1#' | sort -u)
[ -n "$named" ] || fail "neither the metadata nor the README shows a picture of the gallery"
for name in $named; do
  [ -s "$work/$name" ] || fail "$name is shown but the gallery does not make it"
done

[ "$failures" = 0 ] && echo "gallery: all checks passed"
exit $((failures > 0))
