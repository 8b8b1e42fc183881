#include "drucken/reports.h"
#include "drucken/vorschau.h"
#include "testquelle.h"
#include "testsupport/aufzeichnungsdrucker.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using Art = Aufzeichnungsdrucker::Art;

QString Zeile(Art art, int x, int y, int breite, int hoehe, const QString& text,
              const QString& schrift, double groesse, bool fett, bool kursiv, bool unterstrichen,
              const QColor& farbe, bool gefuellt, const QRectF& quelle, const QSize& bild) {
    return QStringLiteral("%1 %2,%3 %4x%5 '%6' %7 %8%9%10%11 %12 %13 %14,%15,%16,%17 %18x%19")
        .arg(int(art))
        .arg(x)
        .arg(y)
        .arg(breite)
        .arg(hoehe)
        .arg(text, schrift)
        .arg(groesse)
        .arg(fett ? "F" : "-", kursiv ? "K" : "-", unterstrichen ? "U" : "-")
        .arg(farbe.name())
        .arg(gefuellt)
        .arg(quelle.x())
        .arg(quelle.y())
        .arg(quelle.width())
        .arg(quelle.height())
        .arg(bild.width())
        .arg(bild.height());
}

// What the paper gets on sheet `seite`, one line a drawing.
QStringList Papier(const Aufzeichnungsdrucker& d, int seite) {
    QStringList l;
    for (const auto& e : d.eintraege) {
        if (e.art == Art::SeiteEnde || e.art == Art::DokumentEnde || e.seite != seite) continue;
        l << Zeile(e.art, e.x, e.y, e.breite, e.hoehe, e.text, e.schrift, e.groesse, e.fett,
                   e.kursiv, e.unterstrichen, e.farbe, e.gefuellt, e.quelle, e.bildgroesse);
    }
    return l;
}

QStringList Vorschauzeilen(const Vorschaublatt& b) {
    QStringList l;
    for (const auto& e : b.zeichnungen) {
        l << Zeile(Art(int(e.art)), e.x, e.y, e.breite, e.hoehe, e.text, e.schrift, e.groesse,
                   e.fett, e.kursiv, e.unterstrichen, e.farbe, e.gefuellt, e.quelle,
                   e.bild.isNull() ? QSize() : e.bild.size());
    }
    return l;
}

// The three default reports, by name.
Reportdefinition Standardreport(const QString& name) {
    QTemporaryDir dir;
    const QString ordner = dir.path() + QLatin1Char('/');
    Reportliste liste;
    ReportsLaden(liste, ordner);
    for (const Reporteintrag& r : liste.reports) {
        if (r.name != name) continue;
        Reportdefinition d = ReportLesen(r.text).definition;
        d.name = r.name;
        return d;
    }
    return {};
}

QString Zeilen(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Zeile %1 der Definition").arg(i);
    return l.join(QStringLiteral("\r\n"));
}

// 150 cards: every third marked, every fifth without definition, card 2
// with a definition longer than its box.
TestQuelle Kartei() {
    TestQuelle q = TestQuelle::MitKarten(150);
    for (auto& [nummer, k] : q.karten) {
        k.markiert = nummer % 3 == 0 && nummer < 60;
        if (nummer % 5 == 0) k.felder.remove(QStringLiteral("Definition"));
        k.felder[QStringLiteral("DatumErfasst")] = QStringLiteral("01.12.26");
        k.felder[QStringLiteral("Quelle")] = QStringLiteral("Quelle %1").arg(nummer);
    }
    q.karten[2].felder[QStringLiteral("Definition")] = Zeilen(14);
    q.aktuell = 1;
    return q;
}

} // namespace

