/*
 * Builds card files for tests. FixtureKarteiAnlegen creates the database and its schema, adds all
 * cards in one transaction, and collects a tree entry per card under the key the engine assigned.
 * The tree is saved only after the commit. FixtureBaum produces a three-level card list.
 * IndexVerbiegen rewrites the stored definition of one index directly in SQLite's schema table.
 */
#include "kartenfixture.h"

#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/kartei.h"

#include <QDate>

#include <sqlite3.h>

void FixtureKarteiAnlegen(const QString& pfad, const std::vector<FixtureKarte>& karten) {
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    KarteiSchemaAnlegen(*db);
    db->TransaktionBeginnen();
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    Baumtexte texte;
    for (const FixtureKarte& k : karten) {
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), k.begriff);
        // An empty definition leaves the field unset instead of writing an empty value.
        if (!k.definition.isEmpty()) t->SetzeWert(QStringLiteral("Definition"), k.definition);
        t->SetzeWert(QStringLiteral("DatumErfasst"), QDate(2026, 12, 1));
        t->Update();
        // The tree entry uses the key the engine just gave the card, so tree order follows the
        // order of the vector.
        BaumtexteAnfuegen(texte, qint32(t->LetzterNeuerSchluessel()), k.ebene);
    }
    t.reset();
    db->TransaktionBestaetigen();
    BaumSichern(*db, texte, false);
    db->Schliessen();
}

std::vector<FixtureKarte> FixtureBaum(int n) {
    std::vector<FixtureKarte> karten;
    karten.reserve(n);
    int kapitel = 0;
    int abschnitt = 0;
    int karte = 0;
    for (int i = 0; i < n; ++i) {
        // Every 40th card opens a chapter, every 8th a section.
        if (i % 40 == 0) {
            ++kapitel;
            abschnitt = 0;
            karten.push_back({QStringLiteral("Kapitel %1").arg(kapitel), 1});
        } else if (i % 8 == 1) {
            ++abschnitt;
            karte = 0;
            karten.push_back({QStringLiteral("Abschnitt %1.%2").arg(kapitel).arg(abschnitt), 2});
        } else {
            ++karte;
            karten.push_back(
                {QStringLiteral("Karte %1.%2.%3").arg(kapitel).arg(abschnitt).arg(karte), 3,
                 QStringLiteral("Definition der Karte %1").arg(i + 1)});
        }
    }
    return karten;
}

void IndexVerbiegen(const QString& pfad) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // writable_schema lets the UPDATE change the saved CREATE INDEX text of mw_Merkwerk_Quelle
    // from column Quelle to Begriff.
    const int rc = sqlite3_exec(db,
                                "PRAGMA writable_schema = ON;"
                                "UPDATE sqlite_schema SET sql = replace(sql, '(\"Quelle\")', "
                                "'(\"Begriff\")') WHERE name = 'mw_Merkwerk_Quelle';",
                                nullptr, nullptr, nullptr);
    const int geaendert = sqlite3_changes(db);
    sqlite3_close(db);
    // Exactly one changed schema row is demanded, so an index of another name or shape makes the
    // call throw.
    if (rc != SQLITE_OK || geaendert != 1) throw Fehler{rc, QStringLiteral("index not redefined")};
}
