// The grid and the snapping of moving and resized objects, without a window.

#include "entwurf.h"
#include "mw2rep/auswahl.h"
#include "mw2rep/objektbefehle.h"
#include "mw2rep/raster.h"
#include "testsupport/testdienste.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// 2 x 2 cells with an inner area of 3500 x 2500 twips, from (1200, 600) on
// the sheet; object 0 of 1000 x 500 at (100, 100), object 1 at (2000, 1000).
// At 50 % an edge snaps within 5 pixels, 150 twips of the sheet.
const QString kSeite = QStringLiteral("10000;8000;1000;500;1000;1500;0;0;2;2;200;100;300;400;0;0;");

void Zwei(Designer& d) {
    Entwurf(d, kSeite, {Objektzeile(100, 100, 1000, 500), Objektzeile(2000, 1000, 1000, 500)});
    d.raster = 15;
}

// The canvas point of a position in the inner area (twips of the sheet).
QPointF Innen(const Designer& d, double x, double y) {
    return d.innenRahmen[0].topLeft() + QPointF(x, y) * d.zoom;
}

} // namespace

class TestRaster : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Object 0 taken at (10, 10) and let go with its corner at (links,
    // oben) of the inner area; where it lands, and the guide lines (x and y
    // of the inner area, -1 for none).
    void ziehen_data() {
        QTest::addColumn<bool>("gitter");
        QTest::addColumn<bool>("fangen");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("oben");
        QTest::addColumn<int>("zielLinks");
        QTest::addColumn<int>("zielOben");
        QTest::addColumn<double>("linieX");
        QTest::addColumn<double>("linieY");
        QTest::newRow("nichts in Reichweite")
            << false << true << 560 << 1700 << 560 << 1700 << -1.0 << -1.0;
        QTest::newRow("linke Kante an Objekt")
            << false << true << 1930 << 1700 << 2000 << 1700 << 2000.0 << -1.0;
        QTest::newRow("Mitte an Zellmitte")
            << false << true << 1290 << 1700 << 1250 << 1700 << 1750.0 << -1.0;
        QTest::newRow("untere Kante an Zellrand")
            << false << true << 560 << 1920 << 560 << 2000 << -1.0 << 2500.0;
        QTest::newRow("Raster") << true << true << 560 << 1700 << 567 << 1701 << 566.9 << 1700.7;
        QTest::newRow("Objekt vor Raster")
            << true << true << 1930 << 1700 << 2000 << 1701 << 2000.0 << 1700.7;
        QTest::newRow("Alt gedrueckt")
            << true << false << 1930 << 1710 << 1930 << 1710 << -1.0 << -1.0;
        // Held back by the area's edge: it rests there, and no guide shows
        // a line it does not touch.
        QTest::newRow("am Rand") << false << true << 3000 << 1700 << 2500 << 1700 << -1.0 << -1.0;
    }
    void ziehen() {
        QFETCH(bool, gitter);
        QFETCH(bool, fangen);
        QFETCH(int, links);
        QFETCH(int, oben);
        QFETCH(int, zielLinks);
        QFETCH(int, zielOben);
        QFETCH(double, linieX);
        QFETCH(double, linieY);
        Designer d;
        Zwei(d);
        d.gitter.an = gitter;
        d.fangen = fangen;
        EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
        LeinwandBewegen(d, Innen(d, links, oben) + QPointF(10, 10));
        const QPointF innen = d.innenRahmen[0].topLeft();
        QCOMPARE(d.hilfslinieX.has_value(), linieX >= 0);
        if (d.hilfslinieX) QCOMPARE((*d.hilfslinieX - innen.x()) / d.zoom, linieX);
        QCOMPARE(d.hilfslinieY.has_value(), linieY >= 0);
        if (d.hilfslinieY) QCOMPARE((*d.hilfslinieY - innen.y()) / d.zoom, linieY);
        Ablegen(d);
        QCOMPARE(d.Objekt(0).wert[Obj::Links], zielLinks);
        QCOMPARE(d.Objekt(0).wert[Obj::Oben], zielOben);
        QVERIFY(!d.hilfslinieX && !d.hilfslinieY);
    }

    // The right edge of a label being widened snaps like a moving edge;
    // the smallest size and the area's edge still hold.
    void groesse_data() {
        QTest::addColumn<bool>("gitter");
        QTest::addColumn<int>("rechts");
        QTest::addColumn<int>("breite");
        QTest::newRow("an Objekt 1") << false << 1950 << 1900;
        QTest::newRow("frei") << false << 1500 << 1400;
        QTest::newRow("Raster") << true << 1500 << 1317; // the line at 1417.25
        QTest::newRow("Mindestmass") << true << 120 << 100;
        QTest::newRow("Zellrand") << true << 4000 << 3400;
    }
    void groesse() {
        QFETCH(bool, gitter);
        QFETCH(int, rechts);
        QFETCH(int, breite);
        Designer d;
        Zwei(d);
        d.gitter.an = gitter;
        d.fangen = true;
        EtikettDruecken(d, QPointF(490, 100), Maustaste::Links);
        QVERIFY(d.breiteAendern && !d.hoeheAendern);
        EtikettBewegen(d, QPointF((rechts - 100) * d.zoom, 100));
        EtikettLoslassen(d);
        QCOMPARE(d.Objekt(0).wert[Obj::Breite], breite);
        QCOMPARE(d.Objekt(0).wert[Obj::Hoehe], 500);
    }

    // The next grid line in a direction, from on and between lines, from
    // the area's corner; a sheet object's grid starts at the sheet's corner.
    void naechsteLinie_data() {
        QTest::addColumn<bool>("proSeite");
        QTest::addColumn<double>("von");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<double>("ziel");
        QTest::newRow("vor, auf Linie") << false << 0.0 << 1 << 500.0;
        QTest::newRow("vor, dazwischen") << false << 120.0 << 1 << 500.0;
        QTest::newRow("zurueck, dazwischen") << false << 620.0 << -1 << 500.0;
        QTest::newRow("zurueck, fast auf Linie") << false << 1000.4 << -1 << 500.0;
        QTest::newRow("zurueck ueber den Anfang") << false << 0.0 << -1 << -500.0;
        QTest::newRow("Seite") << true << 1300.0 << 1 << 1500.0;
    }
    void naechsteLinie() {
        QFETCH(bool, proSeite);
        QFETCH(double, von);
        QFETCH(int, richtung);
        QFETCH(double, ziel);
        Designer d;
        Zwei(d);
        d.Objekt(0).wert[Obj::Platzierung] = proSeite ? 1 : 0;
        d.gitter.abstand = 500;
        const double ursprung = proSeite ? 0 : d.innenRahmen[0].left();
        const double linie = NaechsteRasterlinie(d, ursprung + von * d.zoom, richtung, true);
        QCOMPARE((linie - ursprung) / d.zoom, ziel);
    }

    // With the grid on, a copy lands on the next grid lines right and below,
    // as far as its area lets it; with the grid off, on the object.
    void kopie_data() {
        QTest::addColumn<bool>("gitter");
        QTest::addColumn<QPoint>("von");
        QTest::addColumn<QPoint>("nach");
        QTest::newRow("ohne Raster") << false << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("zwischen Linien") << true << QPoint(100, 100) << QPoint(283, 283);
        QTest::newRow("auf Linien") << true << QPoint(283, 567) << QPoint(567, 850);
        QTest::newRow("am Rand") << true << QPoint(2500, 1990) << QPoint(2500, 2000);
    }
    void kopie() {
        QFETCH(bool, gitter);
        QFETCH(QPoint, von);
        QFETCH(QPoint, nach);
        Designer d;
        Zwei(d);
        d.gitter.an = gitter;
        d.Objekt(0).wert[Obj::Links] = von.x();
        d.Objekt(0).wert[Obj::Oben] = von.y();
        QVERIFY(ObjektAnlegen(d, Anlegen::Kopie));
        QCOMPARE(d.aktuell, 2);
        QCOMPARE(QPoint(d.Aktuell().wert[Obj::Links], d.Aktuell().wert[Obj::Oben]), nach);
        QCOMPARE(d.Objekt(0).wert[Obj::Links], von.x());
    }

    // The spacing is typed in the display unit and remembered beside the
    // switch; a damaged file gives the defaults.
    void abstandUndMerken() {
        TestDienste t;
        QTemporaryDir ordner;
        Designer d;
        NeuerEntwurf(d);
        QCOMPARE(d.gitter.abstand, 283.45);
        QVERIFY(!RasterabstandSetzen(d, QStringLiteral("0,2")));
        QVERIFY(!RasterabstandSetzen(d, QStringLiteral("26")));
        QCOMPARE(t.dialoge.texte(),
                 (QStringList{QStringLiteral("Falsche Eingabe, das Minimum beträgt 0.4 mm"),
                              QStringLiteral("Falsche Eingabe, das Maximum beträgt 25.4 mm")}));
        QVERIFY(RasterabstandSetzen(d, QStringLiteral("2,5")));
        QCOMPARE(d.gitter.abstand, 2.5 * double(56.69f));
        d.gitter.an = true;
        RasterSichern(d, ordner.path());
        Designer neu;
        RasterLaden(neu, ordner.path());
        QVERIFY(neu.gitter.an);
        QCOMPARE(neu.gitter.abstand, d.gitter.abstand);

        QFile ini(ordner.filePath(QStringLiteral("merkwerk.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Reportgenerator]\nRaster=vielleicht\nRasterabstand=-3\n");
        ini.close();
        Designer beschaedigt;
        RasterLaden(beschaedigt, ordner.path());
        QVERIFY(!beschaedigt.gitter.an);
        QCOMPARE(beschaedigt.gitter.abstand, 283.45);
    }
};

QTEST_GUILESS_MAIN(TestRaster)
#include "tst_raster.moc"
