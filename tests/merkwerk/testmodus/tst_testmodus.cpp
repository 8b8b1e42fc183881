/*
 * Checks the test-mode functions: Bewerten turning one answer into new counters and a rounded
 * quote, BewertungSpeichern writing them into a card-file table, EintragAusZahl and EintragZiehen
 * turning random numbers into entries of a range, and NaechsteKarteZiehen showing a drawn card in
 * a tree built on Attrappe. Tests that can reach the error handler create a TestDienste, queue
 * button answers with Antwort and compare the recorded message texts. Where no error is expected,
 * they check that none was recorded.
 */
#include "merkwerk/baum/baumattrappe.h"
#include "merkwerk/kartei.h"
#include "merkwerk/testmodus/teststatistik.h"
#include "merkwerk/testmodus/testziehung.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace {
// Location passed to every call under test; Handlermeldung writes the same text literally, so the
// two change together.
const QString kOrt = QStringLiteral("0_4");

// Builds the text the error handler is expected to show: a module line, CRLF, then the error text
// with its number in parentheses, e.g. ("Überlauf", 6) gives "…Error-Code: Überlauf (6)".
QString Handlermeldung(const QString& text, int nummer) {
    return QStringLiteral("Error in Module: 0_4\r\nError-Code: %1 (%2)").arg(text).arg(nummer);
}
} // namespace

