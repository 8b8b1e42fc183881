// The reorganisation of the open card file, driven without a window: cards
// without an entry, entries without a card, the key limit and an abort in
// the cards pass.

#include "exportfixture.h"
#include "merkwerk/export/reorganisation.h"

namespace {

const QString kErsatz = QStringLiteral("***** Karte bei Reorganisation eröffnet *****");
const QString kAbbrechen = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");
const QString kHinweis = QStringLiteral(" (Abbruch durch Mausklick auf diese Region)");

} // namespace

class TstReorganisieren : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void reorganisieren_data() {
        QTest::addColumn<QList<int>>("baum");      // stored entries (card numbers, level 1)
        QTest::addColumn<QList<int>>("geloescht"); // cards deleted outside the program
        QTest::addColumn<int>("abbruchBei");       // card whose check raises the abort
        QTest::addColumn<QStringList>("begriffe"); // the entries' terms afterwards ("?": none)
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<long>("karten");
        QTest::addColumn<bool>("gross"); // a card with the key 40000 is added outside
        using L = QList<int>;
        const QStringList fuenf = {"Karte 1", "Karte 2", "Karte 3", "Karte 4", "Karte 5"};
        // The card with a key above 32000 cannot get an entry. (Keys go on
        // from the largest one, so no row with it can make a replacement.)
        QTest::newRow("leerer baum") << L{} << L{} << 0 << fuenf << QStringList{} << 6L << true;
        QTest::newRow("karte ausserhalb geloescht")
            << L{1, 2, 3, 4, 5} << L{3} << 0
            << QStringList{"Karte 1", "Karte 2", kErsatz, "Karte 4", "Karte 5"} << QStringList{}
            << 5L << false;
        QTest::newRow("beide durchgaenge")
            << L{2, 1} << L{1} << 0
            << QStringList{"Karte 2", kErsatz, "Karte 3", "Karte 4", "Karte 5"} << QStringList{}
            << 5L << false;
        // Cards 2 and 3 are checked, card 3 has got its entry; entry 2
        // stays without a card.
        QTest::newRow("abbruch im ersten durchgang")
            << L{2, 1} << L{1} << 2 << QStringList{"Karte 2", "?", "Karte 3"}
            << QStringList{kAbbrechen} << 4L << false;
    }

    void reorganisieren() {
        QFETCH(QList<int>, baum);
        QFETCH(QList<int>, geloescht);
        QFETCH(int, abbruchBei);
        QFETCH(QStringList, begriffe);
        QFETCH(QStringList, texte);
        QFETCH(long, karten);
        QFETCH(bool, gross);
        Umgebung u;
        FixtureKarteiAnlegen(u.quelle(),
                             {{"Karte 1"}, {"Karte 2"}, {"Karte 3"}, {"Karte 4"}, {"Karte 5"}});
        if (gross)
            SqlAusfuehren(u.quelle(), "INSERT INTO Merkwerk (Laufnummer, Begriff) VALUES "
                                      "(40000, 'Zu gross')");
        std::vector<std::pair<int, int>> eintraege;
        for (int n : baum)
            eintraege.emplace_back(n, 1);
        BaumSchreiben(u.quelle(), eintraege);
        for (int n : geloescht)
            SqlAusfuehren(u.quelle(),
                          "DELETE FROM Merkwerk WHERE Laufnummer = " + QByteArray::number(n));
        // One line a page: loading shows only the first entry, whose card is
        // there, so that nothing but the run touches the others.
        u.Oeffnen(1);
        const QString abbruchText =
            QStringLiteral("Karte %1 wird überprüft...").arg(abbruchBei) + kHinweis;
        u.beiStatus = [&](const QString& m) {
            if (m == abbruchText) u.p.abbruch.gesetzt = true;
        };
        if (abbruchBei) u.t.dialoge.Antwort(Knopf::Ja);

        Reorganisieren(u.p, u.k);

        QCOMPARE(u.t.dialoge.texte(), texte);
        QCOMPARE(KartenAnzahl(u.quelle()), karten);
        QCOMPARE(u.k.baum.anzahl, int(begriffe.size()));
        for (int i = 1; i <= u.k.baum.anzahl; ++i) {
            QCOMPARE(u.k.baum[i].Ebene, 1);
            QVERIFY(u.k.baum[i].Sichtbar);
            const auto begriff = u.zugriff.Begriff(u.k.baum[i].Laufnummer);
            QCOMPARE(begriff.value_or(QStringLiteral("?")), begriffe[i - 1]);
        }
        // The list starts again at entry 1, the scroll bar spans the tree.
        QCOMPARE(u.k.liste.zeilen.size(), std::size_t(1));
        QCOMPARE(u.k.liste.zeilen[0].eintrag, 1);
        QCOMPARE(u.k.liste.auswahl, 0);
        QCOMPARE(u.k.liste.scroll.maximum, u.k.baum.anzahl);
        QCOMPARE(u.status.last(), QString());
        if (!begriffe.contains(QStringLiteral("?"))) {
            // Every line shows its card's term now, the replacement's too.
            for (int i = 1; i <= u.k.baum.anzahl; ++i)
                QCOMPARE(BaumZeile(u.k, i), QStringLiteral("   ") + begriffe[i - 1]);
            QCOMPARE(u.t.dialoge.texte(), texte);
        }
    }
};

QTEST_GUILESS_MAIN(TstReorganisieren)
#include "tst_reorganisieren.moc"
