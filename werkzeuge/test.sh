#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them
# headless through CTest: offscreen, and the tests of focus, activation,
# message boxes and keys also on an X server (each on an Xvfb of its own,
# tests/mit_xvfb.sh). Exits non-zero when a test fails.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
"$quelle/werkzeuge/pakete.sh" $(cat "$quelle/werkzeuge/grundpakete.txt") $(cat "$quelle/werkzeuge/testpakete.txt")
# The sources keep the house format (.clang-format); a deviation fails here.
"$quelle/werkzeuge/format_pruefen.sh"
cmake -S "$quelle" -B "$quelle/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERKWERK_TESTS=ON >/dev/null
cmake --build "$quelle/build-test" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$quelle/build-test" --output-on-failure --timeout 600 "$@"
