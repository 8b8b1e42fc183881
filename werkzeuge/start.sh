#!/usr/bin/env bash
# Installs what is missing, builds merkwerk in Release mode and starts it in
# its own program folder (~/Merkwerk by default, or the folder given).
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
"$quelle/werkzeuge/pakete.sh" $(cat "$quelle/werkzeuge/grundpakete.txt")
cmake -S "$quelle" -B "$quelle/build-release" -DCMAKE_BUILD_TYPE=Release -DMERKWERK_TESTS=OFF >/dev/null
cmake --build "$quelle/build-release" --parallel "$(nproc)" --target merkwerk
ordner=${1:-$HOME/Merkwerk}
mkdir -p "$ordner"
cd "$ordner"
exec "$quelle/build-release/merkwerk/merkwerk"
