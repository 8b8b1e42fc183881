#!/usr/bin/env bash
# Sets up a real word processor for the test that opens the RTF export:
# LibreOffice Writer without its desktop parts, installed only when no
# LibreOffice is there. Run as root (or with sudo at hand).
# The last line of its output names the program: "SOFFICE=<path>".
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)

if ! command -v soffice >/dev/null 2>&1; then
    "$quelle/werkzeuge/pakete.sh" libreoffice-writer-nogui
fi
programm=$(command -v soffice) || {
    echo "soffice fehlt nach der Installation" >&2
    exit 1
}
echo "SOFFICE=$programm"
