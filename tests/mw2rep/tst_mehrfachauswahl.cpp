// Several objects at once: choosing them, moving them together, deleting
// and aligning them, without a window.

#include "entwurf.h"
#include "mw2rep/auswahl.h"
#include "mw2rep/mehrfachauswahl.h"
#include "mw2rep/objektbefehle.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

// 2 x 2 cells with an inner area of 3500 x 2500 twips from (1200, 600) on
// the sheet, at (600, 300) of the canvas at 50 %. Objects 0 to 2 in every
// cell, 3 once per sheet.
const QString kSeite = QStringLiteral("10000;8000;1000;500;1000;1500;0;0;2;2;200;100;300;400;0;0;");

void Vier(Designer& d) {
    Entwurf(d, kSeite,
            {Objektzeile(100, 100, 1000, 500, 0, 1, "o0"),
             Objektzeile(1200, 800, 600, 300, 0, 1, "o1"),
             Objektzeile(2500, 1600, 800, 400, 0, 1, "o2"),
             Objektzeile(5000, 5000, 1000, 400, 1, 1, "o3")});
}

QList<QRect> Lagen(const Designer& d) {
    QList<QRect> l;
    for (const Reportobjekt& o : d.report.objekte)
        l << QRect(o.wert[Obj::Links], o.wert[Obj::Oben], o.wert[Obj::Breite], o.wert[Obj::Hoehe]);
    return l;
}

QStringList Inhalte(const Designer& d) {
    QStringList l;
    for (const Reportobjekt& o : d.report.objekte)
        l << o.inhalt;
    return l;
}

const QRect k0(100, 100, 1000, 500);
const QRect k1(1200, 800, 600, 300);
const QRect k2(2500, 1600, 800, 400);
const QRect k3(5000, 5000, 1000, 400);

} // namespace

