// The canvas as data: cells, labels, copies, choosing, moving and resizing,
// zoom, units and scroll ranges, without a window.

#include "entwurf.h"
#include "mw2rep/auswahl.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

// Two columns and two rows with inner margins; object 0 and 1 every cell,
// object 2 once per sheet.
const QString kSeite = QStringLiteral("10000;8000;1000;500;1000;1500;0;0;2;2;200;100;300;400;0;0;");

void Zwei(Designer& d) {
    Entwurf(d, kSeite,
            {Objektzeile(100, 100, 1000, 500), Objektzeile(600, 300, 1000, 500, 0, 4),
             Objektzeile(4000, 6000, 2000, 400, 1, 0, QStringLiteral("Begriff"))});
}

} // namespace

class TestAnsicht : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void neuerReport() {
        Designer d;
        NeuerEntwurf(d);
        QCOMPARE(d.zoom, 0.5);
        QCOMPARE(d.report.name, QStringLiteral("Neuer Report"));
        QCOMPARE(d.gespeicherterText, NeuerReportText());
        QCOMPARE(d.zellRahmen.size(), size_t(1));
        QCOMPARE(d.zellRahmen[0], QRectF(567, 567, 4819, 7285));
        QCOMPARE(d.namen, std::vector<QString>{QStringLiteral("0: Textobjekt (Neues Objekt)")});
        QCOMPARE(d.etiketten[0], QRectF(567, 567, 720, 180)); // at the cell's corner
        QCOMPARE(d.posX, QStringLiteral("X: 20"));
        QCOMPARE(Titel(d), QStringLiteral(" (Neuer Report)"));
        QCOMPARE(Leinwandgroesse(d), QSizeF(5953, 8419));
    }

    void zellenUndKopien() {
        Designer d;
        Zwei(d);
        // Cells 4000 x 3000, inner 3500 x 2500, zoom 0.5.
        QCOMPARE(d.zellRahmen.size(), size_t(4));
        QCOMPARE(d.zellRahmen[1], QRectF(2500, 250, 2000, 1500));
        QCOMPARE(d.innenRahmen[2], QRectF(600, 1800, 1750, 1250));
        QCOMPARE(d.etiketten[1], QRectF(900, 450, 500, 250));
        QCOMPARE(d.etiketten[2], QRectF(2000, 3000, 1000, 200));
        // Copies of the two every-cell objects, relative to inner frame 0.
        QCOMPARE(d.kopien.size(), size_t(2));
        QCOMPARE(d.kopien[1], QRectF(300, 150, 500, 250));
    }

    void objektnamen_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("name");
        QTest::newRow("Feld") << 0 << "Begriff"
                              << "0: Feldobjekt (Begriff)";
        QTest::newRow("20 Zeichen") << 1 << "12345678901234567890"
                                    << "0: Textobjekt (12345678901234567890)";
        QTest::newRow("21 Zeichen") << 2 << "123456789012345678901"
                                    << "0: Kombiobjekt (12345678901234567890...)";
        QTest::newRow("Grafik") << 3 << "*G*"
                                << "0: Grafikobjekt (*G*)";
        QTest::newRow("Rahmen") << 4 << ""
                                << "0: Rahmen-/Linienobjekt";
    }
    void objektnamen() {
        QFETCH(int, art);
        QFETCH(QString, inhalt);
        QFETCH(QString, name);
        Designer d;
        NeuerEntwurf(d);
        d.Aktuell().wert[Obj::Art] = art;
        d.Aktuell().inhalt = inhalt;
        QCOMPARE(ObjektName(d, 0), name);
    }

    // A press on the canvas: among the labels that hold the point, the one
    // further right and further down wins; a label at the canvas's left or
    // top edge can be chosen too.
    void waehlen_data() {
        QTest::addColumn<QStringList>("objekte");
        QTest::addColumn<QPointF>("punkt");
        QTest::addColumn<int>("gewaehlt");
        const QString seite = QStringLiteral("10000;8000;0;0;0;0;0;0;1;1;0;0;0;0;0;0;");
        const QStringList zwei = {Objektzeile(1000, 1000, 2000, 2000, 1),
                                  Objektzeile(2000, 2000, 2000, 2000, 1)};
        QTest::newRow("Überlappung") << zwei << QPointF(2500, 2500) << 1;
        QTest::newRow("nur das erste") << zwei << QPointF(1500, 1500) << 0;
        QTest::newRow("Kante eingeschlossen") << zwei << QPointF(2000, 2000) << 1;
        QTest::newRow("daneben") << zwei << QPointF(3000, 100) << -1;
        // The later object lies further right but not further down.
        QTest::newRow("nur rechts weiter") << QStringList{Objektzeile(1000, 1000, 2000, 2000, 1),
                                                          Objektzeile(2000, 1000, 2000, 2000, 1)}
                                           << QPointF(2500, 1500) << 0;
        QTest::newRow("am linken Rand")
            << QStringList{Objektzeile(100, 100, 500, 500, 1), Objektzeile(0, 200, 500, 500, 1)}
            << QPointF(10, 300) << 1;
        QTest::newRow("am oberen Rand")
            << QStringList{Objektzeile(100, 100, 500, 500, 1), Objektzeile(700, 0, 500, 500, 1)}
            << QPointF(800, 10) << 1;
        QTest::newRow("in der Ecke")
            << QStringList{Objektzeile(0, 0, 500, 500, 1)} << QPointF(0, 0) << 0;
        // The first hit counts; a later one only further right and down.
        QTest::newRow("Randobjekt zuerst")
            << QStringList{Objektzeile(0, 0, 500, 500, 1), Objektzeile(100, 100, 500, 500, 1)}
            << QPointF(200, 200) << 1;
    }
    void waehlen() {
        QFETCH(QStringList, objekte);
        QFETCH(QPointF, punkt);
        QFETCH(int, gewaehlt);
        Designer d;
        Entwurf(d, QStringLiteral("10000;8000;0;0;0;0;0;0;1;1;0;0;0;0;0;0;"), objekte);
        d.zoom = 1;
        ZellenZeichnen(d);
        ObjekteAnzeigen(d);
        QCOMPARE(ObjektAmPunkt(d, punkt), gewaehlt);
        d.aktuell = 0;
        LeinwandDruecken(d, punkt);
        QCOMPARE(d.aktuell, gewaehlt < 0 ? 0 : gewaehlt);
    }

    // The grab zones: a quarter from 200 x zoom up, 50 x zoom below.
    void griffzonen_data() {
        QTest::addColumn<QPointF>("punkt");
        QTest::addColumn<bool>("bewegen");
        QTest::addColumn<bool>("breite");
        QTest::addColumn<bool>("hoehe");
        QTest::addColumn<int>("zeiger");
        // Label 500 x 75 at zoom 0.5: zones 125 wide and 25 high.
        QTest::newRow("Mitte") << QPointF(300, 20) << true << false << false << int(Zeiger::Normal);
        QTest::newRow("rechts") << QPointF(380, 20) << false << true << false
                                << int(Zeiger::LinksRechts);
        QTest::newRow("Grenze rechts")
            << QPointF(375, 20) << true << false << false << int(Zeiger::Normal);
        QTest::newRow("unten") << QPointF(100, 60) << false << false << true
                               << int(Zeiger::ObenUnten);
        QTest::newRow("Ecke") << QPointF(480, 70) << false << true << true << int(Zeiger::Diagonal);
    }
    void griffzonen() {
        QFETCH(QPointF, punkt);
        QFETCH(bool, bewegen);
        QFETCH(bool, breite);
        QFETCH(bool, hoehe);
        QFETCH(int, zeiger);
        Designer d;
        Entwurf(d, kSeite, {Objektzeile(100, 100, 1000, 150)});
        QVERIFY(d.gespeichert);
        QVERIFY(!EtikettDruecken(d, punkt, Maustaste::Links));
        QCOMPARE(d.bewegen, bewegen);
        QCOMPARE(d.breiteAendern, breite);
        QCOMPARE(d.hoeheAendern, hoehe);
        QCOMPARE(int(d.zeiger), zeiger);
        QVERIFY(!d.gespeichert);
        QVERIFY(EtikettDruecken(d, punkt, Maustaste::Rechts)); // the pop-up menu
    }

    // Dragging an every-cell object past inner frame 0's right edge leaves
    // it touching the edge; its copies follow at the drop.
    void ziehenBisZumRand() {
        Designer d;
        Zwei(d);
        const QRectF innen0 = d.innenRahmen[0]; // 600, 300, 1750 x 1250
        EtikettDruecken(d, QPointF(100, 100), Maustaste::Links);
        QVERIFY(d.bewegen);
        const QRectF kopieVorher = d.kopien[0];
        LeinwandBewegen(d, QPointF(5000, 400));
        QCOMPARE(d.etiketten[0].right(), innen0.right());
        QCOMPARE(d.etiketten[0].top(), 300.0);
        QCOMPARE(d.posX, QStringLiteral("X: 65.3")); // 1850 / 0.5 / 56.69, from the sheet's corner
        QCOMPARE(d.kopien[0], kopieVorher);          // copies follow only at the drop
        LeinwandDruecken(d, QPointF(0, 0));
        QVERIFY(!d.bewegen);
        QCOMPARE(d.Objekt(0).wert[Obj::Links], 3500 - 1000);
        QCOMPARE(d.Objekt(0).wert[Obj::Oben], 0);
        QCOMPARE(d.kopien[0], QRectF(1250, 0, 500, 250));
        // Past the top-left corner, and the page object anywhere on the sheet.
        d.aktuell = 2;
        ObjekteAnzeigen(d);
        EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
        LeinwandBewegen(d, QPointF(-300, -300));
        QCOMPARE(d.etiketten[2].topLeft(), QPointF(0, 0));
        LeinwandBewegen(d, QPointF(4900, 3900));
        QCOMPARE(d.etiketten[2].bottomRight(), QPointF(5000, 4000));
        QVERIFY(LeinwandTaste(d, Qt::Key_Return));
        QCOMPARE(d.Objekt(2).wert[Obj::Links], 8000);
        QCOMPARE(d.Objekt(2).wert[Obj::Oben], 7600);
    }

    // An object larger than its area rests against the right and bottom edges.
    void groesserAlsBereich() {
        Designer d;
        Entwurf(d, kSeite, {Objektzeile(0, 0, 4000, 3000)});
        EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
        LeinwandBewegen(d, QPointF(700, 400));
        const QRectF innen0 = d.innenRahmen[0];
        QCOMPARE(d.etiketten[0].right(), innen0.right());
        QCOMPARE(d.etiketten[0].bottom(), innen0.bottom());
    }

    // Arrow keys move one canvas twip; at 50 % that is two twips of the sheet.
    void pfeiltasten() {
        Designer d;
        Zwei(d);
        QVERIFY(!LeinwandTaste(d, Qt::Key_Right)); // without a move, keys do nothing
        EtikettDruecken(d, QPointF(100, 100), Maustaste::Links);
        for (int i = 0; i < 30; ++i)
            QVERIFY(LeinwandTaste(d, Qt::Key_Right));
        QVERIFY(LeinwandTaste(d, Qt::Key_Down));
        QVERIFY(LeinwandTaste(d, Qt::Key_Down));
        QCOMPARE(d.posX, QStringLiteral("X: 24")); // (650 + 30) / 0.5 = 1360 twips
        QCOMPARE(d.posY, QStringLiteral("Y: 12.4"));
        QVERIFY(LeinwandTaste(d, Qt::Key_Enter));
        QCOMPARE(d.Objekt(0).wert[Obj::Links], 160);
        QCOMPARE(d.Objekt(0).wert[Obj::Oben], 104);
        QVERIFY(!d.bewegen);
    }

    // Resizing: the label follows the pointer, held inside the area and at
    // least 100 x zoom (15 x zoom for frames and lines); the object takes
    // the size at the release.
    void groesseAendern_data() {
        QTest::addColumn<int>("objekt");
        QTest::addColumn<QPointF>("griff");
        QTest::addColumn<QPointF>("ziel");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("Text schmal") << 0 << QPointF(490, 245) << QPointF(1, 1) << 100 << 100;
        QTest::newRow("Linie flach") << 1 << QPointF(490, 245) << QPointF(1, 1) << 15 << 15;
        QTest::newRow("bis zum Rand") << 0 << QPointF(490, 20) << QPointF(9000, 20) << 3400 << 500;
        QTest::newRow("nur Höhe") << 1 << QPointF(20, 245) << QPointF(900, 400) << 1000 << 800;
    }
    void groesseAendern() {
        QFETCH(int, objekt);
        QFETCH(QPointF, griff);
        QFETCH(QPointF, ziel);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        Designer d;
        Zwei(d);
        d.aktuell = objekt;
        EtikettDruecken(d, griff, Maustaste::Links);
        QVERIFY(!d.bewegen);
        EtikettBewegen(d, ziel);
        EtikettLoslassen(d);
        QCOMPARE(d.Objekt(objekt).wert[Obj::Breite], breite);
        QCOMPARE(d.Objekt(objekt).wert[Obj::Hoehe], hoehe);
        QCOMPARE(d.zeiger, Zeiger::Normal);
        QVERIFY(!d.breiteAendern && !d.hoeheAendern);
    }

    // During a resize the display shows the size, relative to the label.
    void anzeigeBeimAendern() {
        Designer d;
        Zwei(d);
        d.einheit = Einheit::Point;
        EtikettDruecken(d, QPointF(490, 245), Maustaste::Links);
        EtikettBewegen(d, QPointF(567, 300));
        QCOMPARE(d.posX, QStringLiteral("X: 57"));
        QCOMPARE(d.posY, QStringLiteral("Y: 30"));
    }

    void zoom_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        QTest::newRow("25") << 0 << 250 << 200;
        QTest::newRow("50") << 1 << 500 << 400;
        QTest::newRow("100") << 2 << 1000 << 800;
        QTest::newRow("150") << 3 << 1500 << 1200;
        QTest::newRow("200") << 4 << 2000 << 1600;
    }
    void zoom() {
        QFETCH(int, index);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        Designer d;
        Zwei(d);
        const int stand = d.zellenStand;
        AnsichtSetzen(d, index);
        QCOMPARE(d.zellenStand != stand, index != 1); // redrawn only when the factor changed
        QCOMPARE(BildlaufH(d).maximum, hMax);
        QCOMPARE(BildlaufV(d).maximum, vMax);
        QCOMPARE(BildlaufH(d).gross, hMax / 5);
        QCOMPARE(d.etiketten[0].left(), (1000 + 200 + 100) * d.zoom);
        QCOMPARE(d.zellRahmen[3].width(), 4000 * d.zoom);
    }

    // A report whose grid would lie beyond the sheet, or has far too many
    // cells, draws only what the panel allows and what lies on the sheet.
    void zellenBegrenzt() {
        Designer d;
        Entwurf(d, QStringLiteral("2000000000;16838;0;0;0;0;0;0;100000;100000;0;0;0;0;0;0;"),
                {Objektzeile(0, 0, 100, 100)});
        QCOMPARE(d.zellRahmen.size(), size_t(kMaxSpalten));
        Entwurf(d, QStringLiteral("11906;16838;0;0;0;0;0;0;300;9;0;0;0;0;0;0;"),
                {Objektzeile(0, 0, 100, 100)});
        QCOMPARE(d.zellRahmen.size(), size_t(kMaxZeilen * kMaxSpalten));
        Entwurf(d, QStringLiteral("-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;"),
                {Objektzeile(0, 0, 100, 100)});
        QVERIFY(d.zellRahmen.empty());
        QCOMPARE(Leinwandgroesse(d), QSizeF(0, 0));
        QCOMPARE(BildlaufH(d).maximum, 0);
    }
};

QTEST_GUILESS_MAIN(TestAnsicht)
#include "tst_ansicht.moc"
