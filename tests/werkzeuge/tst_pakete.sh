#!/usr/bin/env bash
# pakete.sh against a stand-in dpkg-query and apt-get: which packages count
# as there, and that apt-get waits for the lock of another package manager.
set -uo pipefail
skript="$1/werkzeuge/pakete.sh"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# dpkg-query answers from a table "name status"; apt-get writes its
# arguments into a file.
cat >"$ordner/dpkg-query" <<'ENDE'
#!/usr/bin/env bash
name="${@: -1}"
zeile=$(grep "^$name " "$STATUSTABELLE") || exit 1
printf '%s' "${zeile#* }"
ENDE
cat >"$ordner/apt-get" <<'ENDE'
#!/usr/bin/env bash
echo "$*" >>"$APTAUFRUFE"
ENDE
cat >"$ordner/sudo" <<'ENDE'
#!/usr/bin/env bash
"$@"
ENDE
chmod +x "$ordner"/*
export STATUSTABELLE="$ordner/status" APTAUFRUFE="$ordner/aufrufe"
cat >"$STATUSTABELLE" <<'ENDE'
fertig install ok installed
trigger install ok triggers-pending
wartend install ok triggers-awaited
halb install ok half-configured
entfernt deinstall ok config-files
ENDE

fehler=0
pruefen() { # erwartete Pakete in apt-get install, Pakete...
    local erwartet="$1"
    shift
    rm -f "$APTAUFRUFE"
    PATH="$ordner:$PATH" bash "$skript" "$@" >/dev/null || { echo "FEHLER: pakete.sh $*"; fehler=1; }
    local installiert=""
    [ -f "$APTAUFRUFE" ] && installiert=$(grep -o 'install .*' "$APTAUFRUFE" | sed 's/.*--no-install-recommends //')
    if [ "$installiert" != "$erwartet" ]; then
        echo "FEHLER: pakete.sh $* installiert '$installiert', erwartet '$erwartet'"
        fehler=1
    fi
}
pruefen "" fertig trigger wartend
pruefen "halb entfernt neu" fertig halb entfernt neu trigger

# Every call of apt-get waits for the lock.
rm -f "$APTAUFRUFE"
PATH="$ordner:$PATH" bash "$skript" neu >/dev/null
if [ "$(grep -c 'DPkg::Lock::Timeout=' "$APTAUFRUFE")" != 2 ]; then
    echo "FEHLER: apt-get wartet nicht auf die Sperre:"
    cat "$APTAUFRUFE"
    fehler=1
fi
exit $fehler
