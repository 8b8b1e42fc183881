#!/usr/bin/env bash
# Sets up a real print queue for the end-to-end print test: CUPS with the
# cups-pdf queue "PDF" as the default printer. Installs only the packages
# that are missing, starts cupsd only when it is not running, adds the queue
# only when it is not there. Run as root (or with sudo at hand).
# The last line of its output names the folder into which cups-pdf writes
# the jobs of the calling user: "AUSGABE=<folder>".
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)

# poppler-utils brings pdftocairo, which the queue uses (below).
"$quelle/werkzeuge/pakete.sh" cups printer-driver-cups-pdf poppler-utils

laeuft() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! laeuft; then
    # Without systemd (containers, CI) nobody started the scheduler. It goes
    # into the background itself; its output must not hold the caller's pipes.
    "${als_root[@]}" mkdir -p /run/cups
    "${als_root[@]}" setsid /usr/sbin/cupsd </dev/null >/dev/null 2>&1
    for _ in $(seq 1 50); do
        laeuft && break
        sleep 0.2
    done
    if ! laeuft; then
        echo "cupsd startet nicht" >&2
        exit 1
    fi
fi

if ! lpstat -v PDF >/dev/null 2>&1; then
    ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1 || true)
    if [ -n "$ppd" ]; then
        "${als_root[@]}" lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd"
    else
        modell=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ {print $1; exit}')
        if [ -z "$modell" ]; then
            echo "Kein Treiber für cups-pdf gefunden" >&2
            exit 1
        fi
        "${als_root[@]}" lpadmin -p PDF -E -v cups-pdf:/ -m "$modell"
    fi
fi
# cups-pdf takes PostScript, so the queue turns the program's PDF into
# PostScript first. Rendered by cairo, the fonts keep their characters and
# the PDF at the end can be read back as text; the other renderers leave
# glyphs without characters.
"${als_root[@]}" lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
"${als_root[@]}" cupsenable PDF
"${als_root[@]}" cupsaccept PDF
"${als_root[@]}" lpadmin -d PDF
# A second queue on the same device, not the default: a test chooses it in
# the print dialog and sees the job there.
if ! lpstat -v Etiketten >/dev/null 2>&1; then
    "${als_root[@]}" lpadmin -p Etiketten -E -v cups-pdf:/ -P /etc/cups/ppd/PDF.ppd
fi
"${als_root[@]}" lpadmin -p Etiketten -o pdftops-renderer-default=pdftocairo
"${als_root[@]}" cupsenable Etiketten
"${als_root[@]}" cupsaccept Etiketten

# Where cups-pdf puts the jobs of this user: the "Out" line of its
# configuration, ${HOME}/PDF when there is none.
benutzer=$(id -un)
heim=$(getent passwd "$benutzer" | cut -d: -f6)
aus=$(awk '$1 == "Out" {sub(/^[ \t]*Out[ \t]+/, ""); print; exit}' /etc/cups/cups-pdf.conf 2>/dev/null || true)
[ -n "$aus" ] || aus='${HOME}/PDF'
aus=${aus//'${HOME}'/$heim}
aus=${aus//'${USER}'/$benutzer}
echo "AUSGABE=$aus"
