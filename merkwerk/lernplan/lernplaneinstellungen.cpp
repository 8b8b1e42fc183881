/*
 * Reads and writes the review-schedule settings as short Name=Wert lines. Reading checks each
 * value against its allowed range, and writing replaces the whole file through a save file.
 */
#include "lernplaneinstellungen.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {
// More is no settings file of ours.
constexpr qint64 GroessteDatei = 4096;
} // namespace

Lernplaneinstellungen EinstellungenAusText(const QByteArray& text) {
    Lernplaneinstellungen e;
    for (const QByteArray& roh : text.split('\n')) {
        // trimmed also strips the \r that EinstellungenAlsText writes before each \n.
        const QByteArray zeile = roh.trimmed();
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich < 0) continue;
        const QByteArray name = zeile.left(gleich).trimmed();
        bool ok = false;
        const int wert = zeile.mid(gleich + 1).trimmed().toInt(&ok);
        if (!ok) continue;
        // A value is kept only if it is allowed for its name; a name given twice keeps its last
        // valid value.
        if (name == "Lernplan" && (wert == 0 || wert == 1))
            e.an = wert == 1;
        else if (name == "Behalten" && wert >= BehaltenMinimum && wert <= BehaltenMaximum)
            e.behalten = wert;
        else if (name == "Noten" && (wert == 2 || wert == 4))
            e.vierNoten = wert == 4;
    }
    return e;
}

QByteArray EinstellungenAlsText(const Lernplaneinstellungen& e) {
    return "Lernplan=" + QByteArray::number(e.an ? 1 : 0) +
           "\r\nBehalten=" + QByteArray::number(e.behalten) +
           "\r\nNoten=" + QByteArray::number(e.vierNoten ? 4 : 2) + "\r\n";
}

Lernplaneinstellungen EinstellungenLesen(const QString& pfad) {
    // Only a small regular file: a pipe of that name would hold up the start.
    const QFileInfo info(pfad);
    // A missing path, a directory, or a file of more than 4096 bytes gives the defaults; read caps
    // the size again in case the file grew after the check.
    if (!info.isFile() || info.size() > GroessteDatei) return {};
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return EinstellungenAusText(datei.read(GroessteDatei));
}

bool EinstellungenSchreiben(const QString& pfad, const Lernplaneinstellungen& e) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = EinstellungenAlsText(e);
    if (datei.write(text) != text.size()) {
        // A short write discards the temporary file, so the existing settings file stays as it
        // was.
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}
