#pragma once

// A card file of six cards with test statistics of every kind, and a tree
// that holds them in reverse key order plus an entry whose card is missing.
// "Today" is 15.03.26.

#include "merkwerk/baum/baum.h"
#include "plattform/datenbank.h"
#include "testsupport/kartenfixture.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

inline const QDate kHeute(2026, 3, 15);

struct Statistikkarte {
    QVariant stufe, anzahl, falsche, quote, aktiv, testDatum, erfasst;
};

// Key i + 1 for row i.
inline const std::vector<Statistikkarte>& Statistikkarten() {
    static const std::vector<Statistikkarte> karten = {
        // 1: never tested, every field empty
        {{}, {}, {}, {}, {}, {}, {}},
        // 2: half wrong, tested yesterday
        {1, 4, 2, 50.0, true, QDate(2026, 3, 14), QDate(2026, 1, 1)},
        // 3: always wrong, ten days ago
        {3, 2, 2, 0.0, false, QDate(2026, 3, 5), QDate(2026, 1, 31)},
        // 4: always right, long ago
        {5, 5, 0, 100.0, {}, QDate(2025, 12, 1), QDate(2026, 2, 1)},
        // 5: two of three wrong, ten days ago with a time of day
        {2, 3, 2, 33.3, true, QDateTime(QDate(2026, 3, 5), QTime(10, 30)),
         QDateTime(QDate(2026, 1, 31), QTime(18, 0))},
        // 6: level 0, tested today, counters and rate empty
        {0, {}, {}, {}, false, kHeute, QDate(2026, 2, 2)},
    };
    return karten;
}

inline std::unique_ptr<Datenbank> StatistikkarteiAnlegen(const QString& pfad) {
    std::vector<FixtureKarte> karten;
    for (size_t i = 0; i < Statistikkarten().size(); ++i)
        karten.push_back({QStringLiteral("Karte %1").arg(i + 1)});
    FixtureKarteiAnlegen(pfad, karten);
    auto db = Datenbank::Oeffnen(pfad);
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    t->IndexSetzen(QStringLiteral("Laufnummer"));
    db->TransaktionBeginnen();
    for (size_t i = 0; i < Statistikkarten().size(); ++i) {
        const Statistikkarte& k = Statistikkarten()[i];
        t->Seek(int(i + 1));
        t->Edit();
        t->SetzeWert(QStringLiteral("Teststufe"), k.stufe);
        t->SetzeWert(QStringLiteral("TestAnzahl"), k.anzahl);
        t->SetzeWert(QStringLiteral("TestFalsche"), k.falsche);
        t->SetzeWert(QStringLiteral("TestQuote"), k.quote);
        t->SetzeWert(QStringLiteral("TestAktiv"), k.aktiv);
        t->SetzeWert(QStringLiteral("TestDatum"), k.testDatum);
        t->SetzeWert(QStringLiteral("DatumErfasst"), k.erfasst);
        t->Update();
    }
    db->TransaktionBestaetigen();
    return db;
}

// Entries 1 to 6 hold keys 6 to 1; entry 7 holds key 99, which has no card.
inline BaumZustand StatistikBaum() {
    BaumZustand b;
    const int schluessel[] = {6, 5, 4, 3, 2, 1, 99};
    for (int k : schluessel) {
        const int i = ++b.anzahl;
        b[i].Laufnummer = qint16(k);
        b[i].Ebene = i == 1 ? 1 : 2;
        b[i].Sichtbar = true;
    }
    return b;
}
