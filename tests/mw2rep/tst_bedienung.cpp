// The designer window used as a label designer's user would: undo and redo
// from the keyboard, the grid, wheel zoom, several objects at once and the
// arrow keys.

#include "designerlauf.h"
#include "mw2rep/ansicht.h"
#include "mw2rep/mehrfachauswahl.h"
#include "mw2rep/objektpanel.h"
#include "mw2rep/raster.h"
#include "mw2rep/seitenpanel.h"
#include "mw2rep/verlauf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

void Strg(Designerlauf& l, Qt::Key taste, Qt::KeyboardModifiers weitere = {}) {
    QTest::keyClick(l.fenster.get(), taste, Qt::ControlModifier | weitere);
    QApplication::processEvents();
}

// A mouse event with modifiers, which QTest's mouse moves do not carry.
void Maus(Designerlauf& l, QEvent::Type typ, QPoint wo, Qt::KeyboardModifiers tasten) {
    const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, QPointF(wo), l.pic()->mapToGlobal(QPointF(wo)), knopf, knopf, tasten);
    QApplication::sendEvent(l.pic(), &e);
}

// Takes hold of object i, moves it by (dx, dy) pixels and drops it there.
void Ziehen(Designerlauf& l, int i, int dx, int dy) {
    const QPoint griff = l.Auf(i, 6, 4);
    QTest::mouseClick(l.pic(), Qt::LeftButton, {}, griff);
    // On a real display QTest moves the pointer itself, which reports back
    // later; the move goes straight to the canvas instead.
    Maus(l, QEvent::MouseMove, griff + QPoint(dx, dy), Qt::NoModifier);
    QTest::mouseClick(l.pic(), Qt::LeftButton, {}, griff + QPoint(dx, dy));
}

// Whether a length of the sheet lies on a line of the grid (within the
// rounding to whole twips).
bool AufRaster(const Designer& d, int twips) {
    const double k = twips / d.gitter.abstand;
    return std::abs(std::round(k) * d.gitter.abstand - twips) <= 0.5;
}

// Three text objects side by side in the first cell: 0 and 1 in the top
// row, 2 below them on the right.
void Drei(Designerlauf& l) {
    l.Ausloesen("mnuObjNeu");
    l.Ausloesen("mnuObjNeu");
    const QRect lagen[3] = {{0, 0, 1500, 600}, {2000, 0, 1500, 600}, {2600, 2000, 1500, 600}};
    for (int i = 0; i < 3; ++i) {
        auto& w = l.d.Objekt(i).wert;
        w[Obj::Links] = lagen[i].left();
        w[Obj::Oben] = lagen[i].top();
        w[Obj::Breite] = lagen[i].width();
        w[Obj::Hoehe] = lagen[i].height();
    }
    l.Ausloesen("mnuObjAuswahl0");
    ObjekteAnzeigen(l.d);
    l.fenster->Anzeigen();
}

using Aenderung = std::function<void(Designerlauf&)>;

} // namespace

Q_DECLARE_METATYPE(Aenderung)

