#!/usr/bin/env bash
# Runs a test program on a real X server (QT_QPA_PLATFORM=xcb): focus and
# activation then change as on a desktop, which the offscreen platform does
# not do. Each run gets an Xvfb of its own, so that tests running side by
# side cannot take the activation from one another. Without Xvfb the display
# that is set is used.
#   mit_xvfb.sh programm [argumente...]
set -uo pipefail
export QT_QPA_PLATFORM=xcb

if ! command -v Xvfb >/dev/null 2>&1; then
    if [ -z "${DISPLAY:-}" ]; then
        echo "Weder Xvfb noch eine Anzeige (DISPLAY) vorhanden" >&2
        exit 1
    fi
    exec "$@"
fi

ordner=$(mktemp -d)
mkfifo "$ordner/nummer"
# -displayfd: the server takes the first free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ordner/nummer" 2>"$ordner/log" &
server=$!
aufraeumen() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$ordner"
}
trap aufraeumen EXIT
nummer=
read -r -t 20 nummer <"$ordner/nummer"
if [ -z "$nummer" ]; then
    echo "Xvfb startet nicht:" >&2
    cat "$ordner/log" >&2
    exit 1
fi
export DISPLAY=":$nummer"
"$@"
