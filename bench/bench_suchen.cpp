// A search for a word in the definitions of 32,000 cards whose only match is
// the last card: the condition of the search dialog run through the search
// cursor (first find, then the find that reports no further card), beside
// the same pattern match as one bare SQLite query over the same file with
// the same registered LIKE. Each figure is the best of several runs.

#include "merkwerk/kartei.h"
#include "merkwerk/suchen/suchbedingung.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Karten = 32000;
constexpr int Laeufe = 7;

double Bestzeit(const std::function<void()>& arbeit) {
    double beste = 1e300;
    for (int i = 0; i < Laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        beste = std::min(beste, double(uhr.nsecsElapsed()) / 1e6);
    }
    return beste;
}

void KarteiBauen(Datenbank& db) {
    KarteiSchemaAnlegen(db);
    const QStringList woerter = {"Baum",   "Wurzel", "Stamm",  "Krone", "Blatt", "Rinde",
                                 "Knospe", "Zweig",  "Frucht", "Samen", "Wald",  "Lichtung",
                                 "Größe",  "Jahre",  "wächst", "über",  "unter", "neben"};
    QRandomGenerator zufall(42);
    db.TransaktionBeginnen();
    auto t = db.TabelleOeffnen(QStringLiteral("Merkwerk"));
    for (int i = 1; i <= Karten; ++i) {
        QString definition;
        while (definition.size() < 300)
            definition += woerter[zufall.bounded(woerter.size())] + u' ';
        if (i == Karten) definition += QStringLiteral("Quellwasserspeicher");
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Karte %1").arg(i));
        t->SetzeWert(QStringLiteral("Definition"), definition);
        t->SetzeWert(QStringLiteral("DatumErfasst"), QDate(2026, 1, 1));
        t->Update();
    }
    t.reset();
    db.TransaktionBestaetigen();
}

} // namespace

int main() {
    QTemporaryDir ordner;
    auto db =
        Datenbank::Erstellen(ordner.filePath(QStringLiteral("suchen.mdb")), KarteiGebietsschema);
    KarteiBauen(*db);

    const QString wort = QStringLiteral("QUELLWASSER");
    int gefunden = 0;
    const double suche = Bestzeit([&] {
        Suchbedingung b;
        SuchbedingungBilden(b, {QStringLiteral("Definition"), 1, FeldTyp::Memo},
                            Vergleich::TeilDesFeldes, wort, QDate::currentDate());
        auto s = db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        gefunden = 0;
        for (s->FindFirst(b.text, b.werte); !s->NoMatch(); s->FindNext(b.text, b.werte))
            gefunden = s->Wert(QStringLiteral("Laufnummer")).toInt();
    });

    int roh = 0;
    const double bare = Bestzeit([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db->Handle(), "SELECT rowid FROM Merkwerk WHERE Definition LIKE ?1", -1,
                           &st, nullptr);
        const QByteArray muster = (u'*' + wort + u'*').toUtf8();
        sqlite3_bind_text(st, 1, muster.constData(), int(muster.size()), SQLITE_TRANSIENT);
        roh = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            roh = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    });

    const double schnappschuss =
        Bestzeit([&] { db->SchnappschussOeffnen(QStringLiteral("Merkwerk")); });

    std::printf("%d cards, definitions of about 300 characters, only match: card %d (bare: %d)\n",
                Karten, gefunden, roh);
    std::printf("search run (snapshot, condition, finds)  %9.3f ms\n", suche);
    std::printf("  of which opening the snapshot           %9.3f ms\n", schnappschuss);
    std::printf("bare SQLite query, same LIKE              %9.3f ms\n", bare);
    std::printf("ratio search / bare                       %9.2f\n", suche / bare);
    return gefunden == Karten && roh == Karten ? 0 : 1;
}
