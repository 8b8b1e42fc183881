#!/usr/bin/env bash
# Fails when a tracked C++ source deviates from .clang-format and names the
# places; `clang-format -i <file>` puts a file right.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
cd "$quelle"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t dateien < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
clang-format --dry-run --Werror "${dateien[@]}"
