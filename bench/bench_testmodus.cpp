// The filters and the weighted draw of test mode on 32,000 cards. The
// filters run as the test applies them (one query through the engine, the
// walk over the range, the status text) beside the same statement as one
// bare SQLite query over the same file; the weighted draw is timed alone and
// together with the update of the rated card's weight that precedes it
// after each rating. Each figure is the best of several runs.

#include "merkwerk/kartei.h"
#include "merkwerk/testmodus/testauswahl.h"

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
constexpr int Laeufe = 9;
const QDate kHeute(2026, 3, 15);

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

// Cards with a definition of about 300 characters and statistics of every
// kind: a fifth never tested, the rest tested within the last 90 days.
void KarteiBauen(Datenbank& db, BaumZustand& baum) {
    KarteiSchemaAnlegen(db);
    QRandomGenerator zufall(42);
    db.TransaktionBeginnen();
    auto t = db.TabelleOeffnen(QStringLiteral("Merkwerk"));
    const QString definition = QStringLiteral("Wurzel Stamm Krone Blatt Rinde ").repeated(10);
    for (int i = 1; i <= Karten; ++i) {
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Karte %1").arg(i));
        t->SetzeWert(QStringLiteral("Definition"), definition);
        t->SetzeWert(QStringLiteral("DatumErfasst"), kHeute.addDays(-zufall.bounded(700)));
        t->SetzeWert(QStringLiteral("Teststufe"), zufall.bounded(6));
        t->SetzeWert(QStringLiteral("TestAktiv"), zufall.bounded(2) == 1);
        if (zufall.bounded(5) != 0) {
            const int anzahl = 1 + zufall.bounded(20);
            const int falsche = zufall.bounded(anzahl + 1);
            t->SetzeWert(QStringLiteral("TestAnzahl"), anzahl);
            t->SetzeWert(QStringLiteral("TestRichtige"), anzahl - falsche);
            t->SetzeWert(QStringLiteral("TestFalsche"), falsche);
            t->SetzeWert(QStringLiteral("TestQuote"),
                         std::floor(1000.0 * (anzahl - falsche) / anzahl + 0.5) / 10);
            t->SetzeWert(QStringLiteral("TestDatum"), kHeute.addDays(-zufall.bounded(90)));
        }
        t->Update();
        baum[i].Laufnummer = qint16(i);
        baum[i].Ebene = qint16(i % 40 == 1 ? 1 : 2);
    }
    baum.anzahl = Karten;
    t.reset();
    db.TransaktionBestaetigen();
}

// The condition as one bare statement: the values bound as the engine
// stores them (dates as ISO text). Gives the rows, -1 when it does not
// compile.
int BareZeilen(sqlite3* db, const QByteArray& sql, const QVariantList& werte) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
    for (int i = 0; i < werte.size(); ++i) {
        const QVariant& v = werte[i];
        if (v.typeId() == QMetaType::QDate) {
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, i + 1, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int(st, i + 1, v.toInt());
        }
    }
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        n += sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main() {
    QTemporaryDir ordner;
    auto db =
        Datenbank::Erstellen(ordner.filePath(QStringLiteral("test.mdb")), KarteiGebietsschema);
    BaumZustand baum;
    KarteiBauen(*db, baum);
    const Testbereich alle{1, Karten};

    Testfilter f;
    f.datum.art = Datumsart::NichtGetestetSeitTagen;
    f.datum.tage = 7;
    f.quoteAktiv = true;
    f.quoteUnter = 50;
    f.stufeAktiv = true;
    f.stufeVon = 0;
    f.stufeBis = 3;
    const Filterbedingung bedingung = FilterBedingung(f, kHeute);

    Testauswahl a;
    QString text;
    const double filter = Bestzeit([&] {
        a = AuswahlBestimmen(*db, baum, alle, f, false, kHeute);
        text = AuswahlText(a);
    });
    // The statement the engine runs: the range's key bounds and the filters.
    Filterbedingung mitGrenzen;
    BedingungAnfuegen(mitGrenzen, QStringLiteral("[Laufnummer] BETWEEN ? AND ?"), {1, Karten});
    BedingungAnfuegen(mitGrenzen, u'(' + bedingung.text + u')', bedingung.werte);
    int roh = 0;
    const double bare = Bestzeit([&] {
        roh = BareZeilen(db->Handle(),
                         "SELECT Laufnummer FROM Merkwerk WHERE (" + mitGrenzen.text.toUtf8() +
                             ") ORDER BY rowid",
                         mitGrenzen.werte);
    });
    // Without the key bounds SQLite walks an index of one filter field and
    // fetches each row by key.
    int rohOhne = 0;
    const double bareOhne = Bestzeit([&] {
        rohOhne = BareZeilen(db->Handle(),
                             "SELECT Laufnummer FROM Merkwerk WHERE " + bedingung.text.toUtf8(),
                             bedingung.werte);
    });

    // Test start with the draw that prefers weak cards: every weight read.
    Testauswahl gewichtet;
    const double start =
        Bestzeit([&] { gewichtet = AuswahlBestimmen(*db, baum, alle, {}, true, kHeute); });
    // After a rating: the rated card's weight anew, then the next draw.
    Zufallsgenerator z(1);
    constexpr int Ziehungen = 1000;
    long summe = 0;
    const double ziehen = Bestzeit([&] {
        for (int i = 0; i < Ziehungen; ++i)
            summe += KandidatZiehen(z, gewichtet, true);
    });
    int bewertet = 1;
    const double nachBewertung = Bestzeit([&] {
        for (int i = 0; i < Ziehungen; ++i) {
            KandidatAktualisieren(*db, baum, gewichtet, bewertet, {}, true, kHeute);
            bewertet = KandidatZiehen(z, gewichtet, true);
        }
    });

    std::printf("%d cards; filters leave %zu (bare: %d, %d): %s\n", Karten, a.kandidaten.size(),
                roh, rohOhne, qPrintable(text));
    std::printf("filters through the engine, range walk, text   %9.3f ms\n", filter);
    std::printf("bare SQLite, the same statement                %9.3f ms\n", bare);
    std::printf("ratio filters / bare                           %9.2f\n", filter / bare);
    std::printf("bare SQLite, filters alone (index walk)        %9.3f ms\n", bareOhne);
    std::printf("test start, all %zu weights read            %9.3f ms\n",
                gewichtet.kandidaten.size(), start);
    std::printf("one weighted draw                              %9.4f ms\n", ziehen / Ziehungen);
    std::printf("after a rating: its weight anew plus one draw  %9.4f ms\n",
                nachBewertung / Ziehungen);
    return int(a.kandidaten.size()) == roh && roh == rohOhne && summe > 0 ? 0 : 1;
}
