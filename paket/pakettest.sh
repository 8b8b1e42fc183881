#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch
# root and checks it as a user would meet it: the menu entries are valid,
# they start installed programs with their icons, and merkwerk started in an
# empty home sets up ~/Merkwerk with its card file and report files.
# Usage: pakettest.sh <build folder>
set -euo pipefail
bau=$(cd "$1" && pwd)
kratz=$(mktemp -d)
pid=
aufraeumen() {
    # The program takes SIGTERM as the end of the session and would
    # linger over it; the test's program has nothing to keep.
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$kratz"
}
trap aufraeumen EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

cpack --config "$bau/CPackConfig.cmake" -G DEB -B "$kratz/paket" >"$kratz/cpack.log" 2>&1 ||
    { cat "$kratz/cpack.log"; fehler "cpack scheitert"; }
deb=$(ls "$kratz"/paket/merkwerk_*.deb)
echo "Paket: $(basename "$deb")"
abh=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libsqlite3-0 qt6-translations-l10n; do
    grep -q "$p" <<<"$abh" || fehler "Abhängigkeit $p fehlt: $abh"
done

wurzel=$kratz/wurzel
dpkg -x "$deb" "$wurzel"
[ -x "$wurzel/usr/bin/dbkompakt" ] || fehler "/usr/bin/dbkompakt fehlt"
for p in merkwerk mw2rep; do
    [ -x "$wurzel/usr/bin/$p" ] || fehler "/usr/bin/$p fehlt"
    eintrag=$wurzel/usr/share/applications/$p.desktop
    desktop-file-validate "$eintrag" || fehler "$p.desktop ist ungültig"
    grep -qx "Exec=$p" "$eintrag" || fehler "$p.desktop startet nicht $p"
    grep -qx "Icon=$p" "$eintrag" || fehler "$p.desktop nennt nicht sein Symbol"
    grep -qx "Categories=Education;Office;" "$eintrag" || fehler "$p.desktop: Kategorien"
    [ -s "$wurzel/usr/share/icons/hicolor/scalable/apps/$p.svg" ] || fehler "Symbol $p.svg fehlt"
done

# Started from the menu: an empty home, the working folder somewhere else.
heim=$kratz/heim
start=$kratz/start
mkdir -p "$heim" "$start"
cd "$start"
HOME=$heim QT_QPA_PLATFORM=offscreen "$wurzel/usr/bin/merkwerk" >"$kratz/lauf.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
    [ -s "$heim/Merkwerk/merkwerk.mdb" ] && ls "$heim"/Merkwerk/*.rpt >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$heim/Merkwerk/merkwerk.mdb" ] || { cat "$kratz/lauf.log"; fehler "~/Merkwerk/merkwerk.mdb fehlt"; }
ls "$heim"/Merkwerk/*.rpt >/dev/null 2>&1 || fehler "keine Reportdateien in ~/Merkwerk"
[ -z "$(ls -A "$start")" ] || fehler "der Startordner wurde beschrieben: $(ls -A "$start")"
echo "OK: $(ls "$heim/Merkwerk" | tr '\n' ' ')"
