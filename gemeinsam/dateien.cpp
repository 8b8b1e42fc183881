/*
 * Small path and file helpers that work on trimmed text, plus a free-space check through
 * FreieBytes.
 */
#include "dateien.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"
#include "plattform/speicherplatz.h"

#include <QFileInfo>

bool TestDatei(const QString& pfad, int attribute) {
    const QString p = pfad.trimmed();
    if (p.isEmpty() || p.contains(QChar(0))) return false;
    const QFileInfo info(p);
    if (!info.exists()) return false;
    // An existing folder passes only when DateiOrdner is in attribute; any other existing entry
    // passes.
    if (info.isDir()) return (attribute & DateiOrdner) != 0;
    return true;
}

QString OrdnerNormalisieren(const QString& ordner) {
    QString o = ordner.trimmed();
    if (o == QLatin1String("/")) return o;
    // Example: "a" becomes empty, "/tmp" becomes "/tmp/".
    if (o.size() < 2) return {};
    if (!o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    return o;
}

std::pair<QString, QString> PfadZerlegen(const QString& pfad) {
    const QString p = pfad.trimmed();
    const qsizetype trenner = p.lastIndexOf(QLatin1Char('/'));
    // Without "/" the whole text is the name, and the folder is empty.
    if (trenner < 0) return {QString(), p};
    return {p.left(trenner + 1), p.mid(trenner + 1)};
}

bool PlatzPruefen(const QString& pfad, qint64 minimum, bool meldung) {
    const qint64 frei = FreieBytes(pfad);
    // A negative FreieBytes result counts as enough space.
    if (frei < 0 || frei >= minimum) return true;
    if (meldung) dienste().dialoge->Meldung(QStringLiteral("Nicht genügend Speicher vorhanden!"));
    return false;
}
