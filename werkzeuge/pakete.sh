#!/usr/bin/env bash
# Installs the Debian packages that are missing; installs nothing that is there.
# Usage: pakete.sh paket...
set -euo pipefail
fehlt=()
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        fehlt+=("$p")
    fi
done
[ ${#fehlt[@]} -eq 0 ] && exit 0
als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
echo "Installiere: ${fehlt[*]}"
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