class TestBedienung : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Ctrl+Z takes a drag back and the report counts as saved again, so
    // ending asks only "Programm beenden?"; Ctrl+Y brings the drag back.
    void rueckgaengigUndWiederherstellen() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QVERIFY(!l.fenster->aktion(QStringLiteral("mnuRueckgaengig"))->isEnabled());
        Ziehen(l, 0, 60, 40);
        const auto verschoben = l.d.Objekt(0).wert;
        QVERIFY(verschoben[Obj::Links] > 0 && verschoben[Obj::Oben] > 0);
        QVERIFY(!l.d.gespeichert);
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuRueckgaengig"))->isEnabled());
        Strg(l, Qt::Key_Z);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 0);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Oben], 0);
        QCOMPARE(l.d.etiketten[0].topLeft(), l.d.innenRahmen[0].topLeft());
        QVERIFY(l.d.gespeichert);
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuWiederherstellen"))->isEnabled());
        Strg(l, Qt::Key_Y);
        QCOMPARE(l.d.Objekt(0).wert, verschoben);
        QVERIFY(!l.d.gespeichert);
        Strg(l, Qt::Key_Z);
        l.t.dialoge.Antwort(Knopf::Nein);
        l.Ausloesen("mnuDatei6");
        QCOMPARE(l.t.dialoge.texte().last(), QStringLiteral("Programm beenden?"));
        QCOMPARE(l.beendet, 0);
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuRueckgaengig"))->text(),
                 QStringLiteral("Rückgängig"));
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuWiederherstellen"))->text(),
                 QStringLiteral("Wiederherstellen"));
    }

    // F9 switches the grid, which the next start remembers; a drag lands
    // on it, and with Alt held where the pointer lets go.
    void raster() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QVERIFY(!l.d.gitter.an);
        l.Taste(Qt::Key_F9);
        QVERIFY(l.d.gitter.an);
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuRaster"))->isChecked());
        Designer naechster;
        RasterLaden(naechster, l.d.startordner);
        QVERIFY(naechster.gitter.an);

        Ziehen(l, 0, 47, 61);
        QVERIFY(l.d.Objekt(0).wert[Obj::Links] > 0);
        QVERIFY(AufRaster(l.d, l.d.Objekt(0).wert[Obj::Links]));
        QVERIFY(AufRaster(l.d, l.d.Objekt(0).wert[Obj::Oben]));

        const QPoint griff = l.Auf(0, 6, 4);
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, griff);
        Maus(l, QEvent::MouseMove, griff + QPoint(9, 0), Qt::AltModifier);
        QVERIFY(!l.d.hilfslinieX);
        Maus(l, QEvent::MouseButtonPress, griff + QPoint(9, 0), Qt::AltModifier);
        QVERIFY(!l.d.bewegen);
        QVERIFY(!AufRaster(l.d, l.d.Objekt(0).wert[Obj::Links]));

        l.t.dialoge.EingabeAntwort(QStringLiteral("2,5"));
        l.Ausloesen("mnuRasterabstand");
        QCOMPARE(l.t.dialoge.texte().last(), QStringLiteral("Rasterabstand (mm):"));
        RasterLaden(naechster, l.d.startordner);
        QCOMPARE(naechster.gitter.abstand, 2.5 * double(56.69f));
        l.Taste(Qt::Key_F9);
        RasterLaden(naechster, l.d.startordner);
        QVERIFY(!naechster.gitter.an);
    }

    // Ctrl + wheel zooms about the pointer: the label's corner under it
    // stays where it was in the view; "An Fenster anpassen" shows the sheet.
    void radUndFenster() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.fenster->ZoomSetzen(2);
        l.Ausloesen("mnuObjKopie");
        QWidget* sicht = l.pic()->parentWidget();
        for (int notch : {120, 120, -120}) {
            const QPoint ecke = l.Etikett(1).topLeft();
            const QPoint vorher = l.pic()->mapTo(sicht, ecke);
            QWheelEvent rad(QPointF(ecke), l.pic()->mapToGlobal(QPointF(ecke)), QPoint(),
                            QPoint(0, notch), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                            false);
            QApplication::sendEvent(l.pic(), &rad);
            const QPoint nachher = l.pic()->mapTo(sicht, l.Etikett(1).topLeft());
            QVERIFY2((nachher - vorher).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(nachher.x()).arg(nachher.y())));
        }
        QCOMPARE(l.d.zoom, 1.25);
        QCOMPARE(l.fenster->cboAnsicht->currentIndex(), -1);
        QCOMPARE(l.fenster->cboAnsicht->placeholderText(), QStringLiteral("125%"));
        QVERIFY(l.fenster->hsc->value() > 0);

        l.Ausloesen("mnuFensterAnpassen");
        const QSize platz = sicht->size();
        QVERIFY(l.pic()->width() <= platz.width() && l.pic()->height() <= platz.height());
        QVERIFY(platz.height() - l.pic()->height() <= 1 || platz.width() - l.pic()->width() <= 1);
        QCOMPARE(l.pic()->pos(), QPoint(0, 0));
        l.Ausloesen("mnuAnsicht4");
        QCOMPARE(l.fenster->cboAnsicht->currentText(), QStringLiteral("200%"));
    }

    // Shift + click and a rubber band choose several objects; they move
    // together and are deleted after one question.
    void mehrereObjekte() {
        Designerlauf l;
        QVERIFY(l.Neu());
        Drei(l);
        QTest::mouseClick(l.pic(), Qt::LeftButton, Qt::ShiftModifier, l.Auf(1, 20, 10));
        QCOMPARE(Ausgewaehlt(l.d), (std::vector<int>{0, 1}));
        Ziehen(l, 0, 30, 45);
        const int dx = l.d.Objekt(0).wert[Obj::Links];
        const int dy = l.d.Objekt(0).wert[Obj::Oben];
        QVERIFY(dx > 0 && dy > 0);
        QCOMPARE(l.d.Objekt(1).wert[Obj::Links], 2000 + dx);
        QCOMPARE(l.d.Objekt(1).wert[Obj::Oben], dy);
        QCOMPARE(l.d.Objekt(2).wert[Obj::Links], 2600);

        // A band around objects 1 and 2, from a point beside every label.
        const QRect um = l.Etikett(1).united(l.Etikett(2)).adjusted(-4, -4, 4, 4);
        QTest::mousePress(l.pic(), Qt::LeftButton, {}, um.bottomRight());
        Maus(l, QEvent::MouseMove, um.center(), Qt::NoModifier);
        Maus(l, QEvent::MouseMove, um.topLeft(), Qt::NoModifier);
        QTest::mouseRelease(l.pic(), Qt::LeftButton, {}, um.topLeft());
        QCOMPARE(Ausgewaehlt(l.d), (std::vector<int>{1, 2}));

        l.t.dialoge.Antwort(Knopf::Ja);
        Strg(l, Qt::Key_L);
        QCOMPARE(l.t.dialoge.texte().last(), QStringLiteral("2 Objekte aus der Liste entfernen?"));
        QCOMPARE(l.d.LetztesObjekt(), 0);
        Strg(l, Qt::Key_Z);
        QCOMPARE(l.d.LetztesObjekt(), 2);
        QCOMPARE(Ausgewaehlt(l.d), (std::vector<int>{1, 2}));
    }

    // The arrow keys move the current object from the start, without taking
    // hold of it: one millimetre, ten with Shift; with the grid on a copy
    // lands one grid step lower right.
    void pfeiltastenUndKopie() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QCOMPARE(QApplication::focusWidget(), l.pic());
        // Keys go where the focus is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(!l.d.bewegen);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 57);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Oben], 567);
        QCOMPARE(l.fenster->lblPosX->text(), QStringLiteral("X: 21"));
        l.Taste(Qt::Key_F9);
        Strg(l, Qt::Key_N);
        QCOMPARE(l.d.aktuell, 1);
        QCOMPARE(l.d.Objekt(1).wert[Obj::Links], 283);
        QCOMPARE(l.d.Objekt(1).wert[Obj::Oben], 850);
        Strg(l, Qt::Key_Z);
        Strg(l, Qt::Key_Z);
        Strg(l, Qt::Key_Z);
        QCOMPARE(l.d.LetztesObjekt(), 0);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 0);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Oben], 0);
        QVERIFY(l.d.gespeichert);
    }

    // A value stored in a panel is one step of its own.
    void panelwerte_data() {
        QTest::addColumn<Aenderung>("aendern");
        QTest::newRow("Objekt links") << Aenderung([](Designerlauf& l) {
            l.Taste(Qt::Key_F7);
            Objektpanel* p = l.fenster->objektpanel();
            p->txtObj[0]->setText(QStringLiteral("12"));
            Designerlauf::Verlassen(p->txtObj[0], p->txtObj[1]);
            p->txtObjStandard[1]->setText(QStringLiteral("Seite *P*"));
            Designerlauf::Verlassen(p->txtObjStandard[1], p->txtObj[1]);
            QTest::mouseClick(p->cmdObj[0], Qt::LeftButton);
        });
        QTest::newRow("Trennlinien") << Aenderung([](Designerlauf& l) {
            l.Taste(Qt::Key_F5);
            Seitenpanel* p = l.fenster->seitenpanel();
            QTest::mouseClick(p->chkRpt[0], Qt::LeftButton);
            QTest::mouseClick(p->chkRpt[1], Qt::LeftButton);
            QTest::mouseClick(p->cmdRpt[0], Qt::LeftButton);
        });
    }
    void panelwerte() {
        QFETCH(Aenderung, aendern);
        Designerlauf l;
        QVERIFY(l.Neu());
        const Reportdefinition vorher = l.d.report;
        aendern(l);
        QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
        const Reportdefinition nachher = l.d.report;
        Strg(l, Qt::Key_Z);
        Strg(l, Qt::Key_Z);
        QCOMPARE(l.d.report, vorher);
        QVERIFY(!l.fenster->verlauf().KannRueckgaengig());
        Strg(l, Qt::Key_Y);
        QVERIFY(!(l.d.report == vorher));
        Strg(l, Qt::Key_Y);
        QCOMPARE(l.d.report, nachher);
    }
};

QTEST_MAIN(TestBedienung)
#include "tst_bedienung.moc"
