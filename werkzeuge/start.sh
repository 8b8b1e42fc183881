#!/usr/bin/env bash
# Installs what is missing, builds a program in Release mode and starts it in
# its program folder (~/Merkwerk by default, or the folder given).
# Usage: start.sh [merkwerk|mw2rep] [ordner]   (merkwerk when no program is named)
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
programm=merkwerk
case "${1:-}" in
    merkwerk|mw2rep) programm=$1; shift ;;
esac
"$quelle/werkzeuge/pakete.sh" $(cat "$quelle/werkzeuge/grundpakete.txt")
cmake -S "$quelle" -B "$quelle/build-release" -DCMAKE_BUILD_TYPE=Release -DMERKWERK_TESTS=OFF >/dev/null
cmake --build "$quelle/build-release" --parallel "$(nproc)" --target "$programm"
ordner=${1:-$HOME/Merkwerk}
mkdir -p "$ordner"
cd "$ordner"
exec "$quelle/build-release/$programm/$programm"
