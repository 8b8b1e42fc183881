// The designer window with its real canvas and panels: mouse, keys, zoom,
// the panels of the message window and the file chooser.

#include "designerlauf.h"
#include "drucken/vorschaufenster.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/schriftpanel.h"
#include "mw2rep/ansicht.h"
#include "mw2rep/objektpanel.h"
#include "mw2rep/seitenpanel.h"
#include "plattform/qtdialoge.h"
#include "plattform/systemdrucker.h"
#include "testsupport/beschriftung.h"
#include "testsupport/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The default front-side report, as merkwerk writes it.
const QByteArray kRep1 =
    "Merkwerk\r\nVorderseite\r\n11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;\r\n"
    "0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;\r\n"
    "0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;\r\n";

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens rep1.rpt of the start folder through "&Öffnen..." and the chooser.
bool Rep1Oeffnen(Designerlauf& l) {
    // The file is written first so that the chooser finds it. A short write counts as a failure
    // just as a failed open does.
    QFile f(l.dir.filePath("rep1.rpt"));
    if (!f.open(QIODevice::WriteOnly) || f.write(kRep1) != kRep1.size()) return false;
    f.close();
    // The chooser opens only after a question during "&Öffnen...". The scripted answer Ja must
    // therefore be queued before the menu command runs.
    l.t.dialoge.Antwort(Knopf::Ja);
    l.Ausloesen("mnuDatei0");
    Dateiauswahl* a = l.fenster->dateiauswahl();
    a->txtDatei->setText(QStringLiteral("rep1.rpt"));
    // cmdDatei[1] is the chooser's confirming button. The open happens inside this click, so the
    // checks below see its result at once.
    QTest::mouseClick(a->cmdDatei[1], Qt::LeftButton);
    // The helper succeeds only if the report took the bare file name, counts as saved and the
    // designer window has the keyboard again. Tests rely on all three before they change anything.
    return l.d.dateiname == QStringLiteral("rep1.rpt") && l.d.gespeichert &&
           QTest::qWaitForWindowActive(l.fenster.get());
}

// The program's own message boxes in place of the scripted ones.
struct EchteDialoge {
    // The real Qt message boxes carry the program's title. speichernFrage checks that title
    // against the text of the box.
    QtDialoge dialoge{QStringLiteral("Merkwerk (Reportgenerator)")};
    // Members are initialised before the constructor body runs. So vorher still holds the previous
    // service pointer when the body replaces it, and the destructor puts it back when the object
    // leaves scope.
    Dialoge* vorher = dienste().dialoge;
    EchteDialoge() { dienste().dialoge = &dialoge; }
    ~EchteDialoge() { dienste().dialoge = vorher; }
};

// These are the four ways a user can meet a box. The int values travel through the data table of
// speichernFrage.
enum Antwort { Escape, Schliessen, Ja, Nein };

// Answers the next message box as a user: Escape where the keyboard is, the
// box's close button, or a click on a button. Records its text and title.
void BoxBeantworten(Antwort antwort, QString& text, QString& titel) {
    // The handler gets the next QMessageBox that appears. It returns at once when it is handed
    // none.
    ModalBeantworten<QMessageBox>([&text, &titel, antwort](QMessageBox* box) {
        if (!box) return;
        text = box->text();
        titel = box->windowTitle();
        // Key clicks only reach the box once it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(box));
        if (antwort == Escape) {
            QWidget* ziel = QApplication::focusWidget();
            // Escape goes to the focused widget when that widget lies inside the box, as a real
            // key press would. Otherwise it goes to the box itself.
            QTest::keyClick(ziel && box->isAncestorOf(ziel) ? ziel : box, Qt::Key_Escape);
        } else if (antwort == Schliessen) {
            box->close();
        } else {
            const QString knopf = antwort == Ja ? QStringLiteral("Ja") : QStringLiteral("Nein");
            for (QAbstractButton* b : box->buttons()) {
                // Buttons are matched by their visible text. If no button reads "Ja" or "Nein",
                // nothing is clicked here.
                if (b->text() == knopf) b->click();
            }
        }
        // Pending events are processed so that a closed box is hidden before the check below.
        QCoreApplication::processEvents();
        // A box that does not go is a failure, not a hanging test.
        if (box->isVisible()) box->buttons().constFirst()->click();
    });
}

} // namespace

