// The data of the progress charts: counts per level, hit-rate classes and
// cards per day of their last test.

#include "merkwerk/testmodus/lernstand.h"
#include "statistikkartei.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// "stufe/anzahl/quote/tage" with "-" for an empty field; tage counts back
// from kHeute.
std::vector<Kartenstand> Karten(const QStringList& beschreibung) {
    std::vector<Kartenstand> karten;
    for (const QString& b : beschreibung) {
        const QStringList t = b.split(QLatin1Char('/'));
        Kartenstand k;
        // "-" leaves stufe at Kartenstand's default. An empty anzahl, by contrast, becomes 0.
        if (t[0] != u"-") k.stufe = t[0].toInt();
        k.anzahl = t[1] == u"-" ? 0 : t[1].toInt();
        if (t[2] != u"-") k.quote = t[2].toDouble();
        // Days count back from kHeute, so "-1" gives tomorrow, 2026-03-16.
        if (t[3] != u"-") k.testDatum = kHeute.addDays(-t[3].toInt());
        karten.push_back(k);
    }
    return karten;
}

// The counts as text: "stufe:n ...", the ten classes, "tage:n ..." (days
// back from today), then nie/älter/später/ohne.
QString Text(const Lernstand& s) {
    QStringList stufen, quoten, tage;
    for (const auto& [stufe, n] : s.proStufe)
        stufen << QStringLiteral("%1:%2").arg(stufe).arg(n);
    for (int n : s.quoten)
        quoten << QString::number(n);
    // Index LernstandTage - 1 holds today, and each step down is one day further back. Walking
    // down prints ascending days-back and skips empty days. For example, 59 days back sits at
    // index LernstandTage - 60.
    for (int i = LernstandTage - 1; i >= 0; --i)
        if (s.proTag[i])
            tage << QStringLiteral("%1:%2").arg(LernstandTage - 1 - i).arg(s.proTag[i]);
    // The first arg call fills %1 to %3 from the three joined lists, and the chained calls fill
    // the rest.
    return QStringLiteral("%1 | %2 | %3 | %4/%5/%6/%7 | %8")
        .arg(stufen.join(u' '), quoten.join(u','), tage.join(u' '))
        .arg(s.nieGetestet)
        .arg(s.aelter)
        .arg(s.spaeter)
        .arg(s.ohneDatum)
        .arg(s.karten);
}

} // namespace

class TestLernstand : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void berechnen_data() {
        QTest::addColumn<QStringList>("karten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("keine Karten") << QStringList() << " | 0,0,0,0,0,0,0,0,0,0 |  | 0/0/0/0 | 0";
        QTest::newRow("Stufen, leer zählt als 0")
            << QStringList{"-/0/-/-", "0/0/-/-", "3/0/-/-", "3/0/-/-", "-2/0/-/-"}
            << "-2:1 0:2 3:2 | 0,0,0,0,0,0,0,0,0,0 |  | 5/0/0/5 | 5";
        // Each class spans ten points: 0 and 9.9 fall in class 0, 10 in class 1 and 50 in class 5.
        // The last class also takes 100, so 99.9 and 100 both land in class 9.
        QTest::newRow("Klassengrenzen") << QStringList{"1/1/0/-",  "1/1/9.9/-",  "1/1/10/-",
                                                       "1/1/50/-", "1/1/99.9/-", "1/1/100/-"}
                                        << "1:6 | 2,1,0,0,0,1,0,0,0,2 |  | 0/0/0/6 | 6";
        // Out-of-range rates are clamped: -5 goes to class 0 and 150 to class 9. A tested card
        // with an empty rate counts in class 0.
        QTest::newRow("Quoten ausserhalb und leer")
            << QStringList{"1/3/-5/-", "1/3/150/-", "1/3/-/-"}
            << "1:3 | 2,0,0,0,0,0,0,0,0,1 |  | 0/0/0/3 | 3";
        // A count of 0, empty or negative puts the card under nieGetestet and in no rate class,
        // whatever its rate says.
        QTest::newRow("ohne Test keine Klasse") << QStringList{"1/0/100/-", "1/-/50/-", "1/-1/50/-"}
                                                << "1:3 | 0,0,0,0,0,0,0,0,0,0 |  | 3/0/0/3 | 3";
        // Two cards today plus one 59 days back fill proTag, 60 days back counts as älter,
        // tomorrow as später, and an empty date as ohne.
        QTest::newRow("Tage: heute, 59, 60, morgen, leer")
            << QStringList{"1/1/0/0", "1/1/0/0", "1/1/0/59", "1/1/0/60", "1/1/0/-1", "1/1/0/-"}
            << "1:6 | 6,0,0,0,0,0,0,0,0,0 | 0:2 59:1 | 0/1/1/1 | 6";
    }
    void berechnen() {
        QFETCH(QStringList, karten);
        QTEST(Text(LernstandBerechnen(Karten(karten), kHeute)), "erwartet");
    }

    // Read from a card file over a range: the entry without a card is left
    // out, a date with a time counts by its day.
    void ausKartei() {
        QTemporaryDir dir;
        auto db = StatistikkarteiAnlegen(dir.filePath(QStringLiteral("t.mdb")));
        const BaumZustand baum = StatistikBaum();
        // Entry 7 (key 99) has no card, so six cards are counted. Card 5's test date at 10:30 on
        // 05.03 lands on day 10, like card 3.
        QCOMPARE(Text(LernstandBerechnen(KartenstaendeLesen(*db, baum, {1, 7}), kHeute)),
                 QStringLiteral("0:2 1:1 2:1 3:1 5:1 | 1,0,0,1,0,1,0,0,0,1 | 0:1 1:1 10:2 | "
                                "2/1/0/1 | 6"));
        // Entries 3 and 4 hold keys 4 and 3. Card 4 was tested 01.12.25, older than the window.
        QCOMPARE(Text(LernstandBerechnen(KartenstaendeLesen(*db, baum, {3, 4}), kHeute)),
                 QStringLiteral("3:1 5:1 | 1,0,0,0,0,0,0,0,0,1 | 10:1 | 0/1/0/0 | 2"));
    }

    void klassenText() {
        QCOMPARE(QuotenKlasseText(0), QStringLiteral("0–9"));
        QCOMPARE(QuotenKlasseText(5), QStringLiteral("50–59"));
        QCOMPARE(QuotenKlasseText(9), QStringLiteral("90–100"));
    }
};

QTEST_GUILESS_MAIN(TestLernstand)
#include "tst_lernstand.moc"
