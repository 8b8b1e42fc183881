/*
 * Turns report definitions into text and files and back. ReportLesen parses a page line and object
 * lines of ";"-ended numbers, and ReportText writes the same form back. Report files add a
 * "Merkwerk" line and a name line and are stored as Windows-1252. Reading runs through Schritt
 * under the program's error location, ReportDateiZerlegen checks the lines, and
 * ReportDateiSchreiben saves through QSaveFile. ZahlLesen and RundenGerade round halves to even,
 * and ZellenBerechnen sums page settings in 64 bits before clamping to int.
 */
#include "report.h"

#include "drucken/fehlerorte.h"
#include "drucken/hilfen.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/zahlleser.h"
#include "plattform/codepage1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kKennung = QStringLiteral("Merkwerk");
const QString kZeilenende = QStringLiteral("\r\n");

// The fields of a line: each part before a ";" counts, at most `hoechstens`;
// what follows the last ";" is no field.
std::vector<QStringView> Felder(QStringView zeile, int hoechstens) {
    std::vector<QStringView> felder;
    qsizetype anfang = 0;
    // Example: "1;2;x" with hoechstens 5 gives "1" and "2"; "x" has no closing ";" and is dropped.
    while (static_cast<int>(felder.size()) < hoechstens) {
        const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'), anfang);
        if (semikolon < 0) break;
        felder.push_back(zeile.mid(anfang, semikolon - anfang));
        anfang = semikolon + 1;
    }
    return felder;
}

QString Zahlen(const int* werte, int anzahl) {
    QString zeile;
    for (int i = 0; i < anzahl; ++i) {
        zeile += QString::number(werte[i]);
        zeile += QLatin1Char(';');
    }
    return zeile;
}

// Splits at CR LF, a lone CR or a lone LF.
QStringList Zeilen(const QString& text) {
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        zeilen << text.mid(anfang, i - anfang);
        // CR LF counts as one break, not two, so no empty line appears between them.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        anfang = i + 1;
    }
    // Text after the last break becomes a last line, but a final break adds no empty line.
    if (anfang < text.size()) zeilen << text.mid(anfang);
    return zeilen;
}

} // namespace

qint64 RundenGerade(qint64 zaehler, qint64 nenner) {
    qint64 q = Abrunden(zaehler, nenner);
    const qint64 rest = zaehler - q * nenner;
    // Examples: 250/100 gives q 2, rest 50, a half with even q, so 2; 350/100 gives 4; -250/100
    // floors to -3, rest 50, odd, so -2.
    if (2 * rest > nenner || (2 * rest == nenner && (q & 1) != 0)) ++q;
    return q;
}

int ZahlLesen(QStringView text) {
    const Zahlfund f = ZahlFinden(text);
    if (!f.gefunden) return 0;
    // Rounded on the digits themselves, so that 2.5000000000000000001 is
    // above the half that a double would make of it.
    constexpr qint64 kGrenze = qint64(1) << 40;
    qint64 ganz = 0;
    for (const QChar c : f.ganz) {
        // Once ganz reaches 2^40, further digits are skipped; the value is already beyond the
        // 32-bit range, so Klemmen still yields the limit.
        if (ganz < kGrenze) ganz = ganz * 10 + (c.unicode() - u'0');
    }
    // -1 below a half, 0 exactly a half, 1 above.
    int bruch = -1;
    if (!f.bruch.isEmpty()) {
        const int erste = f.bruch[0].unicode() - u'0';
        // Examples: "2.5" gives 2, "3.5" gives 4, "2.51" gives 3 and "2.49" gives 2; the sign is
        // applied afterwards, so "-2.5" gives -2.
        bruch = erste > 5 ? 1 : (erste < 5 ? -1 : 0);
        for (const QChar c : f.bruch.sliced(1)) {
            if (bruch == 0 && c != u'0') bruch = 1;
        }
    }
    if (bruch == 1 || (bruch == 0 && (ganz & 1) != 0)) ++ganz;
    return Klemmen(f.negativ ? -ganz : ganz);
}

QString ZeileAbtrennen(QString& text) {
    // Only CR LF ends a line here; a lone CR or LF stays inside it. Without CR LF, the whole rest
    // is the line and the text becomes empty.
    const qsizetype ende = text.indexOf(kZeilenende);
    if (ende < 0) {
        QString zeile = text;
        text.clear();
        return zeile;
    }
    QString zeile = text.left(ende);
    text.remove(0, ende + 2);
    return zeile;
}

ReportLesung ReportLesen(QString text) {
    ReportLesung r;
    bool ersteZeile = true;
    while (!text.isEmpty()) {
        const QString zeile = ZeileAbtrennen(text);
        // An empty line ends the reading, so lines after it are ignored.
        if (zeile.isEmpty()) break;
        if (ersteZeile) {
            ersteZeile = false;
            r.seitenzeile = true;
            const auto felder = Felder(zeile, Seite::Anzahl);
            // Page fields the line lacks keep -1 from the Reportdefinition constructor.
            for (size_t i = 0; i < felder.size(); ++i)
                r.definition.seite[i] = ZahlLesen(felder[i]);
            continue;
        }
        // At most kMaxObjekte (50) objects are taken; later lines are ignored.
        if (r.definition.objekte.size() >= size_t(kMaxObjekte)) break;
        Reportobjekt o;
        // Fields 0 to Obj::Anzahl-1 are numbers, the next is the font and the one after is the
        // content; missing numbers stay -1.
        const auto felder = Felder(zeile, Obj::Anzahl + 2);
        for (size_t i = 0; i < felder.size(); ++i) {
            if (i < size_t(Obj::Anzahl))
                o.wert[i] = ZahlLesen(felder[i]);
            else if (i == size_t(Obj::Anzahl))
                o.schrift = BlankEntfernen(felder[i]);
            else
                o.inhalt = BlankEntfernen(felder[i]);
        }
        r.definition.objekte.push_back(o);
        r.objektzeile = true;
    }
    // -1 when the text had no object line.
    r.letztesObjekt = r.definition.LetztesObjekt();
    return r;
}

