// Times the main window on a card file of 32000 cards and sets each figure
// beside the bare keyed lookups the same work needs, measured in the same run.

#include "merkwerk/aufbau.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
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

// n keyed lookups of terms with a bare prepared statement.
double BareLookups(const QString& pfad, const std::vector<int>& schluessel, int laeufe) {
    // Opens its own read-only connection and prepares one statement, then binds each key in turn.
    // Each term is turned into a QString so the bare side pays the same UTF-8 decoding. The result
    // is the median over laeufe passes across all keys.
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Begriff FROM Merkwerk WHERE Laufnummer = ?", -1, &st, nullptr);
    const double ms = MedianMs(laeufe, [&] {
        for (int k : schluessel) {
            sqlite3_bind_int(st, 1, k);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const QString begriff =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                      sqlite3_column_bytes(st, 0));
                Q_UNUSED(begriff);
            }
            sqlite3_reset(st);
        }
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

// The three tree rows written with bare statements, as BaumSichern writes them.
double BareBaumSichern(const QString& pfad, const Baumtexte& texte, int laeufe) {
    // Opens its own read-write connection, next to the one the program holds, and writes the three
    // encoded texts under their row names.
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Baum SET Inhalt = ? WHERE Name = ?", -1, &st, nullptr);
    const double ms = MedianMs(laeufe, [&] {
        // BEGIN and COMMIT make the three updates a single commit per run.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const std::pair<const char*, const QByteArray*> zeilen[] = {
            {"Karte1", &texte.karte1}, {"Karte2", &texte.karte2}, {"Level", &texte.level}};
        for (const auto& [name, bytes] : zeilen) {
            // The tree texts are Latin-1 bytes; they are stored as UTF-8 text.
            const QByteArray utf8 = QString::fromLatin1(*bytes).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 ends with this loop pass.
            sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name, -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestDienste dienste;
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("merkwerk.mdb"));
    FixtureKarteiAnlegen(pfad, FixtureBaum(32000));

    Programm p;
    frmMessages meldungen;
    const std::unique_ptr<frmMain> fenster = HauptfensterAufbauen(p, meldungen);
    frmMain& haupt = *fenster;
    QElapsedTimer start;
    start.start();
    haupt.Starten(dir.path());
    // Taken before the resize and the event pass, so the first paint is not counted.
    const double startMs = start.nsecsElapsed() / 1e6;
    haupt.resize(1280, 1000);
    QApplication::processEvents();

    Baumkontext& k = haupt.baum();
    // A page of 40 rows, matching the 40 keys gathered below for the bare comparison.
    k.liste.seitengroesse = 40;
    AlleAesteOeffnen(k);
    const double fuellen = MedianMs(50, [&] { ListeFuellen(k, 16000, 0); });
    std::vector<int> seite;
    // The keys of tree entries 16000 to 16039, the rows ListeFuellen shows from entry 16000 with
    // all branches open.
    for (int i = 16000; i < 16040; ++i)
        seite.push_back(k.baum[i].Laufnummer);
    const double bare40 = BareLookups(pfad, seite, 50);

    // Between runs the second callable goes back to the first card, so each run jumps over the
    // whole tree.
    const double letzte = MedianMs(
        20, [&] { LetzteKarte(k); }, [&] { ErsteKarte(k); });
    // From the middle of the tree, so that a whole page follows.
    auto mitte = [&] {
        AlleAesteOeffnen(k);
        ListeFuellen(k, 16000, 0);
    };
    // Each run starts from the opened tree filled from its middle.
    const double alleOeffnen = MedianMs(
        20, [&] { AlleAesteOeffnen(k); }, mitte);
    const double schliessen = MedianMs(
        20, [&] { AlleAesteSchliessen(k); }, mitte);
    // Open all branches and start at the first card, so the 200 NaechsteKarte runs walk forward
    // through opened entries.
    AlleAesteOeffnen(k);
    ErsteKarte(k);
    const double naechste = MedianMs(200, [&] { NaechsteKarte(k); });
    const double seiteUnten = MedianMs(100, [&] {
        SeiteNachUnten(k);
        SeiteNachUnten(k);
    });
    // BaumSichern goes through the program's open connection; the bare write below uses the same
    // encoded texts through a connection of its own.
    const double sichern = MedianMs(5, [&] { BaumSichern(*p.kartei.db, k.baum); });
    const double bareSichern = BareBaumSichern(pfad, BaumKodieren(k.baum), 5);

    std::printf("Kartei mit %d Karten\n", k.baum.anzahl);
    std::printf("Start bis erste Karte:          %8.2f ms\n", startMs);
    std::printf(
        "ListeFuellen, 40 Zeilen:        %8.3f ms  (40 blanke Abfragen %.3f ms, Faktor %.2f)\n",
        fuellen, bare40, fuellen / bare40);
    // Each command fills a page: 40 lookups of terms plus the card it shows.
    std::printf("Letzte Karte:                   %8.3f ms  (1 Seite blank %.3f ms)\n", letzte,
                bare40);
    std::printf("Naechste Karte:                 %8.3f ms\n", naechste);
    std::printf("2 x Seite nach unten:           %8.3f ms  (2 Seiten blank %.3f ms)\n", seiteUnten,
                2 * bare40);
    std::printf("Alle Aeste oeffnen:             %8.3f ms  (1 Seite blank %.3f ms)\n", alleOeffnen,
                bare40);
    std::printf("Alle Aeste schliessen:          %8.3f ms  (1 Seite blank %.3f ms)\n", schliessen,
                bare40);
    // A factor above 1 is time spent in BaumSichern beyond the bare three-row update.
    std::printf("BaumSichern:                    %8.3f ms  (blank %.3f ms, Faktor %.2f)\n", sichern,
                bareSichern, sichern / bareSichern);
    haupt.hide();
    return 0;
}
