// The preview window as a user pages and zooms it; run it under a real X
// server too (QT_QPA_PLATFORM=xcb), where keys go through the window system.

#include "drucken/vorschaufenster.h"
#include "testquelle.h"
#include "testsupport/testdienste.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Four cells a sheet, the card number large in each, so that every sheet
// looks different.
const QStringList kReport = {
    QStringLiteral("11905;16837;0;0;0;0;0;0;2;2;417;482;417;482;1;0;"),
    QStringLiteral("0;0;4000;1200;0;0;0;1;0;120;36;1;0;0;0;0;0;Arial;Karte *N*;"),
    QStringLiteral("0;1500;4000;600;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Definition;"),
};

struct Fenster {
    TestDienste t;
    QTemporaryDir dir;
    TestQuelle quelle = TestQuelle::MitKarten(30); // 8 sheets
    Reportdefinition report = Report(kReport);
    Systemdrucker messung{dir.path(), QStringLiteral("Vorschau"), Systemdrucker::Ziel::Pdf};
    Vorschau vorschau{report, messung, quelle, Druckprogramm::Merkwerk,
                      Druckauftrag{1, 30, false, true, 8}};
    frmVorschau f{vorschau, messung.Masse(), QStringLiteral("Merkwerk: Vorschau"),
                  QStringLiteral("PDF-Datei im Programmordner")};

    Fenster() {
        quelle.aktuell = 1;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Keys reach the window's shortcuts only while it is the active one.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }
};

} // namespace

class TestVorschaufenster : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void blaettern() {
        Fenster w;
        frmVorschau& f = w.f;
        QCOMPARE(f.Seite(), 1);
        QCOMPARE(f.lblSeiten->text(), QStringLiteral("von 8"));
        QVERIFY(!f.cmdZurueck->isEnabled());
        const QImage eins = f.Ansicht();

        f.cmdVor->click();
        QCOMPARE(f.Seite(), 2);
        QCOMPARE(f.txtSeite->value(), 2);
        const QImage zwei = f.Ansicht();
        QCOMPARE(zwei.size(), eins.size());
        QVERIFY(zwei != eins);

        f.cmdLetzte->click();
        QCOMPARE(f.Seite(), 8);
        QVERIFY(!f.cmdVor->isEnabled());
        QTest::keyClick(&f, Qt::Key_PageUp);
        QCOMPARE(f.Seite(), 7);
        QTest::keyClick(&f, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.Seite(), 1);
        QCOMPARE(f.Ansicht(), eins);
        QTest::keyClick(&f, Qt::Key_PageDown);
        QCOMPARE(f.Seite(), 2);

        f.txtSeite->setValue(5);
        QCOMPARE(f.Seite(), 5);
        f.txtSeite->setValue(99); // held to the last sheet by the box
        QCOMPARE(f.Seite(), 8);
        f.cmdErste->click();
        QCOMPARE(f.Seite(), 1);
    }

    void zweiSeitenNebeneinander() {
        Fenster w;
        frmVorschau& f = w.f;
        f.ZoomSetzen({Vorschauzoom::Art::Prozent, 50});
        const QImage eine = f.Ansicht();
        f.optZweiSeiten->click();
        QCOMPARE(f.Nebeneinander(), 2);
        const QImage zwei = f.Ansicht();
        QCOMPARE(zwei.height(), eine.height());
        QVERIFY(zwei.width() > eine.width() * 3 / 2);
        // Paging goes by two sheets; the last one stands alone.
        f.cmdVor->click();
        QCOMPARE(f.Seite(), 3);
        f.cmdLetzte->click();
        QCOMPARE(f.Seite(), 8);
        f.Blaettern(-1);
        QCOMPARE(f.Seite(), 6);
        f.optEineSeite->click();
        QCOMPARE(f.Ansicht().size(), eine.size());
    }

    void zoom_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("faktor"); // pixels per inch over the screen's
        QTest::newRow("50 %") << 2 << 0.5;
        QTest::newRow("100 %") << 4 << 1.0;
        QTest::newRow("200 %") << 6 << 2.0;
        QTest::newRow("400 %") << 8 << 4.0;
    }
    void zoom() {
        QFETCH(int, index);
        QFETCH(double, faktor);
        Fenster w;
        frmVorschau& f = w.f;
        f.cboZoom->setCurrentIndex(index);
        emit f.cboZoom->activated(index);
        QCOMPARE(f.Zoom().art, Vorschauzoom::Art::Prozent);
        QCOMPARE(f.PixelJeZoll(), f.logicalDpiX() * faktor);
        // A4 at that resolution, plus the desk around it.
        const QImage a = f.Ansicht();
        QVERIFY(qAbs(a.width() - (11906 * f.PixelJeZoll() / 1440 + 32)) <= 2);
    }

    void einpassen() {
        Fenster w;
        frmVorschau& f = w.f;
        f.resize(700, 900);
        f.ZoomSetzen({Vorschauzoom::Art::Seitenbreite, 100});
        QCoreApplication::processEvents();
        const QWidget* sicht = f.findChild<QWidget*>(QStringLiteral("picBlatt"))->parentWidget();
        QVERIFY(qAbs(f.Ansicht().width() - sicht->width()) <= 2);
        f.ZoomSetzen({Vorschauzoom::Art::GanzeSeite, 100});
        QCoreApplication::processEvents();
        QVERIFY(f.Ansicht().height() <= sicht->height() + 2);
        QVERIFY(f.Ansicht().width() < sicht->width());
    }
};

QTEST_MAIN(TestVorschaufenster)
#include "tst_vorschaufenster.moc"
