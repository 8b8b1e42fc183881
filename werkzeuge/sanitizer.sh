#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer (with its leak check)
# and UndefinedBehaviorSanitizer in a folder of its own (build-sanitizer)
# and runs the test suite there. Any finding ends the test that made it, so
# the run fails. Arguments go to ctest (for example -R tst_datenbank).
# Too slow for the default test command (.ci/run): a full build of its own
# and tests several times slower; run it by hand, at low priority on a
# shared machine:  nice -n 19 werkzeuge/sanitizer.sh
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
"$quelle/werkzeuge/pakete.sh" $(cat "$quelle/werkzeuge/grundpakete.txt") \
    $(cat "$quelle/werkzeuge/testpakete.txt") clang libclang-rt-14-dev
ordner="$quelle/build-sanitizer"
# -O1 keeps the build and the run short; line tables are enough for the
# reports' stack traces.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
zwischenspeicher=()
if command -v ccache >/dev/null; then
    zwischenspeicher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$quelle" -B "$ordner" -DCMAKE_BUILD_TYPE=None \
    -DMERKWERK_TESTS=ON -DCMAKE_CXX_FLAGS="$flags" "${zwischenspeicher[@]}" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$ordner" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$quelle/werkzeuge/lsan.supp:print_suppressions=0"
ctest --test-dir "$ordner" --output-on-failure --timeout 900 "$@"