class TestMehrfachauswahl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Objects 0 (current), 1 and 2 chosen, or the current and the sheet
    // object 3; where all four lie afterwards.
    void ausrichten_data() {
        QTest::addColumn<QList<int>>("weitere");
        QTest::addColumn<int>("wie");
        QTest::addColumn<QList<QRect>>("lagen");
        const QList<int> zwei{1, 2};
        QTest::newRow("links") << zwei << int(Ausrichtung::Links)
                               << QList<QRect>{k0, {100, 800, 600, 300}, {100, 1600, 800, 400}, k3};
        QTest::newRow("rechts") << zwei << int(Ausrichtung::Rechts)
                                << QList<QRect>{
                                       {2300, 100, 1000, 500}, {2700, 800, 600, 300}, k2, k3};
        QTest::newRow("oben") << zwei << int(Ausrichtung::Oben)
                              << QList<QRect>{k0, {1200, 100, 600, 300}, {2500, 100, 800, 400}, k3};
        QTest::newRow("unten") << zwei << int(Ausrichtung::Unten)
                               << QList<QRect>{
                                      {100, 1500, 1000, 500}, {1200, 1700, 600, 300}, k2, k3};
        QTest::newRow("Mitten auf einer Senkrechten")
            << zwei << int(Ausrichtung::MitteWaagrecht)
            << QList<QRect>{
                   {1200, 100, 1000, 500}, {1400, 800, 600, 300}, {1300, 1600, 800, 400}, k3};
        QTest::newRow("Mitten auf einer Waagrechten")
            << zwei << int(Ausrichtung::MitteSenkrecht)
            << QList<QRect>{
                   {100, 800, 1000, 500}, {1200, 900, 600, 300}, {2500, 850, 800, 400}, k3};
        QTest::newRow("gleiche Breite")
            << zwei << int(Ausrichtung::GleicheBreite)
            << QList<QRect>{k0, {1200, 800, 1000, 300}, {2500, 1600, 1000, 400}, k3};
        QTest::newRow("gleiche Hoehe")
            << zwei << int(Ausrichtung::GleicheHoehe)
            << QList<QRect>{k0, {1200, 800, 600, 500}, {2500, 1600, 800, 500}, k3};
        QTest::newRow("waagrecht verteilen") << zwei << int(Ausrichtung::VerteilenWaagrecht)
                                             << QList<QRect>{k0, {1500, 800, 600, 300}, k2, k3};
        QTest::newRow("senkrecht verteilen") << zwei << int(Ausrichtung::VerteilenSenkrecht)
                                             << QList<QRect>{k0, {1200, 950, 600, 300}, k2, k3};
        // Edges count on the sheet: the sheet object goes to the cell
        // object's left edge at 1300 of the sheet.
        QTest::newRow("Seitenobjekt links") << QList<int>{3} << int(Ausrichtung::Links)
                                            << QList<QRect>{k0, k1, k2, {1300, 5000, 1000, 400}};
        // The cell object cannot follow the sheet object to 6000: it stops
        // at its cell's edge.
        QTest::newRow("rechts bis an den Zellrand")
            << QList<int>{3} << int(Ausrichtung::Rechts)
            << QList<QRect>{{2500, 100, 1000, 500}, k1, k2, k3};
        QTest::newRow("allein") << QList<int>{} << int(Ausrichtung::Rechts)
                                << QList<QRect>{k0, k1, k2, k3};
    }
    void ausrichten() {
        QFETCH(QList<int>, weitere);
        QFETCH(int, wie);
        QFETCH(QList<QRect>, lagen);
        Designer d;
        Vier(d);
        d.weitere.assign(weitere.begin(), weitere.end());
        d.gespeichert = true;
        const bool geaendert = Ausrichten(d, Ausrichtung(wie));
        QCOMPARE(Lagen(d), lagen);
        QCOMPARE(geaendert, !weitere.isEmpty());
        QCOMPARE(d.gespeichert, weitere.isEmpty());
        QCOMPARE(d.etiketten[1].left(), d.innenRahmen[0].left() + lagen[1].left() * d.zoom);
    }

    // The chosen labels move with the one held and stop together when one
    // of them reaches its area's edge; the drop stores every one.
    void gemeinsamZiehen() {
        Designer d;
        Vier(d);
        d.weitere = {2, 3};
        EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
        const QPointF start = d.etiketten[0].topLeft() + QPointF(10, 10);
        LeinwandBewegen(d, start + QPointF(1000, 50) * d.zoom);
        Ablegen(d);
        // Object 2 ends at 3500, the inner area's right edge.
        QCOMPARE(Lagen(d),
                 (QList<QRect>{
                     {300, 150, 1000, 500}, k1, {2700, 1650, 800, 400}, {5200, 5050, 1000, 400}}));
    }

    // Shift + press adds an object or takes it out again; a plain press on
    // a chosen one makes it current and keeps the choice; a rubber band
    // chooses what lies wholly inside it.
    void waehlen() {
        Designer d;
        Vier(d);
        const QPointF auf2 = d.etiketten[2].center();
        QVERIFY(UmschaltDruecken(d, auf2));
        QVERIFY(UmschaltDruecken(d, d.etiketten[1].center()));
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{0, 2, 1}));
        QVERIFY(UmschaltDruecken(d, auf2));
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{0, 1}));
        QVERIFY(!UmschaltDruecken(d, QPointF(5, 5)));
        LeinwandDruecken(d, d.etiketten[1].center());
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{1, 0}));
        LeinwandDruecken(d, auf2);
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{2}));

        d.aktuell = 0;
        const QRectF um12 = d.etiketten[1].united(d.etiketten[2]).adjusted(-5, -5, 5, 5);
        QVERIFY(RahmenAuswaehlen(d, um12, false));
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{1, 2}));
        QVERIFY(RahmenAuswaehlen(d, d.etiketten[0].adjusted(-5, -5, 5, 5), true));
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{1, 2, 0}));
        // Cutting a label only, or nothing: the choice stays.
        QVERIFY(!RahmenAuswaehlen(d, d.etiketten[3].adjusted(10, 10, 0, 0), false));
        QVERIFY(!RahmenAuswaehlen(d, QRectF(10, 10, 20, 20), false));
        QCOMPARE(Ausgewaehlt(d), (std::vector<int>{1, 2, 0}));
    }

    // The arrow keys without a held object: objects 0 and 1 go one unit,
    // or with the grid on to the current object's next grid line, ten times
    // with Shift; together, and no further than the first of them can.
    void pfeile_data() {
        QTest::addColumn<bool>("gitter");
        QTest::addColumn<int>("einheit");
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("zehn");
        QTest::addColumn<QPoint>("nach0");
        QTest::addColumn<QPoint>("nach1");
        const int mm = int(Einheit::Millimeter);
        QTest::newRow("mm rechts")
            << false << mm << int(Qt::Key_Right) << false << QPoint(157, 100) << QPoint(1257, 800);
        QTest::newRow("mm zehn nach unten")
            << false << mm << int(Qt::Key_Down) << true << QPoint(100, 667) << QPoint(1200, 1367);
        QTest::newRow("twip links") << false << int(Einheit::Twip) << int(Qt::Key_Left) << false
                                    << QPoint(99, 100) << QPoint(1199, 800);
        QTest::newRow("Raster rechts")
            << true << mm << int(Qt::Key_Right) << false << QPoint(283, 100) << QPoint(1383, 800);
        QTest::newRow("Raster oben")
            << true << mm << int(Qt::Key_Up) << false << QPoint(100, 0) << QPoint(1200, 700);
        QTest::newRow("Raster zehn nach links bis zum Rand")
            << true << mm << int(Qt::Key_Left) << true << QPoint(0, 100) << QPoint(1100, 800);
    }
    void pfeile() {
        QFETCH(bool, gitter);
        QFETCH(int, einheit);
        QFETCH(int, taste);
        QFETCH(bool, zehn);
        QFETCH(QPoint, nach0);
        QFETCH(QPoint, nach1);
        Designer d;
        Vier(d);
        d.weitere = {1};
        d.gitter.an = gitter;
        d.einheit = Einheit(einheit);
        QVERIFY(!PfeilSchieben(d, Qt::Key_A, false));
        QVERIFY(d.gespeichert);
        QVERIFY(PfeilSchieben(d, taste, zehn));
        const QList<QRect> l = Lagen(d);
        QCOMPARE(l[0].topLeft(), nach0);
        QCOMPARE(l[1].topLeft(), nach1);
        QCOMPARE(l[2], k2);
        QVERIFY(!d.gespeichert);
        QVERIFY(!d.bewegen);
    }

    // Deleting takes all chosen objects after one question; the current
    // one stays when all are chosen.
    void loeschen_data() {
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<QList<int>>("weitere");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QStringList>("bleiben");
        QTest::addColumn<int>("danach");
        QTest::newRow("zwei") << 1 << QList<int>{3} << true << "2 Objekte aus der Liste entfernen?"
                              << QStringList{"o0", "o2"} << 1;
        QTest::newRow("hinter dem aktuellen")
            << 3 << QList<int>{1} << true << "2 Objekte aus der Liste entfernen?"
            << QStringList{"o0", "o2"} << 1;
        QTest::newRow("Nein") << 1 << QList<int>{3} << false << "2 Objekte aus der Liste entfernen?"
                              << QStringList{"o0", "o1", "o2", "o3"} << 1;
        QTest::newRow("alle") << 2 << QList<int>{0, 1, 3} << true
                              << "3 Objekte aus der Liste entfernen?" << QStringList{"o2"} << 0;
    }
    void loeschen() {
        QFETCH(int, aktuell);
        QFETCH(QList<int>, weitere);
        QFETCH(bool, ja);
        QFETCH(QString, frage);
        QFETCH(QStringList, bleiben);
        QFETCH(int, danach);
        TestDienste t;
        Designer d;
        Vier(d);
        d.aktuell = aktuell;
        d.weitere.assign(weitere.begin(), weitere.end());
        t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        QCOMPARE(ObjektEntfernen(d), ja);
        QCOMPARE(t.dialoge.texte(), QStringList{frage});
        QCOMPARE(Inhalte(d), bleiben);
        QCOMPARE(d.aktuell, danach);
        QCOMPARE(d.namen.size(), size_t(bleiben.size()));
        QCOMPARE(d.etiketten.size(), size_t(bleiben.size()));
        QVERIFY(d.weitere.empty() || !ja);
    }
};

QTEST_GUILESS_MAIN(TestMehrfachauswahl)
#include "tst_mehrfachauswahl.moc"
