// Times the start of the main window on card files whose first card carries
// a huge term or definition, beside the start on the same file with a small
// first card, and going to the next card and back beside the bare read of
// the big field.
// Arguments: the sizes in characters (default 2 MB and 40 MB).

#include "merkwerk/aufbau.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/karteneditor.h"
#include "merkwerk/programm.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/messung.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// MitLeerzeichen puts a space at every eighth character; OhneLeerzeichen leaves one unbroken run
// of letters.
enum class Form { OhneLeerzeichen, MitLeerzeichen };

// Cycles the letters a to z by index, so i = 26 gives 'a' again; with MitLeerzeichen each index
// with i % 8 == 7 becomes a space instead, e.g. i = 7 gives ' ' where 'h' would be.
QString Riesentext(qsizetype zeichen, Form form) {
    QString s(zeichen, Qt::Uninitialized);
    for (qsizetype i = 0; i < zeichen; ++i)
        s[i] = form == Form::MitLeerzeichen && i % 8 == 7 ? u' ' : QChar(u'a' + char16_t(i % 26));
    return s;
}

// Overwrites one field of the card with Laufnummer 1. The field name goes into the SQL text
// because column names cannot be bound; a failed step only prints the SQLite message and the run
// goes on.
void Setzen(const QString& pfad, const char* feld, const QString& wert) {
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    const QByteArray sql = QByteArray("UPDATE Merkwerk SET ") + feld + " = ? WHERE Laufnummer = 1";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray utf8 = wert.toUtf8();
    // SQLITE_STATIC works here because utf8 lives until after the step and finalize.
    sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) std::printf("UPDATE: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Runs per median, for both the bare read and going to the next card and back.
constexpr int kLaeufe = 5;

// The bare read of the field that makes the card big.
double BlankLesen(const QString& pfad, const char* feld) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QByteArray("SELECT ") + feld + " FROM Merkwerk WHERE Laufnummer = 1";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    qsizetype laenge = 0;
    // Each run steps the same prepared statement again; the reset lets the next run read the row
    // from the start.
    const double ms = MedianMs(kLaeufe, [&] {
        if (sqlite3_step(st) == SQLITE_ROW)
            laenge = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0))
                         .size();
        sqlite3_reset(st);
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Returns -1 when no row came back or the field is empty, which marks the bare figure as
    // unusable.
    return laenge > 0 ? ms : -1;
}

struct Zeiten {
    double start = 0;
    double wieder = 0; // to the next card and back
};

// Builds a fresh main window for each card file and times Starten through show and one event pass,
// so the first card's display is part of the start time.
Zeiten Messen(const QString& ordner) {
    Programm p;
    frmMessages meldungen;
    const std::unique_ptr<frmMain> fenster = HauptfensterAufbauen(p, meldungen);
    frmMain& haupt = *fenster;
    haupt.resize(1280, 1000);
    QElapsedTimer t;
    t.start();
    haupt.Starten(ordner);
    haupt.show();
    QApplication::processEvents();
    Zeiten z;
    z.start = t.nsecsElapsed() / 1e6;
    // Each run goes forward and back again, so the big first card is loaded and shown anew every
    // time; the event passes let the display work happen inside the run.
    z.wieder = MedianMs(kLaeufe, [&] {
        NaechsteKarte(haupt.baum());
        QApplication::processEvents();
        VorigeKarte(haupt.baum());
        QApplication::processEvents();
    });
    haupt.hide();
    return z;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestDienste dienste;
    std::vector<qsizetype> groessen;
    // Arguments that are not numbers give a size of 0.
    for (int i = 1; i < argc; ++i)
        groessen.push_back(QByteArray(argv[i]).toLongLong());
    // The defaults are 2097152 and 41943040 characters.
    if (groessen.empty()) groessen = {2 * 1024 * 1024, 40 * 1024 * 1024};

    QTemporaryDir klein;
    FixtureKarteiAnlegen(klein.filePath(QStringLiteral("merkwerk.mdb")), FixtureBaum(200));
    // Baseline start with an ordinary 200-card file, used as the divisor for every case below.
    const Zeiten normal = Messen(klein.path());
    std::printf("Start mit kleiner erster Karte:   %9.1f ms\n", normal.start);

    struct Fall {
        const char* name;
        const char* feld;
        Form form;
    };
    const Fall faelle[] = {{"Definition ohne Leerzeichen", "Definition", Form::OhneLeerzeichen},
                           {"Definition mit Leerzeichen", "Definition", Form::MitLeerzeichen},
                           {"Begriff ohne Leerzeichen", "Begriff", Form::OhneLeerzeichen}};
    for (qsizetype zeichen : groessen) {
        for (const Fall& f : faelle) {
            // A fresh folder and fixture for each case, so no earlier giant field stays in the
            // file.
            QTemporaryDir dir;
            const QString pfad = dir.filePath(QStringLiteral("merkwerk.mdb"));
            FixtureKarteiAnlegen(pfad, FixtureBaum(200));
            Setzen(pfad, f.feld, Riesentext(zeichen, f.form));
            const double blank = BlankLesen(pfad, f.feld);
            const Zeiten z = Messen(dir.path());
            std::printf("%s, %lld Zeichen:\n", f.name, static_cast<long long>(zeichen));
            std::printf("  Start bis zur ersten Karte:     %9.1f ms  (Faktor %.1f zum Start mit "
                        "kleiner Karte)\n",
                        z.start, z.start / normal.start);
            std::printf("  Naechste Karte und zurueck:     %9.1f ms  (Feld blank lesen %.1f ms, "
                        "Faktor %.1f)\n",
                        z.wieder, blank, z.wieder / blank);
        }
    }
    return 0;
}
