#pragma once

// A card file of the program's schema for the benchmarks, with cards of
// realistic size (definitions of 50 to 600 characters, formatting strings),
// and the best time of several runs.

#include "merkwerk/kartei.h"
#include "plattform/datenbank.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>

inline void BenchKarteiBauen(const QString& pfad, int karten) {
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    db->TransaktionBeginnen();
    KarteiSchemaAnlegen(*db);

    QRandomGenerator zufall(1);
    auto k = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    const QString text = QStringLiteral("Eine Definition mit Umlauten (äöü) und etwas Länge. ");
    for (int i = 1; i <= karten; ++i) {
        k->AddNew();
        k->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Begriff %1").arg(i));
        k->SetzeWert(QStringLiteral("Definition"), text.repeated(1 + zufall.bounded(12)));
        k->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("Quelle %1").arg(i % 97));
        k->SetzeWert(QStringLiteral("DatumErfasst"), QStringLiteral("01.02.98"));
        k->SetzeWert(QStringLiteral("Teststufe"), i % 5);
        k->SetzeWert(QStringLiteral("TestAnzahl"), i % 11);
        k->SetzeWert(QStringLiteral("TestQuote"), 66.6);
        k->SetzeWert(QStringLiteral("TestAktiv"), i % 2 == 0);
        k->SetzeWert(QStringLiteral("Markiert"), false);
        k->SetzeBytes(QStringLiteral("BegriffRTF"), QByteArray(40, '\x01'));
        k->SetzeBytes(QStringLiteral("DefinitionRTF"), QByteArray(200, '\x02'));
        k->Update();
    }
    db->TransaktionBestaetigen();
}

// Milliseconds of the fastest of `laeufe` runs; `vorher` (not timed) runs
// before each.
inline double Bestzeit(int laeufe, const std::function<void()>& arbeit,
                       const std::function<void()>& vorher = {}) {
    double beste = 1e300;
    for (int i = 0; i < laeufe; ++i) {
        if (vorher) vorher();
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        beste = std::min(beste, double(uhr.nsecsElapsed()) / 1e6);
    }
    return beste;
}
