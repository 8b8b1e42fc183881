// "Drucker..." in the print panel: the system's print dialog chooses a PDF
// file or a queue for the rest of the program run.

#include "druckdialog.h"
#include "drucklauf.h"

#include "merkwerk/frmtooltip.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>

class TestDruckerwahl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The file chosen in the dialog gets every run of the program, shown in
    // the panel; nothing is said after the run, the user knows the file.
    void pdfDateiGewaehlt() {
        Drucklauf l(FlacheKarten(5));
        QVERIFY(l.DruckStarten(false));
        l.anzeigen();
        QVERIFY(l.druck->lblDrucker->text().startsWith(QStringLiteral("Drucker: ")));
        const QString datei = l.pfad(QStringLiteral("gewählt.pdf"));
        bool gewaehlt = false;
        DruckdialogBeantworten(
            [&](QPrintDialog* d) { gewaehlt = DruckdialogWaehlen(d, QString(), datei); });
        l.druck->cmdDrucker->click();
        QVERIFY(gewaehlt);
        QCOMPARE(l.druck->druckerwahl.pdfDatei, datei);
        QCOMPARE(l.druck->Druckziel(), QStringLiteral("PDF-Datei ") + datei);
        QCOMPARE(l.druck->lblDrucker->toolTip(), QStringLiteral("Drucker: PDF-Datei ") + datei);
        QVERIFY(l.druck->lblDrucker->text().endsWith(QStringLiteral("gewählt.pdf")));

        l.drucken(Druckauswahl::Alle);
        QCOMPARE(l.t.dialoge.texte(), QStringList());
        QVERIFY(QFileInfo::exists(datei));
        const QString text = PdfText(datei);
        // The back side, the first report, prints the definitions.
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(text.contains(QStringLiteral("Definition %1").arg(n)), qPrintable(text));

        // The choice holds for the next showing of the panel.
        l.anzeigen();
        QCOMPARE(l.druck->lblDrucker->toolTip(), QStringLiteral("Drucker: PDF-Datei ") + datei);
    }

    // Cancelling the dialog keeps the choice as it was.
    void abbrechenBehaeltWahl() {
        Drucklauf l(FlacheKarten(2));
        QVERIFY(l.DruckStarten(false));
        l.anzeigen();
        l.druck->druckerwahl.pdfDatei = l.pfad(QStringLiteral("alt.pdf"));
        bool offen = false;
        DruckdialogBeantworten([&](QPrintDialog* d) {
            offen = d != nullptr;
            if (d) d->reject();
        });
        l.druck->cmdDrucker->click();
        QVERIFY(offen);
        QCOMPARE(l.druck->druckerwahl.pdfDatei, l.pfad(QStringLiteral("alt.pdf")));
        QVERIFY(l.druck->druckerwahl.drucker.isEmpty());
    }

    // The dialog only chooses where runs go: its button says so, and the
    // tip of "Drucker..." goes when the dialog opens over it.
    void dialogKnopfUndTipp() {
        Drucklauf l(FlacheKarten(2));
        QVERIFY(l.DruckStarten(false));
        l.anzeigen();
        QVERIFY(QTest::qWaitForWindowExposed(l.meldungen.get()));
        auto* tipp = l.haupt->findChild<frmToolTip*>(QStringLiteral("frmToolTip"));
        QVERIFY(tipp);
        QCursor::setPos(l.druck->cmdDrucker->mapToGlobal(l.druck->cmdDrucker->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(tipp->isVisible(), 2000);
        QCOMPARE(tipp->lblToolTip->text(), QStringLiteral(" Drucker oder PDF-Datei wählen "));

        QString knopf;
        bool tippImDialog = true;
        DruckdialogBeantworten([&](QPrintDialog* d) {
            if (!d) return;
            if (auto* knoepfe = d->findChild<QDialogButtonBox*>())
                knopf = knoepfe->button(QDialogButtonBox::Ok)->text();
            // Several ticks of the tip's timer while the pointer rests.
            QTest::qWait(100);
            tippImDialog = tipp->isVisible();
            d->reject();
        });
        QTest::mouseClick(l.druck->cmdDrucker, Qt::LeftButton);
        QVERIFY(!tippImDialog);
        QCOMPARE(knopf, QStringLiteral("OK"));
    }
};

QTEST_MAIN(TestDruckerwahl)
#include "tst_druckerwahl.moc"
