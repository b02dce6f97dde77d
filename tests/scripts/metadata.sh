#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The files that describe the game to the desktop, each judged by its own tool: the manual
# page renders without a warning and names every setting the host reads, the AppStream
# metadata validates, the desktop entry validates.
# Arguments: the game's folder (inside the build) and a scratch folder.
source "$(dirname "$0")/support/start.sh"
need() {
  command -v "$1" >/dev/null || { fail "$1 is not installed (scripts/setup-deps installs it)"; return 1; }
}

page=$build/dist/ovatium.6
if need man; then
  # As lintian renders a manual page: every groff and man warning on standard error.
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >"$work/page.txt" 2>"$work/page.err"
  rc=$?
  [ "$rc" = 0 ] || fail "man -l $page ended with $rc"
  [ ! -s "$work/page.err" ] || fail "the manual page has warnings: $(cat "$work/page.err")"
  [ -s "$work/page.txt" ] || fail "the manual page renders empty"
fi
# A setting the code names but the manual page does not is one a player cannot find (the
# page's settings come from the table; this catches one read outside it).
settings=$(grep -rhoE '"OVATIUM_[A-Z_]+' "$checkout/src" | tr -d '"' | sort -u)
[ -n "$settings" ] || fail "found no setting the host reads"
for name in $settings; do
  grep -q "$name" "$page" || fail "the manual page does not name $name"
done

metainfo=$(ls "$build"/dist/*.metainfo.xml 2>/dev/null | head -n 1)
if [ -z "$metainfo" ]; then
  fail "the build wrote no metadata"
elif need appstreamcli; then
  # The developer element is AppStream 1.0's; a validator older than that (Debian 12's
  # 0.16) knows only the developer_name it replaced, and says so as its one remark.
  if ! appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" 2>&1; then
    version=$(appstreamcli --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1)
    remarks=$(grep -E '^[EWIP]: ' "$work/appstream.log")
    case $version in
      0.*) [ "$(grep -c . <<<"$remarks")" = 1 ] && grep -q ': unknown-tag developer$' <<<"$remarks" ;;
      *) false ;;
    esac || fail "appstreamcli: $(cat "$work/appstream.log")"
  fi
  grep -q '<developer_name>' "$metainfo" && fail "the metadata names its developer the old way (developer_name)"
  for element in '<developer id=' '<update_contact>' '<display_length compare="ge">'; do
    grep -qF "$element" "$metainfo" || fail "the metadata has no $element"
  done
  grep -qF "<launchable type=\"desktop-id\">$(basename "$metainfo" .metainfo.xml).desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch the desktop entry named after its id"
fi

if need desktop-file-validate; then
  desktop-file-validate "$checkout/dist/ovatium.desktop" >"$work/desktop.log" 2>&1 \
    || fail "desktop-file-validate: $(cat "$work/desktop.log")"
  [ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"
fi

[ "$failures" = 0 ] && echo "metadata: all checks passed"
exit $((failures > 0))
