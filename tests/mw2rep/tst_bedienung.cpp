// The designer window used as a label designer's user would: undo and redo
// from the keyboard, the grid, wheel zoom, several objects at once and the
// arrow keys.

#include "designerlauf.h"
#include "mw2rep/objektpanel.h"
#include "mw2rep/seitenpanel.h"
#include "mw2rep/verlauf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

void Strg(Designerlauf& l, Qt::Key taste, Qt::KeyboardModifiers weitere = {}) {
    QTest::keyClick(l.fenster.get(), taste, Qt::ControlModifier | weitere);
    QApplication::processEvents();
}

// Takes hold of object i, moves it by (dx, dy) pixels and drops it there.
void Ziehen(Designerlauf& l, int i, int dx, int dy) {
    const QPoint griff = l.Auf(i, 6, 4);
    QTest::mouseClick(l.pic(), Qt::LeftButton, {}, griff);
    QTest::mouseMove(l.pic(), griff + QPoint(dx, dy));
    QTest::mouseClick(l.pic(), Qt::LeftButton, {}, griff + QPoint(dx, dy));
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
