/*
 * Maintains the card program's report list. ReportsLaden lists the *.rpt files of the program
 * folder by name and writes the default reports first when there are none. It then reads at most
 * kMaxReports files and keeps those ReportDateiLesen marks valid. Default files are built from the
 * tables below: each gets the head line prepended, CR LF line ends, and code page 1252 encoding.
 */
#include "reports.h"

#include "drucken/fehlerorte.h"
#include "drucken/report.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "plattform/codepage1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// The default reports, line for line after the head line "Merkwerk".
const char* const kRueckseite[] = {
    "Rückseite",
    "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;1;1;;",
    "0;0;4909;3020;0;0;0;0;0;110;10;0;0;0;0;0;0;Arial;DefinitionRTF;",
    "0;0;4909;3020;0;0;0;3;0;0;0;0;0;0;0;0;0;Arial;*G*;",
};
const char* const kVorderseite[] = {
    "Vorderseite",
    "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;",
    "0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;",
    "0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;",
    "0;2041;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Quelle;",
    "0;2268;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Siehe;",
    "0;2494;4909;227;0;0;0;2;0;120;10;0;0;0;0;0;0;Arial;(DatumErfasst) *40*(Laufnummer)*41*;",
};
const char* const kInhaltsverzeichnis[] = {
    "Inhaltsverzeichnis",
    "11905;16838;1134;1134;1134;1247;0;0;72;1;0;0;0;0;0;0;;",
    "0;0;9637;180;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*TITEL*;",
    "5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;Seite: *P* von *S* - Datum: *D*;",
};

// Every line, the last included, ends with CR LF. The literals are read as UTF-8, so "ü" in
// "Rückseite" becomes a single code-page-1252 byte.
template <size_t N> QByteArray Dateiinhalt(const char* const (&zeilen)[N]) {
    QString text = QStringLiteral("Merkwerk\r\n");
    for (const char* z : zeilen)
        text += QString::fromUtf8(z) + QStringLiteral("\r\n");
    return cp1252::Kodieren(text);
}

QStringList Reportdateien(const QString& ordner) {
    // Sorted by name, so that the list has the same order on every start.
    return QDir(ordner).entryList({QStringLiteral("*.rpt")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

} // namespace

// rep0 gets the back side, rep1 the front side and rep2 the table of contents.
void StandardReportsSchreiben(const QString& programmordner) {
    const QByteArray inhalte[3] = {Dateiinhalt(kRueckseite), Dateiinhalt(kVorderseite),
                                   Dateiinhalt(kInhaltsverzeichnis)};
    for (int i = 0; i < 3; ++i) {
        // The room check runs before each file, so files already written remain when room runs out
        // partway.
        if (!PlatzPruefen(programmordner, 32000, true)) return;
        const QString pfad = QDir(programmordner).filePath(QStringLiteral("rep%1.rpt").arg(i));
        // QSaveFile puts the new file in place of an old one of that name
        // only once it is complete.
        Schritt(Fehlerort(Druckprogramm::Merkwerk, Prozedur::StandardReportsSchreiben), [&] {
            QSaveFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly)) {
                throw Fehler{Laufzeitfehler::Pfadzugriff,
                             QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad};
            }
            // A short write or a failed commit throws; an uncommitted QSaveFile leaves any older
            // file of that name untouched.
            if (datei.write(inhalte[i]) != inhalte[i].size() || !datei.commit()) {
                throw Fehler{Laufzeitfehler::EinAusgabe,
                             QStringLiteral("Fehler beim Schreiben der Datei: ") + pfad};
            }
        });
    }
}

void ReportsLaden(Reportliste& liste, const QString& programmordner) {
    // The old list is cleared even when nothing can be read afterwards.
    liste.reports.clear();
    QStringList dateien = Reportdateien(programmordner);
    if (dateien.isEmpty()) {
        StandardReportsSchreiben(programmordner);
        QCoreApplication::processEvents();
        // If writing failed, this listing is empty again and the report list stays empty.
        dateien = Reportdateien(programmordner);
    }
    const QDir ordner(programmordner);
    // The limit counts files, not valid reports, so an invalid file still uses one of the
    // kMaxReports places.
    for (qsizetype i = 0; i < dateien.size() && i < kMaxReports; ++i) {
        const ReportDatei datei =
            ReportDateiLesen(ordner.filePath(dateien[i]), Druckprogramm::Merkwerk);
        if (datei.gueltig) liste.reports.push_back({datei.name, datei.text});
    }
}