class TestTestmodus : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row gives the stored counters, whether this answer was right, and the expected counters
    // and quote; the quote is richtige / anzahl · 100 to one decimal, e.g. "2 von 3": 2 / 3 · 100
    // = 66.67 → 66.7.
    void bewerten_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("richtige");
        QTest::addColumn<int>("falsche");
        QTest::addColumn<bool>("richtig");
        QTest::addColumn<int>("neuAnzahl");
        QTest::addColumn<int>("neuRichtige");
        QTest::addColumn<int>("neuFalsche");
        QTest::addColumn<double>("quote");
        QTest::newRow("3/2/1 Ja") << 3 << 2 << 1 << true << 4 << 3 << 1 << 75.0;
        QTest::newRow("3/2/1 Nein") << 3 << 2 << 1 << false << 4 << 2 << 2 << 50.0;
        QTest::newRow("Null Nein") << 0 << 0 << 0 << false << 1 << 0 << 1 << 0.0;
        QTest::newRow("Null Ja") << 0 << 0 << 0 << true << 1 << 1 << 0 << 100.0;
        QTest::newRow("2 von 3") << 2 << 1 << 1 << true << 3 << 2 << 1 << 66.7;
        QTest::newRow("1 von 3") << 2 << 1 << 1 << false << 3 << 1 << 2 << 33.3;
        // Halves go up where rounding to even would go down.
        QTest::newRow("5 von 16") << 15 << 4 << 11 << true << 16 << 5 << 11 << 31.3;
        QTest::newRow("1 von 2000") << 1999 << 1 << 1998 << false << 2000 << 1 << 1999 << 0.1;
        // Count 32766 may still grow to 32767 without an overflow; 1 / 32767 · 100 ≈ 0.003 rounds
        // to 0.0.
        QTest::newRow("1 von 32767") << 32766 << 0 << 32766 << true << 32767 << 1 << 32766 << 0.0;
    }
    void bewerten() {
        QFETCH(int, anzahl);
        QFETCH(int, richtige);
        QFETCH(int, falsche);
        QFETCH(bool, richtig);
        TestDienste t;
        // The fourth field, the stored quote, is 0 in every row; the expected quotes come from the
        // counters alone.
        const Teststatistik s = Bewerten({anzahl, richtige, falsche, 0}, richtig, kOrt);
        QTEST(s.anzahl, "neuAnzahl");
        QTEST(s.richtige, "neuRichtige");
        QTEST(s.falsche, "neuFalsche");
        QTEST(s.quote, "quote");
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // A counter at its 16-bit maximum goes to the error handler; skipping
    // the step keeps the counter, the other values still change.
    void zaehlerAmMaximum_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("richtige");
        QTest::addColumn<bool>("richtig");
        QTest::addColumn<int>("neuAnzahl");
        QTest::addColumn<int>("neuRichtige");
        QTest::newRow("Anzahl") << 32767 << 100 << true << 32767 << 101;
        QTest::newRow("Richtige") << 32000 << 32767 << true << 32001 << 32767;
    }
    void zaehlerAmMaximum() {
        QFETCH(int, anzahl);
        QFETCH(int, richtige);
        QFETCH(bool, richtig);
        TestDienste t;
        // After Wiederholen the same overflow comes up again, hence two identical messages; after
        // Ignorieren the rating goes on without that one increment.
        t.dialoge.Antwort(Knopf::Wiederholen);
        t.dialoge.Antwort(Knopf::Ignorieren);
        const Teststatistik s = Bewerten({anzahl, richtige, 0, 0}, richtig, kOrt);
        QTEST(s.anzahl, "neuAnzahl");
        QTEST(s.richtige, "neuRichtige");
        QCOMPARE(t.dialoge.texte(), QStringList(2, Handlermeldung(QStringLiteral("Überlauf"), 6)));
    }

    // Counters typed by hand can make the count 0 while right answers stand.
    void quoteOhneAnzahl() {
        TestDienste t;
        t.dialoge.Antwort(Knopf::Ignorieren);
        // Stored count −1 plus this answer gives 0, so the quote divides by zero; after Ignorieren
        // the old quote 12.5 stays while anzahl is still stored as 0.
        const Teststatistik s = Bewerten({-1, 2, 0, 12.5}, false, kOrt);
        QCOMPARE(s.anzahl, 0);
        QCOMPARE(s.quote, 12.5);
        QCOMPARE(t.dialoge.texte(),
                 QStringList(Handlermeldung(QStringLiteral("Division durch Null"), 11)));
    }

    // The rating as it reaches the card file: Null counters count as 0, the
    // five fields are written, the other cards stay as they were.
    void bewertungImKartenfile() {
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("t.mdb"));
        FixtureKarteiAnlegen(pfad, {{"Eins"}, {"Zwei"}, {"Drei"}});
        auto db = Datenbank::Oeffnen(pfad);
        auto karten = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // With Laufnummer as index, Seek(nr) finds a card by its number.
        karten->IndexSetzen(QStringLiteral("Laufnummer"));
        karten->Seek(2);
        karten->Edit();
        karten->SetzeWert(QStringLiteral("TestAnzahl"), 3);
        karten->SetzeWert(QStringLiteral("TestRichtige"), 2);
        karten->SetzeWert(QStringLiteral("TestFalsche"), 1);
        karten->Update();

        const QDate heute(2031, 3, 9);
        // Card 2, right: 3/2/1 becomes 4/3/1 with quote 75.0; card 1, wrong, starts from Null read
        // as 0 and becomes 1/0/1 with quote 0.0.
        BewertungSpeichern(*karten, 2, true, heute, kOrt);
        BewertungSpeichern(*karten, 1, false, heute, kOrt);
        QVERIFY(t.dialoge.texte().isEmpty());

        auto zeile = [&](qint32 nr) {
            karten->Seek(nr);
            return QVariantList{karten->Wert(QStringLiteral("TestAnzahl")),
                                karten->Wert(QStringLiteral("TestRichtige")),
                                karten->Wert(QStringLiteral("TestFalsche")),
                                karten->Wert(QStringLiteral("TestQuote")),
                                karten->Wert(QStringLiteral("TestDatum"))};
        };
        QCOMPARE(zeile(2), (QVariantList{4, 3, 1, 75.0, heute}));
        QCOMPARE(zeile(1), (QVariantList{1, 0, 1, 0.0, heute}));
        const QVariantList unberuehrt = zeile(3);
        for (const QVariant& v : unberuehrt)
            QVERIFY(v.isNull());
    }

    // The rows fit erster plus x times the number of entries, cut to a whole number: 5..9 with x =
    // 0.2 gives 5 + ⌊0.2 · 5⌋ = 6, and x just under 1 gives 5 + ⌊4.99…⌋ = 9.
    void eintragAusZahl_data() {
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("letzter");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("eintrag");
        QTest::newRow("0 gibt den ersten") << 5 << 9 << 0.0 << 5;
        QTest::newRow("knapp 1 gibt den letzten") << 5 << 9 << 0.9999999999999999 << 9;
        QTest::newRow("Mitte") << 1 << 4 << 0.5 << 3;
        QTest::newRow("Grenze eines Fünftels") << 5 << 9 << 0.2 << 6;
        QTest::newRow("eine Karte") << 7 << 7 << 0.9999999999999999 << 7;
    }
    void eintragAusZahl() {
        QFETCH(int, erster);
        QFETCH(int, letzter);
        QFETCH(double, x);
        QTEST(EintragAusZahl(erster, letzter, x), "eintrag");
    }

    // Every draw lies in the range and every entry of it comes up; the same
    // seed gives the same run.
    void ziehungUeberBereich() {
        Zufallsgenerator z(7);
        std::set<int> gezogen;
        std::vector<int> folge;
        // 2000 draws over the 8 entries 12 to 19; each is checked against the range and kept for
        // the replay with the same seed.
        for (int i = 0; i < 2000; ++i) {
            const int n = EintragZiehen(z, {12, 19});
            QVERIFY2(n >= 12 && n <= 19, qPrintable(QString::number(n)));
            gezogen.insert(n);
            folge.push_back(n);
        }
        QCOMPARE(int(gezogen.size()), 8);

        Zufallsgenerator wieder(7);
        for (int n : folge)
            QCOMPARE(EintragZiehen(wieder, {12, 19}), n);
    }

    // The draw shows the entry's card as the first line; a missing card
    // changes nothing.
    void naechsteKarteZiehen() {
        TestDienste t;
        Attrappe a;
        Baumkontext k(a, a);
        Aufbauen(k, a, QStringLiteral("1v 2v 2v 1v 2v 2v 2v"));
        k.liste.seitengroesse = 3;
        ListeFuellen(k, 1, 0);
        k.liste.bereich = Bereich::AktuellerAst;
        ListeFuellen(k, 4, 0);
        // With AktuellerAst and the list filled from entry 4, the range is entry 4 and the three
        // entries after it.
        const Testbereich b = BereichFestlegen(k);
        QCOMPARE(b.erster, 4);
        QCOMPARE(b.letzter, 7);

        Zufallsgenerator z(3);
        for (int i = 0; i < 50; ++i) {
            a.gezeigt.clear();
            const int n = NaechsteKarteZiehen(k, z, b, kOrt);
            QVERIFY(n >= 4 && n <= 7);
            // Each draw puts the card at the top of the list, makes it the current entry, and
            // Attrappe records it as the only card shown.
            QCOMPARE(ErsterEintrag(k), n);
            QCOMPARE(AktuellerEintrag(k), n);
            QCOMPARE(a.gezeigt, std::vector<int>{n});
        }

        // Without cards in Attrappe the draw finds nothing: it returns 0, the page text stays the
        // same, nothing is shown and no message appears.
        a.karten.clear();
        a.gezeigt.clear();
        const QString vorher = Seitenbild(k);
        QCOMPARE(NaechsteKarteZiehen(k, z, b, kOrt), 0);
        QCOMPARE(Seitenbild(k), vorher);
        QVERIFY(a.gezeigt.empty());
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // "Aktueller Ast" on a card without sub-cards: every draw is that card.
    void aktuellerAstOhneUnterkarten() {
        Attrappe a;
        Baumkontext k(a, a);
        Aufbauen(k, a, QStringLiteral("1v 2v 2v 1v"));
        k.liste.seitengroesse = 4;
        // The fill starts at entry 1 and, as the expected draws show, leaves entry 3 current;
        // nothing lies below it, so the range is 3 to 3.
        ListeFuellen(k, 1, 2);
        k.liste.bereich = Bereich::AktuellerAst;
        const Testbereich b = BereichFestlegen(k);
        Zufallsgenerator z(11);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(NaechsteKarteZiehen(k, z, b, kOrt), 3);
    }
};

QTEST_GUILESS_MAIN(TestTestmodus)
#include "tst_testmodus.moc"
