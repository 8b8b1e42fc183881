#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them
# headless through CTest. Exits non-zero when a test fails.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
"$quelle/werkzeuge/pakete.sh" $(cat "$quelle/werkzeuge/grundpakete.txt") $(cat "$quelle/werkzeuge/testpakete.txt")
cmake -S "$quelle" -B "$quelle/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERKWERK_TESTS=ON >/dev/null
cmake --build "$quelle/build-test" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$quelle/build-test" --output-on-failure --timeout 600 "$@"
