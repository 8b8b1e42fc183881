#!/usr/bin/env bash
# Installs the Debian packages that are missing; installs nothing that is there.
# Usage: pakete.sh paket...
set -euo pipefail

# A package is there when dpkg has unpacked and configured it; waiting
# triggers (another installation runs them later) do not make it missing.
vorhanden() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
    case "$status" in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited" | \
        "hold ok installed" | "hold ok triggers-pending" | "hold ok triggers-awaited")
        return 0 ;;
    esac
    return 1
}

fehlt=()
for p in "$@"; do
    vorhanden "$p" || fehlt+=("$p")
done
[ ${#fehlt[@]} -eq 0 ] && exit 0
als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
echo "Installiere: ${fehlt[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another package manager may hold the lock for a while: wait for it.
warten=(-o DPkg::Lock::Timeout=600)
"${als_root[@]}" apt-get "${warten[@]}" update -qq
"${als_root[@]}" apt-get "${warten[@]}" install -y -qq --no-install-recommends "${fehlt[@]}"
