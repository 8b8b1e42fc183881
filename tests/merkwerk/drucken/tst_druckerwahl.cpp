// "Drucker..." in the print panel: the system's print dialog chooses a PDF
// file or a queue for the rest of the program run.

#include "druckdialog.h"
#include "drucklauf.h"

#include <QFileInfo>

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
};

QTEST_MAIN(TestDruckerwahl)
#include "tst_druckerwahl.moc"
