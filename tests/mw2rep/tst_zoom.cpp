// Zoom steps of the wheel, fitting the sheet, and the view that keeps the
// point under the pointer.

#include "entwurf.h"
#include "mw2rep/zoom.h"

#include <QTest>

class TestZoom : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void stufen_data() {
        QTest::addColumn<double>("von");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<double>("nach");
        QTest::newRow("50 auf") << 0.5 << 1 << 0.67;
        QTest::newRow("50 ab") << 0.5 << -1 << 0.33;
        QTest::newRow("zwischen auf") << 0.8 << 1 << 1.0;
        QTest::newRow("zwischen ab") << 0.8 << -1 << 0.75;
        QTest::newRow("fast 100 auf") << 0.9999999 << 1 << 1.25;
        QTest::newRow("oberes Ende") << 4.0 << 1 << 4.0;
        QTest::newRow("unteres Ende") << 0.1 << -1 << 0.1;
    }
    void stufen() {
        QFETCH(double, von);
        QFETCH(int, richtung);
        QFETCH(double, nach);
        QCOMPARE(NaechsteZoomstufe(von, richtung), nach);
    }

    // The list's five steps lie on the ladder, so the wheel reaches each.
    void listenstufenAufDerLeiter() {
        for (double z : kZoomfaktoren)
            QVERIFY(std::find(kZoomstufen.begin(), kZoomstufen.end(), z) != kZoomstufen.end());
    }

    // A free factor empties the list's choice; a step of the list chooses it.
    void freiUndStufe() {
        Designer d;
        NeuerEntwurf(d);
        ZoomFreiSetzen(d, 0.75);
        QCOMPARE(d.zoomIndex, -1);
        QCOMPARE(d.etiketten[0].topLeft(), QPointF(567, 567) * 1.5);
        ZoomFreiSetzen(d, 1.5);
        QCOMPARE(d.zoomIndex, 3);
        ZoomFreiSetzen(d, 40);
        QCOMPARE(d.zoom, kZoomMaximum);
    }

    // A4 (11906 x 16838) in a view of 6000 x 6000 twips: the height decides.
    void fenster_data() {
        QTest::addColumn<QSizeF>("sicht");
        QTest::addColumn<double>("zoom");
        QTest::newRow("hoch") << QSizeF(6000, 6000) << 6000.0 / 16838;
        QTest::newRow("breit") << QSizeF(5953, 60000) << 0.5;
        QTest::newRow("winzig") << QSizeF(100, 100) << kZoomMinimum;
        QTest::newRow("leer") << QSizeF(0, 0) << 0.5;
    }
    void fenster() {
        QFETCH(QSizeF, sicht);
        QFETCH(double, zoom);
        Designer d;
        NeuerEntwurf(d);
        QCOMPARE(FensterZoom(d, sicht), zoom);
    }

    // The point of the sheet under the pointer stays at the same place of
    // the view.
    void punktBleibt_data() {
        QTest::addColumn<QPointF>("zeiger");
        QTest::addColumn<QPointF>("ansicht");
        QTest::addColumn<double>("vorher");
        QTest::addColumn<double>("nachher");
        QTest::newRow("vergroessern") << QPointF(3000, 2000) << QPointF(0, 0) << 0.5 << 0.67;
        QTest::newRow("verkleinern") << QPointF(9000, 7000) << QPointF(4000, 3000) << 2.0 << 1.75;
    }
    void punktBleibt() {
        QFETCH(QPointF, zeiger);
        QFETCH(QPointF, ansicht);
        QFETCH(double, vorher);
        QFETCH(double, nachher);
        const QPointF neu = AnsichtNachZoom(zeiger, ansicht, vorher, nachher);
        const QPointF zeigerNeu = zeiger / vorher * nachher;
        QCOMPARE(zeigerNeu - neu, zeiger - ansicht);
    }
};

QTEST_GUILESS_MAIN(TestZoom)
#include "tst_zoom.moc"
