# SPDX-License-Identifier: GPL-2.0-or-later
# The opening every whole-program check shares, sourced first with the check's two
# arguments, the game's folder (inside a build) and a scratch folder: game and work, both
# absolute, work made afresh and empty; build, the build that holds the game's folder;
# checkout, the top of the checkout; unset variables are errors; and the helpers of
# ending.sh (fail, the waits, the recording's header).
set -u
game=$(cd "$1" && pwd) || exit 1
build=$(dirname "$game")
checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
rm -rf "$2"
mkdir -p "$2"
work=$(cd "$2" && pwd) || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/ending.sh"
