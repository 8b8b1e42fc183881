// The filters of test mode through the engine, and the draw among the cards
// they leave.

#include "merkwerk/testmodus/testauswahl.h"
#include "merkwerk/testmodus/teststatistik.h"
#include "statistikkartei.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <map>

// This registers Testfilter with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Testfilter)

namespace {

// Each helper sets one filter part and leaves the others at Testfilter's defaults, so a row tests
// that part alone unless it is combined explicitly.
Testfilter Datum(Datumsart art, QDate datum = {}, int tage = 0, QDate von = {}, QDate bis = {}) {
    Testfilter f;
    f.datum = {art, datum, tage, von, bis};
    return f;
}
Testfilter Stufe(int von, int bis) {
    Testfilter f;
    f.stufeAktiv = true;
    f.stufeVon = von;
    f.stufeBis = bis;
    return f;
}
Testfilter Quote(double unter) {
    Testfilter f;
    f.quoteAktiv = true;
    f.quoteUnter = unter;
    return f;
}
Testfilter NurAktive() {
    Testfilter f;
    f.nurTestAktiv = true;
    return f;
}

} // namespace

// m_db is built once in initTestCase and shared by all rows. Only nachBewertung writes, and it
// does so on a copy of the file.
class TestTestauswahl : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Datenbank> m_db;
    // Entries 1 to 6 hold keys 6 to 1, and entry 7 holds key 99, which has no card.
    BaumZustand m_baum = StatistikBaum();

    // The keys of the candidates in entry order, e.g. "5 3".
    QString Schluessel(const Testauswahl& a) {
        QStringList s;
        // Entry numbers are mapped back to card keys through m_baum, so "5 3" means entries 2 and
        // 4.
        for (const Kandidat& k : a.kandidaten)
            s << QString::number(m_baum[k.eintrag].Laufnummer);
        return s.join(QLatin1Char(' '));
    }

  private Q_SLOTS:
    void initTestCase() { m_db = StatistikkarteiAnlegen(m_dir.filePath(QStringLiteral("t.mdb"))); }

    void filter_data() {
        QTest::addColumn<Testfilter>("filter");
        QTest::addColumn<QString>("schluessel");
        using D = Datumsart;
        // Even without a filter, entry 7 never becomes a candidate because key 99 has no card.
        QTest::newRow("ohne Filter") << Testfilter{} << "6 5 4 3 2 1";
        QTest::newRow("nie getestet") << Datum(D::NieGetestet) << "1";
        // Tested on the day itself (also with a time) is not "before".
        QTest::newRow("nicht seit 05.03.") << Datum(D::NichtGetestetSeit, {2026, 3, 5}) << "4 1";
        QTest::newRow("nicht seit 06.03.")
            << Datum(D::NichtGetestetSeit, {2026, 3, 6}) << "5 4 3 1";
        // Exactly ten days back, cards 3 and 5 are not "more than 10". With 9 they pass, and with
        // 0 only card 6, tested today, is left out.
        QTest::newRow("mehr als 10 Tage") << Datum(D::NichtGetestetSeitTagen, {}, 10) << "4 1";
        QTest::newRow("mehr als 9 Tage") << Datum(D::NichtGetestetSeitTagen, {}, 9) << "5 4 3 1";
        QTest::newRow("mehr als 0 Tage") << Datum(D::NichtGetestetSeitTagen, {}, 0) << "5 4 3 2 1";
        // Both ends belong to the span, also a day with a time.
        QTest::newRow("erfasst 31.01.-01.02.")
            << Datum(D::ErfasstZwischen, {}, 0, {2026, 1, 31}, {2026, 2, 1}) << "5 4 3";
        QTest::newRow("erfasst an einem Tag")
            << Datum(D::ErfasstZwischen, {}, 0, {2026, 1, 1}, {2026, 1, 1}) << "2";
        // Card 1 has no DatumErfasst and is excluded even from a span covering two centuries.
        QTest::newRow("erfasst ohne Datum nie")
            << Datum(D::ErfasstZwischen, {}, 0, {1900, 1, 1}, {2100, 1, 1}) << "6 5 4 3 2";
        QTest::newRow("Stufe 1-3") << Stufe(1, 3) << "5 3 2";
        // Card 1's empty level is treated as 0, which puts it with card 6.
        QTest::newRow("Stufe 0: leer zählt als 0") << Stufe(0, 0) << "6 1";
        QTest::newRow("Stufe 5-5") << Stufe(5, 5) << "4";
        // "Unter" is strict: card 2 at exactly 50 drops out and card 4 at 100 fails Quote(100).
        // Never-tested card 1 and card 6 with an empty rate pass.
        QTest::newRow("Quote unter 50: nie getestet zählt als 0") << Quote(50) << "6 5 3 1";
        QTest::newRow("Quote unter 50.1") << Quote(50.1) << "6 5 3 2 1";
        QTest::newRow("Quote unter 100") << Quote(100) << "6 5 3 2 1";
        QTest::newRow("Quote unter 0") << Quote(0) << "";
        // Card 4's empty TestAktiv counts as not active, so only cards 2 and 5 pass.
        QTest::newRow("Test aktiv") << NurAktive() << "5 2";

        Testfilter schwachAktiv = Quote(50);
        schwachAktiv.nurTestAktiv = true;
        QTest::newRow("Quote und Test aktiv") << schwachAktiv << "5";
        Testfilter stufeDatum = Stufe(1, 3);
        stufeDatum.datum = {D::NichtGetestetSeit, {2026, 3, 6}, 0, {}, {}};
        QTest::newRow("Stufe und Datum") << stufeDatum << "5 3";
        Testfilter alle = Stufe(0, 3);
        alle.datum = {D::NichtGetestetSeitTagen, {}, 5, {}, {}};
        alle.quoteAktiv = true;
        alle.quoteUnter = 40;
        alle.nurTestAktiv = true;
        // Card 5 satisfies all four: level 2, ten days (more than 5), 33.3 below 40, and active.
        QTest::newRow("alle vier") << alle << "5";
        QTest::newRow("lässt nichts") << Stufe(7, 9) << "";
    }
    void filter() {
        QFETCH(Testfilter, filter);
        // Unweighted, every candidate weighs 1.0. bereichKarten counts all 7 entries of the range,
        // including the one without a card.
        const Testauswahl a = AuswahlBestimmen(*m_db, m_baum, {1, 7}, filter, false, kHeute);
        QTEST(Schluessel(a), "schluessel");
        QCOMPARE(a.bereichKarten, 7);
        for (const Kandidat& k : a.kandidaten)
            QCOMPARE(k.gewicht, 1.0);
    }

    // Only the range's entries take part; the text counts its entries.
    void bereich() {
        // Entries 2 to 4 hold keys 5, 4 and 3. Quote below 50 keeps 5 and 3, and the text reports
        // 2 of those 3 entries.
        const Testauswahl a = AuswahlBestimmen(*m_db, m_baum, {2, 4}, Quote(50), false, kHeute);
        QCOMPARE(Schluessel(a), QStringLiteral("5 3"));
        QCOMPARE(AuswahlText(a), QStringLiteral("Testfilter: 2 von 3 Karten des Bereichs"));
        // Entry 7 alone yields no candidate but still counts as one range card.
        const Testauswahl leer = AuswahlBestimmen(*m_db, m_baum, {7, 7}, {}, false, kHeute);
        QVERIFY(leer.kandidaten.empty());
        QCOMPARE(leer.bereichKarten, 1);
    }

    // After a rating the candidates are what a fresh reading gives: the
    // rated card joins or leaves them and its weight changes. Every entry
    // of a range is rated in turn, right and wrong.
    void nachBewertung_data() {
        QTest::addColumn<Testfilter>("filter");
        QTest::addColumn<bool>("gewichtet");
        QTest::addColumn<bool>("richtig");
        QTest::newRow("ohne Filter, gewichtet, falsch") << Testfilter{} << true << false;
        QTest::newRow("Quote unter 50, richtig") << Quote(50) << false << true;
        QTest::newRow("Quote unter 50, gewichtet, falsch") << Quote(50) << true << false;
        QTest::newRow("nicht seit 3 Tagen, gewichtet")
            << Datum(Datumsart::NichtGetestetSeitTagen, {}, 3) << true << true;
    }
    void nachBewertung() {
        QFETCH(Testfilter, filter);
        QFETCH(bool, gewichtet);
        QFETCH(bool, richtig);
        QTemporaryDir dir;
        // A copy: the ratings write.
        const QString kopie = dir.filePath(QStringLiteral("b.mdb"));
        // The copy is taken from the file initTestCase built, so every row starts from the same
        // statistics.
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("t.mdb")), kopie));
        auto db = Datenbank::Oeffnen(kopie);
        // Durability is not what this checks; each rating writes five times.
        sqlite3_exec(db->Handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        auto karten = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        karten->IndexSetzen(QStringLiteral("Laufnummer"));
        // The range starts at entry 2, but the loop below rates every entry from 1 to 7. Key 6 at
        // entry 1 is rated too and must stay out of the candidates.
        const Testbereich bereich{2, 7};
        Testauswahl a = AuswahlBestimmen(*db, m_baum, bereich, filter, gewichtet, kHeute);
        for (int e = 1; e <= m_baum.anzahl; ++e) {
            if (m_baum[e].Laufnummer != 99)
                BewertungSpeichern(*karten, m_baum[e].Laufnummer, richtig, kHeute, {});
            // KandidatAktualisieren updates a in place for entry e only. It is then checked
            // against a full fresh reading: same keys in the same order, same weights, and the
            // same sum.
            KandidatAktualisieren(*db, m_baum, a, e, filter, gewichtet, kHeute);
            const Testauswahl frisch =
                AuswahlBestimmen(*db, m_baum, bereich, filter, gewichtet, kHeute);
            QCOMPARE(Schluessel(a), Schluessel(frisch));
            for (size_t i = 0; i < a.kandidaten.size(); ++i)
                QCOMPARE(a.kandidaten[i].gewicht, frisch.kandidaten[i].gewicht);
            // The sums are compared within 1e-9 rather than exactly.
            QVERIFY(std::abs(a.gewichtSumme - frisch.gewichtSumme) < 1e-9);
        }
    }

    void bereichsgrenzen_data() {
        QTest::addColumn<int>("bereich");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("letzter");
        // Entry 1 on level 1 with 2 to 6 below; 7 on level 2 as well.
        QTest::newRow("alle") << 1 << 4 << 1 << 7;
        QTest::newRow("gesamter Ast") << 2 << 4 << 1 << 7;
        QTest::newRow("aktueller Ast ohne Unterkarten") << 3 << 4 << 4 << 4;
        QTest::newRow("ohne aktuellen Eintrag") << 3 << 0 << 1 << 7;
    }
    void bereichsgrenzen() {
        QFETCH(int, bereich);
        QFETCH(int, aktuell);
        const Testbereich b = Bereichsgrenzen(m_baum, Bereich(bereich), aktuell);
        QTEST(b.erster, "erster");
        QTEST(b.letzter, "letzter");
    }

    void gewicht_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("falsche");
        QTest::addColumn<int>("tage"); // -1: no test date
        QTest::addColumn<double>("gewicht");
        // The rows fit 1 + 4·falsche/anzahl + 2·tage/30, with tage clamped to 0–30 and the wrong
        // share capped at 1, or 7 if never tested. For example, half wrong today gives 1 + 2 + 0 =
        // 3.
        QTest::newRow("nie getestet") << 0 << 0 << -1 << 7.0;
        QTest::newRow("immer falsch, heute") << 4 << 4 << 0 << 5.0;
        QTest::newRow("halb falsch, heute") << 4 << 2 << 0 << 3.0;
        QTest::newRow("immer richtig, heute") << 4 << 0 << 0 << 1.0;
        QTest::newRow("immer richtig, vor 15 Tagen") << 4 << 0 << 15 << 2.0;
        QTest::newRow("immer richtig, vor 30 Tagen") << 4 << 0 << 30 << 3.0;
        QTest::newRow("Tage über 30 zählen als 30") << 4 << 0 << 400 << 3.0;
        QTest::newRow("Datum in der Zukunft zählt als heute") << 4 << 0 << -5 << 1.0;
        // 9 wrong out of 2 is capped at all wrong, giving 5, and the same 5 is expected for a
        // negative count.
        QTest::newRow("mehr Falsche als Tests") << 2 << 9 << 0 << 5.0;
        QTest::newRow("negative Anzahl") << -3 << 1 << 0 << 5.0;
    }
    void gewicht() {
        QFETCH(int, anzahl);
        QFETCH(int, falsche);
        QFETCH(int, tage);
        // The -1 marker becomes an empty optional, meaning there is no test date.
        const std::optional<int> t = tage == -1 ? std::nullopt : std::optional<int>(tage);
        QTEST(Ziehgewicht(anzahl, falsche, t), "gewicht");
    }

    // The weights as read from the card file: empty counters, a test date
    // with a time, and today.
    void gewichteAusKartei() {
        const Testauswahl a = AuswahlBestimmen(*m_db, m_baum, {1, 7}, {}, true, kHeute);
        QCOMPARE(Schluessel(a), QStringLiteral("6 5 4 3 2 1"));
        // In key order 6 to 1. Card 6 has empty counters and was tested today, and is expected at
        // 5. Card 5 has 2 of 3 wrong, 10 days back. Card 4 is older than 30 days, giving 1 + 0 + 2
        // = 3. Card 3 is all wrong, 10 days back. Card 2 has 2 of 4 wrong, one day back. Card 1
        // was never tested, giving 7.
        const double erwartet[] = {
            5.0, 1 + 4 * 2.0 / 3 + 2 * 10.0 / 30, 3.0, 5 + 2 * 10.0 / 30, 3 + 2 * 1.0 / 30, 7.0};
        double summe = 0;
        for (size_t i = 0; i < a.kandidaten.size(); ++i) {
            QVERIFY2(std::abs(a.kandidaten[i].gewicht - erwartet[i]) < 1e-9,
                     qPrintable(QString::number(a.kandidaten[i].gewicht)));
            summe += erwartet[i];
        }
        QVERIFY(std::abs(a.gewichtSumme - summe) < 1e-9);
    }

    // Over 10,000 draws with a fixed seed each card comes up about as often
    // as its weight says, and the heavier card always more often.
    void gewichtetZiehen() {
        // Five candidates, entries 1 to 5, with weights summing to 18. gezogen is indexed by the
        // entry number returned, so slot 0 must stay empty.
        Testauswahl a;
        const double gewichte[] = {2, 7, 1, 5, 3};
        for (int i = 0; i < 5; ++i) {
            a.kandidaten.push_back({i + 1, gewichte[i]});
            a.gewichtSumme += gewichte[i];
        }
        // A fixed seed makes the counts repeat on every run.
        Zufallsgenerator z(20260315);
        constexpr int n = 10000;
        int gezogen[6] = {};
        for (int i = 0; i < n; ++i)
            ++gezogen[KandidatZiehen(z, a, true)];
        QCOMPARE(gezogen[0], 0);
        // By weight: entry 2 (7), 4 (5), 5 (3), 1 (2), 3 (1).
        QVERIFY(gezogen[2] > gezogen[4] && gezogen[4] > gezogen[5] && gezogen[5] > gezogen[1] &&
                gezogen[1] > gezogen[3]);
        for (int i = 0; i < 5; ++i) {
            const double p = gewichte[i] / a.gewichtSumme;
            // For example, entry 2 has p = 7/18 ≈ 0.389, so about 3889 draws are expected, with a
            // bound of 4·√(10000·0.389·0.611) ≈ 195.
            const double abweichung = std::abs(gezogen[i + 1] - n * p);
            QVERIFY2(abweichung < 4 * std::sqrt(n * p * (1 - p)),
                     qPrintable(QStringLiteral("Eintrag %1: %2").arg(i + 1).arg(gezogen[i + 1])));
        }
    }

    void gleichZiehenUnterKandidaten() {
        Testauswahl a;
        // The entries 3, 8 and 9 are not positions, so the counts show that the draw returns entry
        // numbers. The stored weights are ignored when drawing unweighted.
        for (int e : {3, 8, 9})
            a.kandidaten.push_back({e, 1});
        a.gewichtSumme = 3;
        Zufallsgenerator z(7);
        std::map<int, int> gezogen;
        for (int i = 0; i < 6000; ++i)
            ++gezogen[KandidatZiehen(z, a, false)];
        QCOMPARE(gezogen.size(), size_t(3));
        // Each entry expects 2000 of 6000 draws, within 4·√(6000·⅓·⅔) ≈ 146.
        for (const auto& [eintrag, mal] : gezogen)
            QVERIFY2(std::abs(mal - 2000) < 4 * std::sqrt(6000 * (1.0 / 3) * (2.0 / 3)),
                     qPrintable(QStringLiteral("Eintrag %1: %2").arg(eintrag).arg(mal)));
    }

    void eineKarteImmer() {
        // Level 5 leaves only card 4, which sits at entry 3.
        const Testauswahl a = AuswahlBestimmen(*m_db, m_baum, {1, 7}, Stufe(5, 5), true, kHeute);
        QCOMPARE(a.kandidaten.size(), size_t(1));
        Zufallsgenerator z(1);
        for (bool gewichtet : {true, false})
            for (int i = 0; i < 200; ++i)
                QCOMPARE(KandidatZiehen(z, a, gewichtet), 3);
        // An empty selection draws 0, which is never a valid entry number.
        QCOMPARE(KandidatZiehen(z, Testauswahl{}, true), 0);
    }
};

QTEST_GUILESS_MAIN(TestTestauswahl)
#include "tst_testauswahl.moc"