// Each test slot builds its own Designerlauf and calls Neu() before anything else. No window,
// report or scripted answer carries over from one test to the next.
class TestFrmReport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void start() {
        Designerlauf l;
        // Neu() answers the start question. That is why the list of asked texts already holds it.
        QVERIFY(l.Neu());
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{QStringLiteral(
                     "Wollen Sie auf einen bereits besthenden Report zurückgreifen?")});
        QCOMPARE(l.fenster->windowTitle(), QStringLiteral("Merkwerk 2.0 (Reportgenerator)"));
        QCOMPARE(l.fenster->lblName->text(), QStringLiteral(" (Neuer Report)"));
        QCOMPARE(l.fenster->cboAnsicht->currentText(), QStringLiteral(" 50%"));
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuMass3"))->isChecked());
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuAnsicht1"))->isChecked());
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuObjAuswahl0"))->text(),
                 QStringLiteral("0: Textobjekt (Neues Objekt)"));
        // Raster() turns canvas twips into pixels. At 50 % the canvas holds half the page: an A4
        // page of 11906 by 16838 twips gives 5953 by 8419.
        const double r = l.pic()->Raster();
        QCOMPARE(l.pic()->size(), QSize(int(5953 / r), int(8419 / r)));
        QVERIFY(!l.meldungen->isVisible());
    }

    // Dragging past the inner frame's right edge leaves the object at it.
    void ziehenUeberDenRand() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // The inner frame is taken in pixels so that the pointer can be placed right of it.
        const QRect innen = l.pic()->Pixel(l.d.innenRahmen[0]);
        QTest::mousePress(l.pic(), Qt::LeftButton, {}, l.Auf(0, 5, 3));
        // A press and release on the label hangs the object on the pointer. Later moves drag it
        // with no button held.
        QTest::mouseRelease(l.pic(), Qt::LeftButton, {}, l.Auf(0, 5, 3));
        QVERIFY(l.d.bewegen);
        // The pointer stays on the canvas, right of the inner frame.
        QVERIFY(innen.right() + 20 < l.pic()->width());
        QTest::mouseMove(l.pic(), QPoint(innen.right() + 10, 300));
        // The second move goes far past the frame. The label must still stop with its right side
        // on the frame's right side.
        QTest::mouseMove(l.pic(), QPoint(l.pic()->width() - 2, 310));
        QCOMPARE(l.d.etiketten[0].right(), l.d.innenRahmen[0].right());
        // A click away from the label drops the object.
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!l.d.bewegen);
        // Links counts from the inner frame. A value of innenBreite less 1440 twips is where the
        // clamp must have left the object.
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], l.d.zellen.innenBreite - 1440);
        QVERIFY(!l.d.gespeichert);
        // The position label must show the same text the document holds in posX.
        QCOMPARE(l.fenster->lblPosX->text(), l.d.posX);
    }

    // Resizing to the smallest size: a text keeps 100 twips, a frame 15.
    void groesseMindestmass_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("minimum");
        // The menu action chooses the object kind before resizing. A text has a larger floor than
        // a frame.
        QTest::newRow("Text") << "mnuObjArt1" << 100;
        QTest::newRow("Rahmen") << "mnuObjArt4" << 15;
    }
    void groesseMindestmass() {
        QFETCH(QString, art);
        QFETCH(int, minimum);
        Designerlauf l;
        QVERIFY(l.Neu());
        l.fenster->aktion(art)->trigger();
        QApplication::processEvents();
        const QRect e = l.Etikett(0);
        // The press point is one pixel left of the label's bottom-right pixel. There a press must
        // start width and height changes together, with the diagonal cursor.
        const QPoint ecke = e.bottomRight() - QPoint(1, 0);
        QTest::mousePress(l.pic(), Qt::LeftButton, {}, ecke);
        QVERIFY(l.d.breiteAendern && l.d.hoeheAendern);
        QCOMPARE(l.pic()->cursor().shape(), Qt::SizeFDiagCursor);
        // Dragging the corner onto the label's top-left asks for a size of zero or less. The size
        // is clamped to the kind's minimum in twips instead.
        QTest::mouseMove(l.pic(), e.topLeft());
        QTest::mouseRelease(l.pic(), Qt::LeftButton, {}, e.topLeft());
        QCOMPARE(l.d.Objekt(0).wert[Obj::Breite], minimum);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Hoehe], minimum);
        // The release ends the resize and puts the normal cursor back.
        QCOMPARE(l.pic()->cursor().shape(), Qt::ArrowCursor);
    }

    // Two overlapping objects: a press in the overlap takes the one further
    // right and down; a press on the current label is the label's own.
    void ueberlappung() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // Two copies make objects 1 and 2, and the copy becomes the current object. So aktuell is
        // 2 afterwards.
        l.Ausloesen("mnuObjKopie");
        l.Ausloesen("mnuObjKopie");
        QCOMPARE(l.d.aktuell, 2);
        for (int i : {1, 2}) {
            auto& w = l.d.Objekt(i).wert;
            // Object 1 covers 1000 to 4000 twips and object 2 covers 2000 to 5000, on both axes. A
            // point just inside object 2's corner at 2000 lies in both.
            w[Obj::Links] = w[Obj::Oben] = 1000 * i;
            w[Obj::Breite] = w[Obj::Hoehe] = 3000;
        }
        // Object 0 is chosen again, so that the press below has to pick between objects that are
        // both not current.
        l.Ausloesen("mnuObjAuswahl0");
        QCOMPARE(l.d.aktuell, 0);
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuObjAuswahl0"))->isChecked());
        // The first press only selects. It does not hang the object on the pointer.
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(2, 10, 10));
        QCOMPARE(l.d.aktuell, 2);
        QVERIFY(!l.d.bewegen);
        QVERIFY(l.fenster->aktion(QStringLiteral("mnuObjAuswahl2"))->isChecked());
        // Now the press lies on the current label: it takes hold of it.
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(2, 10, 10));
        QCOMPARE(l.d.aktuell, 2);
        QVERIFY(l.d.bewegen);
        // This third click releases the object that the second click took hold of. The press on
        // object 1 after it can then select again.
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(2, 10, 10)); // drop
        // The point 5, 5 inside object 1 at 1000 lies outside object 2, which starts at 2000. So
        // object 1 is chosen.
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(1, 5, 5));
        QCOMPARE(l.d.aktuell, 1);
    }

    // Arrow keys move a hanging object one canvas twip; the display shows mm.
    void pfeiltastenInMillimetern() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(0, 5, 3));
        QVERIFY(l.d.bewegen);
        // The canvas needs the keyboard focus, because the arrow keys below are sent to it.
        QCOMPARE(QApplication::focusWidget(), l.pic());
        // The label's corner stands where the pointer put it; go back to 20 mm.
        l.d.etiketten[0].moveTo(l.d.innenRahmen[0].topLeft());
        for (int i = 0; i < 57; ++i)
            QTest::keyClick(l.pic(), Qt::Key_Right);
        // One Down step is one canvas twip, or 2 twips at 50 %. The Y display stays at 20 mm,
        // since 1136 twips are about 20.04 mm.
        QTest::keyClick(l.pic(), Qt::Key_Down);
        // 567 + 57 canvas twips at 50 % are 1248 twips: 22 mm.
        QCOMPARE(l.fenster->lblPosX->text(), QStringLiteral("X: 22"));
        QCOMPARE(l.fenster->lblPosY->text(), QStringLiteral("Y: 20"));
        // Return drops the object and writes the position into its values.
        QTest::keyClick(l.pic(), Qt::Key_Return);
        QVERIFY(!l.d.bewegen);
        // The values count from the 1134-twip inner margin. So 1248 twips become Links 114, and 2
        // twips down become Oben 2.
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 114);
        QCOMPARE(l.d.Objekt(0).wert[Obj::Oben], 2);
    }

    void zoomVerdoppeltBildlauf() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // Index 2 of the zoom list is 100 %. It is the base from which the doubling is measured.
        l.fenster->ZoomSetzen(2);
        const int bei100 = l.fenster->hsc->maximum();
        const int breite100 = l.pic()->width();
        QCOMPARE(bei100, 1190);
        l.Ausloesen("mnuAnsicht4");
        // The bars step in tens of twips. At 200 % the page is 23812 by 33676 twips, which gives
        // maxima 2381 and 3367. At 100 %, 11906 twips gave 1190.
        QCOMPARE(l.fenster->hsc->maximum(), 2381);
        QCOMPARE(l.fenster->vsc->maximum(), 3367);
        // Pixel rounding may leave the doubled width one pixel off.
        QVERIFY(qAbs(l.pic()->width() - 2 * breite100) <= 1);
        QCOMPARE(l.fenster->cboAnsicht->currentText(), QStringLiteral("200%"));
        // Scrolling moves the canvas by 10 twips a step.
        l.fenster->hsc->setValue(150);
        // The value 150 is 1500 twips, so the canvas shifts left by that many twips in pixels.
        QCOMPARE(l.pic()->x(), -int(1500 / l.pic()->Raster()));
        // The labels stay in canvas twips and are not moved by scrolling. At 200 % the 1134-twip
        // margin is at 2268.
        QCOMPARE(l.d.etiketten[0].topLeft(), QPointF(2268, 2268));
    }

    void kontextmenue() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // A right click opens the edit menu without taking hold of the object.
        QTest::mouseClick(l.pic(), Qt::RightButton, {}, l.Auf(0, 5, 3));
        // The menu may show only after the event loop has run, so the check is retried.
        QTRY_VERIFY(l.fenster->bearbeiten()->isVisible());
        QVERIFY(!l.d.bewegen);
        // The menu is closed so that it does not outlive the test.
        l.fenster->bearbeiten()->close();
    }

    // F7: the object panel; an entry counts when its box is left.
    void objektpanel() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // The object panel is shown inside the message window, which takes the edit title of the
        // current object.
        l.Taste(Qt::Key_F7);
        QVERIFY(l.meldungen->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Textobjekt '0' bearbeiten"));
        Objektpanel* p = l.fenster->objektpanel();
        QVERIFY(p->isVisible());
        // Only the options group of the object's own kind is visible.
        QVERIFY(p->frmObjOptionen[Textobjekt]->isVisible());
        QVERIFY(!p->frmObjOptionen[Feldobjekt]->isVisible());
        QCOMPARE(p->lblObj[0]->text(), QStringLiteral("Links (mm)"));
        QCOMPARE(p->lblObjGroesse->text(),
                 QStringLiteral("Max. Objektbreite: 170\nMax. Objekthöhe: 257"));
        // Focus changes only count once the message window is active. Without that, leaving the
        // box would not fire.
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        p->txtObj[0]->setText(QStringLiteral("12.34"));
        // The typed text is only taken over once the focus moves to the next box.
        Designerlauf::Verlassen(p->txtObj[0], p->txtObj[1]);
        // The box shows the value rounded to one decimal. At 1440 twips an inch, 12.3 mm are 697.3
        // twips, stored as 697.
        QCOMPARE(p->txtObj[0]->text(), QStringLiteral("12.3"));
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 697);
        // The label follows at once: margin plus Links at zoom 0.5, so (1134 + 697) * 0.5 = 915.5.
        QCOMPARE(l.d.etiketten[0].left(), (1134 + 697) * 0.5);
        p->txtObjStandard[1]->setText(QStringLiteral("Seite *P*"));
        // The content text is taken over the same way. The menu entry below shows it in brackets.
        Designerlauf::Verlassen(p->txtObjStandard[1], p->txtObj[1]);
        // cmdObj[0] closes the panel and hides the message window.
        QTest::mouseClick(p->cmdObj[0], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuObjAuswahl0"))->text(),
                 QStringLiteral("0: Textobjekt (Seite *P*)"));
    }

    // A field object with a character limit asks at once when its panel
    // opens; No leaves no limit.
    void zeichenanzahlBeimOeffnen() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Ausloesen("mnuObjArt0");
        // A limit of 20 characters is set directly in the values. The panel meets it when it
        // opens.
        l.d.Aktuell().wert[Obj::Zusatz] = 20;
        // The question comes while the panel opens, so the answer Nein is queued before
        // ObjektPanelZeigen.
        l.t.dialoge.Antwort(Knopf::Nein);
        l.fenster->ObjektPanelZeigen();
        QCOMPARE(l.t.dialoge.texte().last(),
                 QStringLiteral("Wollen Sie die Anzahl druckbaren Zeichen wirklich reduzieren?"));
        QCOMPARE(l.d.Aktuell().wert[Obj::Zusatz], 0);
        Objektpanel* p = l.fenster->objektpanel();
        QCOMPARE(p->txtObjZusatz->text(), QStringLiteral("0"));
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Feldobjekt '0' bearbeiten"));
        // The content is no list entry: "Begriff" shows, the content stays.
        QCOMPARE(p->cboObjFelder->currentText(), QStringLiteral("Begriff"));
        QCOMPARE(l.d.Aktuell().inhalt, QString());
        // List entry 3 writes its text into the object's content as soon as it is chosen.
        p->cboObjFelder->setCurrentIndex(3);
        QCOMPARE(l.d.Aktuell().inhalt, QStringLiteral("DefinitionRTF"));
        // Every queued answer has been used. No question was asked too few times.
        QVERIFY(l.t.dialoge.alleAntwortenVerbraucht());
    }

    // The picture chooser hands the path to the object and the panel.
    void grafikImportieren() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // A 4 by 4 pixel image is all the chooser needs as a BMP file to list.
        QImage(4, 4, QImage::Format_RGB32).save(l.dir.filePath("Logo.bmp"));
        l.Ausloesen("mnuObjArt3");
        l.fenster->ObjektPanelZeigen();
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Grafikobjekt bearbeiten"));
        QTest::mouseClick(l.fenster->objektpanel()->cmdObjGrafik, Qt::LeftButton);
        Dateiauswahl* a = l.fenster->dateiauswahl();
        QVERIFY(a->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Importieren Grafikdatei"));
        QCOMPARE(a->cboFilter->itemText(0), QStringLiteral("BMP-Grafiken (*.bmp)"));
        QCOMPARE(a->cboFilter->itemText(1), QStringLiteral("Alle Dateien (*.*)"));
        // Only Logo.bmp is in the folder under the BMP filter. So the list holds exactly one
        // entry.
        QCOMPARE(a->fil->count(), 1);
        a->txtDatei->setText(QStringLiteral("Logo.bmp"));
        QTest::mouseClick(a->cmdDatei[1], Qt::LeftButton);
        // The stored path is expected in lower case: the folder path plus the file name.
        const QString pfad = (l.dir.path() + QStringLiteral("/Logo.bmp")).toLower();
        QCOMPARE(l.d.Aktuell().inhalt, pfad);
        // Zusatz turns to 1 once a picture file has been taken.
        QCOMPARE(l.d.Aktuell().wert[Obj::Zusatz], 1);
        // After the chooser the object panel is shown again, with the path in its box.
        QVERIFY(l.fenster->objektpanel()->isVisible());
        QCOMPARE(l.fenster->objektpanel()->txtObjGrafik->text(), pfad);
    }

    // F5: the settings panel; three columns draw three cells.
    void seitenpanel() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // The report is marked saved so the test can see that opening the settings panel clears
        // the mark.
        l.d.gespeichert = true;
        // With inch as the unit, the captions and boxes show inches: 11906 twips / 1440 = 8.268.
        l.fenster->EinheitSetzen(int(Einheit::Inch));
        l.Taste(Qt::Key_F5);
        QVERIFY(!l.d.gespeichert);
        Seitenpanel* p = l.fenster->seitenpanel();
        QVERIFY(p->isVisible());
        QCOMPARE(l.meldungen->windowTitle(),
                 QStringLiteral("Reportgenerator: Seiteneinstellungen"));
        QCOMPARE(p->lblRpt[0]->text(), QStringLiteral("Seitenbreite (inch)"));
        QCOMPARE(p->txtRpt[0]->text(), QStringLiteral("8.268"));
        QCOMPARE(p->txtRptName->text(), QStringLiteral("Neuer Report"));
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        // Box 9 takes the number of columns. Leaving it rebuilds the cells, three for this report.
        p->txtRpt[9]->setText(QStringLiteral("3"));
        Designerlauf::Verlassen(p->txtRpt[9], p->txtRpt[8]);
        QCOMPARE(l.d.zellRahmen.size(), size_t(3));
        // The name is trimmed of outer spaces before it is shown beside the file name.
        p->txtRptName->setText(QStringLiteral("  Etiketten 3 x 8 "));
        Designerlauf::Verlassen(p->txtRptName, p->txtRpt[8]);
        QCOMPARE(l.fenster->lblName->text(), QStringLiteral(" (Etiketten 3 x 8)"));
        // The first checkbox switches the separating lines. The value is stored as 1.
        QTest::mouseClick(p->chkRpt[0], Qt::LeftButton);
        QCOMPARE(l.d.Wert(Seite::Trennlinien), 1);
        QTest::mouseClick(p->cmdRpt[0], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
    }

    // F8: the font panel for a text object; a frame has no font.
    void schrift() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Taste(Qt::Key_F8);
        Schriftpanel* s = l.fenster->schriftpanel();
        QVERIFY(s->isVisible());
        QCOMPARE(l.meldungen->windowTitle(),
                 QStringLiteral("Reportgenerator: Schriftarten und -attribute"));
        QCOMPARE(s->cboFontsize->currentText(), QStringLiteral("12"));
        // The size is chosen by its text, because the list index of "20" depends on the list's
        // contents.
        s->cboFontsize->setCurrentIndex(s->cboFontsize->findText(QStringLiteral("20")));
        QTest::mouseClick(s->chkAttribute[Schriftpanel::Fett], Qt::LeftButton);
        QTest::mouseClick(s->chkAttribute[Schriftpanel::Hochgestellt], Qt::LeftButton);
        s->cboFontColor->setCurrentIndex(5);
        // cmdFont[1] takes the choices over into the current object and closes the panel.
        QTest::mouseClick(s->cmdFont[1], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
        const auto& w = l.d.Aktuell().wert;
        QCOMPARE((QList<int>{w[Obj::Groesse], w[Obj::Fett], w[Obj::Hoch], w[Obj::Farbe]}),
                 (QList<int>{20, 1, 100, 5}));

        // A frame has no font. F8 then only shows the message, and the font panel stays hidden.
        l.Ausloesen("mnuObjArt4");
        l.Taste(Qt::Key_F8);
        QCOMPARE(l.t.dialoge.texte().last(),
                 QStringLiteral("Diesem Objekt kann keine Schriftart zugewiesen werden!"));
        QVERIFY(!s->isVisible());
    }

    // The test sheet goes to a PDF named after the report when there is no
    // printer; the user is told where.
    void testdruck() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // Ja answers "Testdruck starten?". With no printer set up, the sheet goes to a PDF file in
        // the start folder.
        l.t.dialoge.Antwort(Knopf::Ja);
        l.Ausloesen("mnuDatei4");
        const QString pdf =
            l.dir.filePath(Systemdrucker::PdfDateiname(QStringLiteral("Neuer Report")));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(l.t.dialoge.texte(),
                 (QStringList{QStringLiteral("Wollen Sie auf einen bereits besthenden Report "
                                             "zurückgreifen?"),
                              QStringLiteral("Testdruck starten?"),
                              QStringLiteral("Kein Drucker eingerichtet. Der Testdruck wurde als "
                                             "PDF-Datei gespeichert:\r\n") +
                                  pdf}));
        QVERIFY(!l.meldungen->isVisible());
    }

    // "Testdruck-&Vorschau...": the test sheet on screen, one sheet; nothing
    // is printed and the report in memory stays as it was.
    void testdruckVorschau() {
        Designerlauf l;
        QVERIFY(l.Neu());
        // The report text is taken before the preview. This shows that the preview writes nothing
        // into the report.
        const QString vorher = ReportText(l.d.report);
        int seiten = -1;
        QString titel;
        // The handler reads the preview's page count and title, then closes it with accept.
        // Otherwise the modal window would block the command.
        ModalBeantworten<frmVorschau>([&](frmVorschau* v) {
            if (!v) return;
            seiten = v->Seitenzahl();
            titel = v->windowTitle();
            v->accept();
        });
        l.Ausloesen("mnuVorschau");
        QCOMPARE(seiten, 1);
        QCOMPARE(titel, QStringLiteral("Merkwerk (Reportgenerator): Vorschau - Neuer Report"));
        QCOMPARE(ReportText(l.d.report), vorher);
        // No PDF may appear in the folder, since the preview prints nothing.
        QVERIFY(QDir(l.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        QCOMPARE(l.t.dialoge.texte().size(), 1); // the start question only
    }

    // "&Öffnen...": the chooser reads a report; cancelling it asks, and No
    // ends the program.
    void oeffnenUndAbbrechen() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QFile f(l.dir.filePath("etikett.rpt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The settings line holds 8 and 3 where this report keeps its label grid. So 24 cells are
        // expected below.
        f.write("Merkwerk\r\nEtiketten\r\n11906;16838;0;0;0;0;0;0;8;3;0;0;0;0;0;0;;\r\n"
                "0;0;1000;300;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Begriff;\r\n");
        f.close();
        l.t.dialoge.Antwort(Knopf::Ja);
        l.Ausloesen("mnuDatei0");
        Dateiauswahl* a = l.fenster->dateiauswahl();
        QVERIFY(a->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Öffnen Merkwerk-Report..."));
        QCOMPARE(a->cboFilter->itemText(0), QStringLiteral("Report-Dateien (*.rpt)"));
        // The name is typed without its extension. The chooser adds .rpt and reads the file from
        // the start folder.
        a->txtDatei->setText(QStringLiteral("etikett"));
        QTest::mouseClick(a->cmdDatei[1], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.fenster->lblName->text(),
                 l.dir.path() + QStringLiteral("/etikett.rpt (Etiketten)"));
        QCOMPARE(l.d.zellRahmen.size(), size_t(24));
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuObjAuswahl0"))->text(),
                 QStringLiteral("0: Feldobjekt (Begriff)"));

        // A second open asks again. The Ja lets the chooser open.
        l.t.dialoge.Antwort(Knopf::Ja);
        l.Ausloesen("mnuDatei0");
        l.t.dialoge.Antwort(Knopf::Nein);
        // cmdDatei[0] cancels the chooser. The follow-up question comes inside this click, so Nein
        // was queued first.
        QTest::mouseClick(a->cmdDatei[0], Qt::LeftButton);
        QCOMPARE(l.t.dialoge.texte().last(),
                 QStringLiteral("Datei nicht vorhanden oder fehlerhaft! Vorgang erneut auslösen?"));
        // Nein to the question ends the program once.
        QCOMPARE(l.beendet, 1);
    }

    // Closing the window asks; No keeps it open.
    void schliessen() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.t.dialoge.Antwort(Knopf::Nein);
        // close() returns false when the answer Nein keeps the window open.
        QVERIFY(!l.fenster->close());
        QCOMPARE(l.beendet, 0);
        QVERIFY(l.fenster->isVisible());
        l.t.dialoge.Antwort(Knopf::Ja);
        // With Ja the window closes and the end counter rises to 1.
        l.fenster->close();
        QCOMPARE(l.beendet, 1);
    }

    // "Report speichern?" on the real box: Escape and its close button take
    // the command back and leave the changed report as it is; "Ja" writes,
    // "Nein" gives the changes up.
    void speichernFrage_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("beendet");
        QTest::addColumn<bool>("geschrieben");
        // For each of the four commands, Escape and the close button both give a row. No file is
        // written and the program does not end.
        for (const char* befehl : {"mnuDatei6", "schliessen", "mnuDateiNeu", "mnuDatei1"}) {
            for (const auto& [name, a] : {std::pair{"Escape", Escape}, {"Schliessen", Schliessen}})
                QTest::addRow("%s %s", befehl, name) << befehl << int(a) << false << false;
        }
        // Only Ja writes the file. Nein to "mnuDatei6" ends the program without writing.
        QTest::newRow("mnuDatei6 Ja") << "mnuDatei6" << int(Ja) << true << true;
        QTest::newRow("mnuDatei6 Nein") << "mnuDatei6" << int(Nein) << true << false;
        QTest::newRow("mnuDateiNeu Nein") << "mnuDateiNeu" << int(Nein) << false << false;
    }
    void speichernFrage() {
        QFETCH(QString, befehl);
        QFETCH(int, antwort);
        QFETCH(bool, beendet);
        QFETCH(bool, geschrieben);
        Designerlauf l;
        QVERIFY(l.Neu());
        // The report must have a file name. Otherwise saving would ask for one instead of writing
        // rep1.rpt.
        QVERIFY(Rep1Oeffnen(l));
        // F7, width 50, "Zurück".
        l.Taste(Qt::Key_F7);
        Objektpanel* p = l.fenster->objektpanel();
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        // Box 2 holds the width. 50 mm make the report changed, so every command below asks
        // "Report speichern?".
        p->txtObj[2]->setText(QStringLiteral("50"));
        Designerlauf::Verlassen(p->txtObj[2], p->txtObj[3]);
        QTest::mouseClick(p->cmdObj[0], Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
        const int breite = l.d.Objekt(0).wert[Obj::Breite];
        // The stored width must be exactly what TwipsVon gives for 50 mm. The check at 508
        // searches the file for that number.
        QCOMPARE(breite, TwipsVon(50, Einheit::Millimeter));
        QVERIFY(!l.d.gespeichert);

        // From here on, the real boxes take the place of the scripted answers. Leaving the test's
        // scope restores them.
        const EchteDialoge echt;
        QString text, titel;
        // The answer is set up before the command, because the box it answers opens inside the
        // command's call.
        BoxBeantworten(Antwort(antwort), text, titel);
        // Closing the window is no menu action, so it is triggered on the window itself.
        if (befehl == QStringLiteral("schliessen"))
            l.fenster->close();
        else
            l.Ausloesen(qPrintable(befehl));
        QCOMPARE(text, QStringLiteral("Report speichern?"));
        QCOMPARE(titel, QStringLiteral("Merkwerk (Reportgenerator)"));
        QCOMPARE(l.beendet, beendet ? 1 : 0);
        // A file that cannot be read comes back empty, and so it differs from kRep1.
        const QByteArray datei = Lesen(l.dir.filePath("rep1.rpt"));
        QCOMPARE(datei != kRep1, geschrieben);
        // A written file must hold the new width. The value that followed the width in kRep1 must
        // still come right after it.
        if (geschrieben) QVERIFY(datei.contains(";" + QByteArray::number(breite) + ";681;"));
        // A box taken back by Escape or its close button must leave everything as it was before
        // the command.
        if (antwort == Escape || antwort == Schliessen) {
            QVERIFY(l.fenster->isVisible());
            QVERIFY(!l.d.gespeichert);
            QCOMPARE(l.d.dateiname, QStringLiteral("rep1.rpt"));
            QCOMPARE(l.d.Objekt(0).wert[Obj::Breite], breite);
            QCOMPARE(l.fenster->lblName->text(),
                     l.dir.path() + QStringLiteral("/rep1.rpt (Vorderseite)"));
        }
        // Nein to "mnuDateiNeu" drops the changes and starts a new, unnamed report.
        if (befehl == QStringLiteral("mnuDateiNeu") && antwort == Nein)
            QCOMPARE(l.d.report.name, QStringLiteral("Neuer Report"));
    }

    // Tabbing through the settings panel changes nothing: the boxes show
    // lengths rounded to the unit, which must not be stored back.
    void seitenpanelDurchblaettern() {
        Designerlauf l;
        QVERIFY(l.Neu());
        QVERIFY(Rep1Oeffnen(l));
        // The report is compared as text before and after. Any value stored back from a box shows
        // up as a difference.
        const QString vorher = ReportText(l.d.report);
        l.Taste(Qt::Key_F5);
        Seitenpanel* p = l.fenster->seitenpanel();
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        // The box shows the inner left margin rounded to one decimal. Stored back, 7.4 mm would
        // turn into 420 twips.
        QCOMPARE(p->txtRpt[10]->text(), QStringLiteral("7.4"));
        QCOMPARE(QApplication::focusWidget(), p->txtRptName);
        // The tab order runs from the name box through boxes 0 to 13 in turn. Each step is
        // checked, so every box is entered and left.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), p->txtRpt[size_t(i)]);
        }
        // A last Tab leaves box 13 as well, before "Zurück".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(p->cmdRpt[0], Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
        QCOMPARE(ReportText(l.d.report), vorher);
        // Only the start question and the open question have been asked. Tabbing asked nothing.
        QVERIFY(l.t.dialoge.texte().size() == 2); // start and open questions only
        // A changed box still counts, with a decimal comma too.
        l.Taste(Qt::Key_F5);
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        // A decimal comma is taken as a point. 7.5 mm are 425.2 twips, stored as 425.
        p->txtRpt[10]->setText(QStringLiteral("7,5"));
        Designerlauf::Verlassen(p->txtRpt[10], p->txtRpt[11]);
        QCOMPARE(p->txtRpt[10]->text(), QStringLiteral("7.5"));
        QCOMPARE(l.d.Wert(Seite::InnenLinks), 425);
    }

    // Lengths typed with a decimal comma in the object panel.
    void objektpanelKomma() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Taste(Qt::Key_F7);
        Objektpanel* p = l.fenster->objektpanel();
        QTRY_VERIFY(l.meldungen->isActiveWindow());
        // The comma is read as a point here too. 12.5 mm are 708.7 twips, stored as 709.
        p->txtObj[0]->setText(QStringLiteral("12,5"));
        Designerlauf::Verlassen(p->txtObj[0], p->txtObj[1]);
        QCOMPARE(p->txtObj[0]->text(), QStringLiteral("12.5"));
        QCOMPARE(l.d.Objekt(0).wert[Obj::Links], 709);
    }

    // Objects at the sheet's left or top edge are chosen by a press too.
    void randObjekteWaehlen() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Ausloesen("mnuObjKopie");
        l.Ausloesen("mnuObjKopie");
        // The three corners put one object at the sheet's top-left, one on the left edge and one
        // on the top edge.
        const QPoint ecken[3] = {{0, 0}, {0, 3000}, {3000, 0}};
        for (int i = 0; i < 3; ++i) {
            auto& w = l.d.Objekt(i).wert;
            // With Platzierung 1, Links and Oben count from the sheet's corner, not from the inner
            // frame. So object 0's label starts at pixel 0, 0.
            w[Obj::Platzierung] = 1;
            w[Obj::Links] = ecken[i].x();
            w[Obj::Oben] = ecken[i].y();
            w[Obj::Breite] = 2000;
            w[Obj::Hoehe] = 1000;
        }
        l.Ausloesen("mnuObjAuswahl1");
        QCOMPARE(l.d.aktuell, 1);
        QCOMPARE(l.Etikett(0).topLeft(), QPoint(0, 0));
        // Object 1 is current at the start, so each press in this order picks an object that is
        // not yet current.
        for (int i : {2, 0, 1}) {
            // The press lands 2 pixels below the label's corner, which still lies on the sheet's
            // edge.
            QTest::mouseClick(l.pic(), Qt::LeftButton, {}, l.Auf(i, 0, 0) + QPoint(0, 2));
            QCOMPARE(l.d.aktuell, i);
            QVERIFY(!l.d.bewegen);
            QVERIFY(l.fenster->aktion(QStringLiteral("mnuObjAuswahl%1").arg(i))->isChecked());
        }
    }

    // Every caption of the panels shows whole: the object panel of each
    // kind, the settings panel and the information panel, which has a title
    // of its own.
    void beschriftungenGanz() {
        QStringList zu;
        // Each call adds the cut-off captions that AbgeschnitteneTexte finds in the widget given.
        const auto ganz = [&zu](const QWidget* w) { zu << AbgeschnitteneTexte(w); };
        Designerlauf l;
        QVERIFY(l.Neu());
        // All five kinds are chosen in turn. Each one's panel is checked, then closed with
        // cmdObj[0] before the next.
        for (int art = 0; art < 5; ++art) {
            l.Ausloesen(qPrintable(QStringLiteral("mnuObjArt%1").arg(art)));
            l.fenster->ObjektPanelZeigen();
            ganz(l.fenster->objektpanel());
            l.fenster->objektpanel()->cmdObj[0]->click();
        }
        l.Taste(Qt::Key_F5);
        ganz(l.fenster->seitenpanel());
        l.fenster->seitenpanel()->cmdRpt[0]->click();
        l.Taste(Qt::Key_F7);
        // After the loop the last kind, 4, is current. F7 therefore shows the frame title.
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Rahmen-/Linienobjekt '0' bearbeiten"));
        l.Ausloesen("mnuInfo");
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Merkwerk (Reportgenerator)"));
        ganz(l.meldungen->Panel(frmMessages::PanelInfo));
        // A caption found cut off in several panels is reported once.
        zu.removeDuplicates();
        QVERIFY2(zu.isEmpty(), qPrintable(zu.join(QStringLiteral("; "))));
    }

    // "&Info": the title stays on one line; "OK" hides the panel and hands
    // the keyboard back to the designer window.
    void info() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Ausloesen("mnuInfo");
        QVERIFY(l.meldungen->isVisible());
        const QLabel* titel = l.kind<QLabel>("lblInfoTitel");
        // The title must fit on one line within the label's contents width.
        QVERIFY(titel->fontMetrics().horizontalAdvance(titel->text()) <=
                titel->contentsRect().width());
        // The "OK" button gets the focus, so Space presses it.
        QCOMPARE(QApplication::focusWidget(), l.meldungen->infoOK);
        QTest::keyClick(l.meldungen->infoOK, Qt::Key_Space);
        QVERIFY(!l.meldungen->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
    }

    void hilfe() {
        Designerlauf l;
        QVERIFY(l.Neu());
        l.Taste(Qt::Key_F1);
        QTextBrowser* browser = nullptr;
        // The help window is found among the top-level widgets by its object name. If several
        // match, the last one found wins.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("hilfe"))
                browser = qobject_cast<QTextBrowser*>(w);
        }
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Objekteinstellungen")));
        // The menu text carries the key F1 after the spaces.
        QCOMPARE(l.fenster->aktion(QStringLiteral("mnuHilfe"))->text(),
                 QStringLiteral("&Hifle      F1"));
    }
};

QTEST_MAIN(TestFrmReport)
#include "tst_frmreport.moc"