class TestVorschau : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The preview lays out sheet by sheet, in any order, and gets exactly
    // the drawings the printer gets in one run, sheet for sheet; a run that
    // ends before the sheets it announced ends there in the preview too.
    void gleichWieDerDrucker_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("letzter");
        QTest::addColumn<bool>("nurMarkierte");
        QTest::addColumn<bool>("auchLeere");
        QTest::newRow("Rückseite") << "Rückseite" << 1 << 150 << false << true;
        QTest::newRow("Vorderseite") << "Vorderseite" << 1 << 150 << false << true;
        QTest::newRow("Inhaltsverzeichnis") << "Inhaltsverzeichnis" << 1 << 150 << false << true;
        QTest::newRow("Ast in der Mitte") << "Rückseite" << 5 << 61 << false << true;
        QTest::newRow("nur markierte") << "Rückseite" << 1 << 150 << true << true;
        QTest::newRow("ohne leere") << "Vorderseite" << 1 << 150 << false << false;
        QTest::newRow("Inhalt markierte") << "Inhaltsverzeichnis" << 1 << 150 << true << true;
    }
    void gleichWieDerDrucker() {
        QFETCH(QString, report);
        QFETCH(int, erster);
        QFETCH(int, letzter);
        QFETCH(bool, nurMarkierte);
        QFETCH(bool, auchLeere);
        TestDienste t;
        const Reportdefinition definition = Standardreport(report);
        QCOMPARE(definition.name, report);
        Druckauftrag auftrag{erster, letzter, nurMarkierte, auchLeere,
                             SeitenGesamt(erster, letzter, ZellenBerechnen(definition.seite))};

        Aufzeichnungsdrucker papier;
        {
            TestQuelle quelle = Kartei();
            Reportdefinition r = definition;
            Druck d(r, papier, quelle, Druckprogramm::Merkwerk);
            KartenDrucken(d, auftrag);
        }
        QVERIFY(papier.Seitenzahl() >= 1);

        TestQuelle quelle = Kartei();
        Aufzeichnungsdrucker messung;
        Vorschau vorschau(definition, messung, quelle, Druckprogramm::Merkwerk, auftrag);
        QCOMPARE(vorschau.Seitenzahl(), auftrag.seitenGesamt);
        // The last sheet first, then every sheet from the first on, past
        // the few the preview keeps at hand.
        QVERIFY(vorschau.Blatt(auftrag.seitenGesamt));
        QCOMPARE(vorschau.Seitenzahl(), papier.Seitenzahl());
        for (int s = 1; s <= papier.Seitenzahl(); ++s) {
            const Vorschaublatt* blatt = vorschau.Blatt(s);
            QVERIFY(blatt);
            QCOMPARE(Vorschauzeilen(*blatt), Papier(papier, s));
        }
        QVERIFY(messung.eintraege.empty());
        QCOMPARE(quelle.aktuell, 1); // the current card is back
    }

    void testseiteGleichWieDerDrucker() {
        TestDienste t;
        const Reportdefinition definition = Standardreport(QStringLiteral("Vorderseite"));
        TestQuelle quelle;
        quelle.testdruck = true;
        Aufzeichnungsdrucker papier;
        {
            Reportdefinition r = definition;
            Druck d(r, papier, quelle, Druckprogramm::Reportgenerator);
            TestseiteDrucken(d);
        }
        Aufzeichnungsdrucker messung;
        Vorschau vorschau(definition, messung, quelle, Druckprogramm::Reportgenerator);
        QCOMPARE(vorschau.Seitenzahl(), 1);
        const Vorschaublatt* blatt = vorschau.Blatt(1);
        QVERIFY(blatt);
        QCOMPARE(Vorschauzeilen(*blatt), Papier(papier, 1));
        const Vorschaublatt* einziges = vorschau.Blatt(1);
        QCOMPARE(vorschau.Blatt(2), einziges); // there is no second
    }

    // The box of the 14-line definition is marked, the short ones are not;
    // the mark is the preview's only.
    void abgeschnitteneZellenMarkiert() {
        TestDienste t;
        const Reportdefinition definition = Standardreport(QStringLiteral("Rückseite"));
        TestQuelle quelle = Kartei();
        Aufzeichnungsdrucker messung;
        Vorschau vorschau(definition, messung, quelle, Druckprogramm::Merkwerk,
                          {1, 16, false, true, 2});
        const Vorschaublatt* blatt = vorschau.Blatt(1);
        QVERIFY(blatt);
        // Card 2 sits in the first row; the back side mirrors the columns,
        // so it is the left cell.
        QCOMPARE(blatt->abgeschnitten, std::vector<QRect>{QRect(417, 482, 4909, 3020)});
        QVERIFY(vorschau.Blatt(2)->abgeschnitten.empty());
    }

    // 32,000 cards: the first sheet looks at the cards of the first sheet
    // only, a later one at those up to it.
    void blaetterNachBedarf() {
        TestDienste t;
        const Reportdefinition definition = Standardreport(QStringLiteral("Rückseite"));
        TestQuelle quelle = TestQuelle::MitKarten(32000);
        quelle.aktuell = 1;
        Aufzeichnungsdrucker messung;
        Vorschau vorschau(definition, messung, quelle, Druckprogramm::Merkwerk,
                          {1, 32000, false, true, 4000});
        QCOMPARE(vorschau.Seitenzahl(), 4000);
        QVERIFY(vorschau.Blatt(1));
        QVERIFY(*std::max_element(quelle.gesucht.begin(), quelle.gesucht.end()) <= 9);
        quelle.gesucht.clear();
        QVERIFY(vorschau.Blatt(3));
        QVERIFY(*std::max_element(quelle.gesucht.begin(), quelle.gesucht.end()) <= 25);
        QCOMPARE(vorschau.Seitenzahl(), 4000);
    }
};

QTEST_GUILESS_MAIN(TestVorschau)
#include "tst_vorschau.moc"
