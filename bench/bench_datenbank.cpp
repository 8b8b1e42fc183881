// Card file engine against bare prepared SQLite statements on a card file
// of 32,000 cards: opening, RecordCount, Seek by key plus one field, and a
// pattern search over all definitions. Each figure is the best of several
// runs; the ratio is adapter time / bare time.

#include "benchkartei.h"
#include "plattform/datenbank.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Cards built into the file, and the range of keys 1..Karten that are looked up.
constexpr int Karten = 32000;

// The ratio is adapter time over bare time; above 1 means the adapter is slower.
void Zeile(const char* was, double adapter, double roh) {
    std::printf("%-38s adapter %9.3f ms   bare %9.3f ms   ratio %5.2f\n", was, adapter, roh,
                adapter / roh);
}

} // namespace

// An optional argument names a new file to build and keep.
int main(int argc, char** argv) {
    // Used only when no argument is given; a named file is kept after the run.
    QTemporaryDir ordner;
    const QString pfad =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : ordner.filePath(QStringLiteral("bench.mdb"));
    // sqlite3_open_v2 takes the file name as UTF-8.
    const QByteArray pfad8 = pfad.toUtf8();
    QElapsedTimer bau;
    bau.start();
    BenchKarteiBauen(pfad, Karten);
    std::printf("card file of %d cards built in %.0f ms\n\n", Karten, double(bau.elapsed()));

    // Keys 1..Karten in random order, so Seek does not follow the order in which cards are stored.
    // Both sides walk the same order.
    std::vector<int> schluessel(Karten);
    for (int i = 0; i < Karten; ++i)
        schluessel[i] = i + 1;
    std::shuffle(schluessel.begin(), schluessel.end(), *QRandomGenerator::global());

    // Opening.
    const double oeffnen = Bestzeit(20, [&] { Datenbank::Oeffnen(pfad); });
    // Two bare baselines: one with a quick check, and one below that only forces the schema to be
    // read. sqlite3_open_v2 alone does not read the file.
    const double rohOeffnen = Bestzeit(20, [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(pfad8.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA quick_check(1)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    const double rohNurOeffnen = Bestzeit(20, [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(pfad8.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    Zeile("open (bare: open + quick_check)", oeffnen, rohOeffnen);
    Zeile("open (bare: open + schema only)", oeffnen, rohNurOeffnen);

    // From here on, one adapter connection and one bare connection stay open on the same file.
    auto db = Datenbank::Oeffnen(pfad);
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    t->IndexSetzen(QStringLiteral("Laufnummer"));
    sqlite3* roh = nullptr;
    sqlite3_open_v2(pfad8.constData(), &roh, SQLITE_OPEN_READWRITE, nullptr);

    // RecordCount, 100 times.
    long summe = 0;
    // Results are added to summe, which is printed at the end, so every count is used.
    const double zaehlen = Bestzeit(5, [&] {
        for (int i = 0; i < 100; ++i)
            summe += t->RecordCount();
    });
    sqlite3_stmt* zaehler = nullptr;
    // Prepared once, outside the timing, so the bare side times only step, read and reset.
    sqlite3_prepare_v2(roh, "SELECT count(*) FROM Merkwerk", -1, &zaehler, nullptr);
    const double rohZaehlen = Bestzeit(5, [&] {
        for (int i = 0; i < 100; ++i) {
            sqlite3_step(zaehler);
            summe += sqlite3_column_int(zaehler, 0);
            // The reset lets the same statement run again on the next pass.
            sqlite3_reset(zaehler);
        }
    });
    Zeile("RecordCount x 100", zaehlen, rohZaehlen);

    // Seek by key and read one field, 32,000 times.
    qsizetype laenge = 0;
    const double suchen = Bestzeit(7, [&] {
        for (int k : schluessel) {
            t->Seek(k);
            laenge += t->Wert(QStringLiteral("Begriff")).toString().size();
        }
    });
    sqlite3_stmt* lesen = nullptr;
    // ?1 is bound to each key in turn; the text is converted to QString, as the adapter's Wert
    // does.
    sqlite3_prepare_v2(roh, "SELECT Begriff FROM Merkwerk WHERE Laufnummer = ?1", -1, &lesen,
                       nullptr);
    const double rohSuchen = Bestzeit(7, [&] {
        for (int k : schluessel) {
            sqlite3_bind_int(lesen, 1, k);
            if (sqlite3_step(lesen) == SQLITE_ROW)
                laenge +=
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lesen, 0)),
                                      sqlite3_column_bytes(lesen, 0))
                        .size();
            // The reset runs even when the key is missing, so the next bind and step start fresh.
            sqlite3_reset(lesen);
        }
    });
    Zeile("Seek + Begriff x 32000", suchen, rohSuchen);

    // The same inside one transaction: without SQLite's locking and
    // change check per statement, the adapter's own cost shows.
    db->TransaktionBeginnen();
    const double suchenT = Bestzeit(7, [&] {
        for (int k : schluessel) {
            t->Seek(k);
            laenge += t->Wert(QStringLiteral("Begriff")).toString().size();
        }
    });
    // Only reads happened, so discarding the transaction loses nothing.
    db->TransaktionVerwerfen();
    // The bare side gets its own transaction on its own connection, ended by COMMIT after the
    // timing.
    sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
    const double rohSuchenT = Bestzeit(7, [&] {
        for (int k : schluessel) {
            sqlite3_bind_int(lesen, 1, k);
            if (sqlite3_step(lesen) == SQLITE_ROW)
                laenge +=
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lesen, 0)),
                                      sqlite3_column_bytes(lesen, 0))
                        .size();
            sqlite3_reset(lesen);
        }
    });
    sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
    Zeile("Seek + Begriff x 32000, one transaction", suchenT, rohSuchenT);

    // A search that matches nothing walks all definitions.
    auto s = db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
    const double finden =
        Bestzeit(5, [&] { s->FindFirst(QStringLiteral("[Definition] LIKE ?"), {"*zzz*"}); });
    sqlite3_stmt* like = nullptr;
    sqlite3_prepare_v2(roh, "SELECT rowid FROM Merkwerk WHERE Definition LIKE '%zzz%' LIMIT 1", -1,
                       &like, nullptr);
    const double rohFinden = Bestzeit(5, [&] {
        sqlite3_step(like);
        sqlite3_reset(like);
    });
    Zeile("FindFirst *zzz* over 32000 (bare: LIKE)", finden, rohFinden);

    // Statements are finalized before sqlite3_close, which returns SQLITE_BUSY while any remain.
    sqlite3_finalize(zaehler);
    sqlite3_finalize(lesen);
    sqlite3_finalize(like);
    sqlite3_close(roh);
    // The sums are printed so that every timed read feeds into the output.
    std::printf("\n(checksums %ld %lld)\n", summe, static_cast<long long>(laenge));
    return 0;
}
