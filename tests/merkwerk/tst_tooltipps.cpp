#include "gemeinsam/tooltipp.h"
#include "merkwerk/frmtooltip.h"
#include "testsupport/programmlauf.h"

#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using Lauf = Programmlauf;

namespace {

// A window with three buttons: one with a tip, one with an empty tip, one
// without a tag.
struct Knopfleiste {
    QWidget fenster;
    QToolButton* mitTipp = new QToolButton(&fenster);
    QToolButton* leererTipp = new QToolButton(&fenster);
    QToolButton* ohneTag = new QToolButton(&fenster);

    Knopfleiste() {
        TippSetzen(*mitTipp, QStringLiteral("Vorige Karte (F3)"));
        TippSetzen(*leererTipp, QString());
        mitTipp->setGeometry(0, 0, 22, 22);
        leererTipp->setGeometry(30, 0, 22, 22);
        ohneTag->setGeometry(60, 0, 22, 22);
        fenster.resize(100, 40);
    }
};

// The tip window with the pointer and the control under it set by the test.
struct Tippfenster {
    frmToolTip tipp;
    QPoint zeiger{200, 300};
    QWidget* unter = nullptr;

    Tippfenster() {
        tipp.zeigerPosition = [this] { return zeiger; };
        tipp.elementUnter = [this](QPoint) { return unter; };
    }
    void auf(QWidget* w) { unter = w; }
    QString text() const { return tipp.isVisible() ? tipp.lblToolTip->text() : QString(); }
};

QPoint Mitte(QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestTooltipps : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // One tick each: the tip follows the control under the pointer; a tag
    // without text, a control without a tag, and no control of the program
    // hide it.
    void tipPruefen() {
        Knopfleiste k;
        Tippfenster t;
        const struct {
            QWidget* unter;
            const char* text;
            int intervall;
        } schritte[] = {
            {k.mitTipp, " Vorige Karte (F3) ", frmToolTip::kZeigenMs},
            {k.mitTipp, " Vorige Karte (F3) ", frmToolTip::kZeigenMs},
            {k.leererTipp, "", frmToolTip::kWartenMs},
            {k.mitTipp, " Vorige Karte (F3) ", frmToolTip::kZeigenMs},
            {k.ohneTag, "", frmToolTip::kWartenMs},
            {k.mitTipp, " Vorige Karte (F3) ", frmToolTip::kZeigenMs},
            {nullptr, "", frmToolTip::kWartenMs},
        };
        for (const auto& s : schritte) {
            t.auf(s.unter);
            t.tipp.TipPruefen();
            QCOMPARE(t.text(), QString::fromUtf8(s.text));
            QCOMPARE(t.tipp.tmrToolTip->interval(), s.intervall);
            QVERIFY(t.tipp.tmrToolTip->isActive());
        }
    }

    // A dialog or box that opens hides the tip, and the controls of the
    // windows it blocks show none while it is open; its own controls do.
    void dialogVerbirgtTipp() {
        Knopfleiste k;
        k.fenster.show();
        Tippfenster t;
        t.auf(k.mitTipp);
        t.tipp.TipPruefen();
        QVERIFY(t.tipp.isVisible());

        QDialog box(&k.fenster);
        box.setWindowModality(Qt::ApplicationModal);
        auto* imDialog = new QToolButton(&box);
        TippSetzen(*imDialog, QStringLiteral("Auswählen"));
        box.show();
        QVERIFY(!t.tipp.isVisible());
        t.tipp.TipPruefen();
        QVERIFY(!t.tipp.isVisible());
        TippSetzen(*k.ohneTag, QStringLiteral("Nächste Karte (F4)"));
        t.auf(k.ohneTag);
        t.tipp.TipPruefen();
        QVERIFY(!t.tipp.isVisible());
        t.auf(imDialog);
        t.tipp.TipPruefen();
        QCOMPARE(t.text(), QStringLiteral(" Auswählen "));

        box.hide();
        t.auf(k.mitTipp);
        t.tipp.TipPruefen();
        QCOMPARE(t.text(), QStringLiteral(" Vorige Karte (F3) "));
    }

    // Beside the pointer, one pixel larger than its text, in the colours of
    // a tip; the pointer over the tip itself changes nothing.
    void aussehen() {
        Knopfleiste k;
        Tippfenster t;
        t.auf(k.mitTipp);
        t.tipp.TipPruefen();
        QCOMPARE(t.tipp.pos(), t.zeiger + QPoint(6, 18));
        QCOMPARE(t.tipp.size(), t.tipp.lblToolTip->size() + QSize(1, 1));
        QCOMPARE(t.tipp.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xDF));
        QVERIFY(t.tipp.windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(t.tipp.testAttribute(Qt::WA_ShowWithoutActivating));
        const QImage bild = t.tipp.grab().toImage();
        QCOMPARE(QColor(bild.pixel(0, 0)), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(QColor(bild.pixel(bild.width() - 1, bild.height() - 1)), QColor(Qt::black));
        QCOMPARE(QColor(bild.pixel(bild.width() / 2, 1)), QColor(0xFF, 0xFF, 0xDF));

        t.auf(t.tipp.lblToolTip);
        t.tipp.TipPruefen();
        QVERIFY(t.tipp.isVisible());
    }

    // Driven by its own timer: the first tip within a second, the next
    // one within milliseconds.
    void zeitgeber() {
        Knopfleiste k;
        Tippfenster t;
        QElapsedTimer uhr;
        uhr.start();
        t.auf(k.mitTipp);
        QTRY_VERIFY_WITH_TIMEOUT(t.tipp.isVisible(), 1500);
        QVERIFY(uhr.elapsed() <= 1200);
        TippSetzen(*k.ohneTag, QStringLiteral("Nächste Karte (F4)"));
        uhr.restart();
        t.auf(k.ohneTag);
        QTRY_COMPARE_WITH_TIMEOUT(t.text(), QStringLiteral(" Nächste Karte (F4) "), 200);
        t.auf(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!t.tipp.isVisible(), 200);
    }

    // The tagged controls of the program carry no tip of Qt's as well.
    void nurEigeneTipps() {
        Lauf l;
        QVERIFY(l.Starten());
        int getaggt = 0;
        QList<QWidget*> alle = l.haupt->findChildren<QWidget*>();
        alle += l.meldungen->findChildren<QWidget*>();
        for (QWidget* w : alle) {
            if (!TippText(Tag(*w))) continue;
            ++getaggt;
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(getaggt, 20 + 1 + 10); // toolbar, picture button, print panel
        QCOMPARE(TippText(Tag(*l.haupt->picCmd[2])).value_or(QString()),
                 QStringLiteral("Vorige Karte (F3)"));
        QVERIFY(l.haupt->findChild<frmToolTip*>(QStringLiteral("frmToolTip")));
    }

    // With the real pointer of an X server: onto a toolbar button, to the
    // next one, onto the list and off the window.
    void echterZeiger() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (the xcb platform)");
        Lauf l;
        QVERIFY(l.Starten());
        QVERIFY(QTest::qWaitForWindowExposed(l.haupt.get()));
        auto* tipp = l.haupt->findChild<frmToolTip*>(QStringLiteral("frmToolTip"));
        QVERIFY(tipp);
        auto text = [tipp] { return tipp->isVisible() ? tipp->lblToolTip->text() : QString(); };

        QCursor::setPos(Mitte(l.lst()));
        QTest::qWait(1100);
        QVERIFY(!tipp->isVisible());
        QElapsedTimer uhr;
        uhr.start();
        QCursor::setPos(Mitte(l.haupt->picCmd[2]));
        QTRY_VERIFY_WITH_TIMEOUT(tipp->isVisible(), 2000);
        QVERIFY2(uhr.elapsed() <= 1300, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(text(), QStringLiteral(" Vorige Karte (F3) "));
        QCOMPARE(tipp->pos(), QCursor::pos() + QPoint(6, 18));
        QCOMPARE(QApplication::activeWindow(), l.haupt.get());
        QVERIFY(!QToolTip::isVisible());

        QCursor::setPos(Mitte(l.haupt->picCmd[3]));
        QTRY_COMPARE_WITH_TIMEOUT(text(), QStringLiteral(" Nächste Karte (F4) "), 300);
        QCursor::setPos(Mitte(l.lst()));
        QTRY_VERIFY_WITH_TIMEOUT(!tipp->isVisible(), 300);

        QCursor::setPos(Mitte(l.haupt->picCmd[2]));
        QTRY_VERIFY_WITH_TIMEOUT(tipp->isVisible(), 2000);
        const QRect schirm = l.haupt->screen()->geometry();
        QCursor::setPos(schirm.left() + 5, schirm.bottom() - 2);
        QVERIFY(!l.haupt->frameGeometry().contains(QCursor::pos()));
        QTRY_VERIFY_WITH_TIMEOUT(!tipp->isVisible(), 300);
        QVERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestTooltipps)
#include "tst_tooltipps.moc"
