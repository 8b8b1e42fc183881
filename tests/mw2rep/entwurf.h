#pragma once

// A designer with a report in memory, as the tests build it.

#include "mw2rep/ansicht.h"
#include "mw2rep/designer.h"

#include <QStringList>

// Prepared as after "&Neu": the new report, one cell on an A4 sheet.
inline void NeuerEntwurf(Designer& d) {
    d.gespeicherterText.clear();
    AnsichtVorbereiten(d);
}

// Prepared from a page line and object lines (CR LF joined).
inline void Entwurf(Designer& d, const QString& seite, const QStringList& objekte) {
    d.gespeicherterText = seite + QStringLiteral("\r\n") + objekte.join(QStringLiteral("\r\n"));
    AnsichtVorbereiten(d);
}

// An object line: left, top, width, height, placement and kind; the rest
// as the designer's defaults.
inline QString Objektzeile(int links, int oben, int breite, int hoehe, int platz = 0, int art = 1,
                           const QString& inhalt = QStringLiteral("Text")) {
    return QStringLiteral("%1;%2;%3;%4;%5;0;0;%6;0;120;10;0;0;0;0;0;0;Arial;%7;")
        .arg(links)
        .arg(oben)
        .arg(breite)
        .arg(hoehe)
        .arg(platz)
        .arg(art)
        .arg(inhalt);
}