QString ReportText(const Reportdefinition& definition) {
    // Zahlen already ends with ";", so the page line ends in ";;". Felder, limited to
    // Seite::Anzahl, reads it back without the empty field.
    QString text = Zahlen(definition.seite.data(), Seite::Anzahl) + QLatin1Char(';');
    for (const Reportobjekt& o : definition.objekte) {
        text += kZeilenende;
        text += Zahlen(o.wert.data(), Obj::Anzahl);
        text += BlankEntfernen(o.schrift) + QLatin1Char(';');
        text += BlankEntfernen(o.inhalt) + QLatin1Char(';');
    }
    return text;
}

QString NeuerReportText() {
    // One page line and one text object line, in the form ReportLesen reads.
    return QStringLiteral("11906;16838;1134;1134;1134;1134;0;0;1;1;0;0;0;0;0;0;\r\n"
                          "0;0;1440;360;0;0;0;1;0;120;12;0;0;0;0;0;0;Arial;Neues Objekt;");
}

Zellenmasse ZellenBerechnen(const Seiteneinstellung& s) {
    Zellenmasse z;
    const qint64 zeilen = s[Seite::Zeilen];
    const qint64 spalten = s[Seite::Spalten];
    // A count below one leaves no cells rather than dividing by it.
    if (spalten >= 1) {
        // Example: width 11906 with left and right margins of 1134 and 2 columns gives
        // (11906-2268)/2 = 4819. A negative rest is floored.
        z.breite = Klemmen(Abrunden(
            qint64(s[Seite::Breite]) - s[Seite::RandLinks] - s[Seite::RandRechts], spalten));
    }
    if (zeilen >= 1) {
        z.hoehe = Klemmen(
            Abrunden(qint64(s[Seite::Hoehe]) - s[Seite::RandOben] - s[Seite::RandUnten], zeilen));
    }
    // With no columns, breite stays 0, so innenBreite is minus the inner margins.
    z.innenBreite = Klemmen(qint64(z.breite) - s[Seite::InnenLinks] - s[Seite::InnenRechts]);
    z.innenHoehe = Klemmen(qint64(z.hoehe) - s[Seite::InnenOben] - s[Seite::InnenUnten]);
    z.jeSeite = (zeilen >= 1 && spalten >= 1) ? Klemmen(zeilen * spalten) : 0;
    return z;
}

ReportDatei ReportDateiZerlegen(const QByteArray& inhalt, Druckprogramm programm) {
    ReportDatei datei;
    const QStringList zeilen = Zeilen(cp1252::Dekodieren(inhalt));
    // Anything but an exact first line "Merkwerk" gives an invalid, empty result.
    if (zeilen.isEmpty() || zeilen[0] != kKennung) return datei;
    if (zeilen.size() >= 2) datei.name = zeilen[1];
    for (qsizetype i = 2; i < zeilen.size(); ++i)
        datei.text += zeilen[i] + kZeilenende;
    // Merkwerk needs the marker, name and page line. The designer also needs one object line, so a
    // three-line file is valid only for Merkwerk.
    const int noetig = programm == Druckprogramm::Merkwerk ? 3 : 4;
    datei.gueltig = zeilen.size() >= noetig;
    return datei;
}

ReportDatei ReportDateiLesen(const QString& pfad, Druckprogramm programm) {
    const QFileInfo info(pfad);
    // A missing path or a folder gives an invalid result without calling the error handler.
    if (!info.exists() || info.isDir()) return {};
    QByteArray inhalt;
    const bool gelesen = Schritt(Fehlerort(programm, Prozedur::ReportDateiLesen), [&] {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            throw Fehler{Laufzeitfehler::Pfadzugriff,
                         QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad};
        }
        inhalt = datei.readAll();
        if (datei.error() != QFileDevice::NoError) {
            throw Fehler{Laufzeitfehler::EinAusgabe,
                         QStringLiteral("Fehler beim Lesen der Datei: ") + pfad};
        }
    });
    if (!gelesen) return {};
    return ReportDateiZerlegen(inhalt, programm);
}

bool ReportDateiSchreiben(const Reportdefinition& definition, const QString& ordner,
                          const QString& dateiname, Druckprogramm programm) {
    // An empty folder or file name writes nothing and gives false.
    if (ordner.isEmpty() || dateiname.isEmpty()) return false;
    const QString pfad = DateiImOrdner(ordner, dateiname);
    const QByteArray bytes = cp1252::Kodieren(kKennung + kZeilenende + definition.name +
                                              kZeilenende + ReportText(definition) + kZeilenende);
    // QSaveFile replaces the old file only once the new one is complete.
    return Schritt(Fehlerort(programm, Prozedur::ReportDateiSchreiben), [&] {
        QSaveFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly)) {
            throw Fehler{Laufzeitfehler::Pfadzugriff,
                         QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad};
        }
        // A short write or a failed commit throws, and the old file stays as it was.
        if (datei.write(bytes) != bytes.size() || !datei.commit()) {
            throw Fehler{Laufzeitfehler::EinAusgabe,
                         QStringLiteral("Fehler beim Schreiben der Datei: ") + pfad};
        }
    });
}
