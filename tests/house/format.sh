#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every C++ file of the checkout is as clang-format (with .clang-format) would write it.
# Prints the files that are not, and how to mend them.
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null | grep -v node_modules || true)
if [ ${#files[@]} -eq 0 ]; then
  # Not a git checkout (an unpacked source tree): every C++ file below the source folders.
  mapfile -t files < <(find src tests tools bench fuzz soak -name node_modules -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print)
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "mend with: clang-format -i ${bad[*]}"
  exit 1
fi
echo "${#files[@]} files formatted"
