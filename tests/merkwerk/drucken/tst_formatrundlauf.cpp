#include "drucklauf.h"
#include "plattform/tst_richtextfeld_hilfen.h"

#include <QMenu>
#include <QRegularExpression>

namespace {

QString PdfSchriften(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pfad});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether the PDF holds an upright bold font. Every sheet starts with a blank
// in bold italic, so only the upright bold face tells of bold card text.
bool FettAufrecht(const QString& schriften) {
    return schriften.contains(QRegularExpression(QStringLiteral("-Bold\\s")));
}

void Waehlen(Richtextfeld& r, int start, int laenge) {
    r.setSelStart(start);
    r.setSelLength(laenge);
}

// The stored format of card 3 (Karte A1a).
QByteArray Formatkette(Drucklauf& l, const QString& feld) {
    auto t = l.p->kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    t->IndexSetzen(QStringLiteral("Laufnummer"));
    t->Seek(3);
    return t->NoMatch() ? QByteArray() : t->Bytes(feld);
}

// Prints the current card on the front side into the program folder's PDF.
QString VorderseiteDrucken(Drucklauf& l) {
    l.anzeigen();
    l.reportWaehlen(1);
    l.drucken(Druckauswahl::AktuellerAst);
    l.t.dialoge.leeren();
    return l.pfad(QStringLiteral("Vorderseite.pdf"));
}

} // namespace

class TestFormatrundlauf : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A term and a definition formatted through the menu keep their format
    // in the card file, after a restart and on paper.
    void formatBleibt() {
        Drucklauf l;
        QVERIFY(l.DruckStarten());
        l.haupt->befehl(QStringLiteral("mnuAlleOeffnen"))->trigger();
        l.waehlen(QStringLiteral("Karte A1a"));
        const QString pdf = VorderseiteDrucken(l);
        QVERIFY(PdfText(pdf).contains(QStringLiteral("Karte A1a")));
        QVERIFY2(!FettAufrecht(PdfSchriften(pdf)), qPrintable(PdfSchriften(pdf)));

        Richtextfeld& begriff = *l.haupt->rtf[0];
        begriff.setFocus();
        Waehlen(begriff, 0, 5);
        QTest::keyClick(&begriff, Qt::Key_F, Qt::ControlModifier);
        Waehlen(begriff, 6, 3);
        l.haupt->befehl(QStringLiteral("mnuColor5"))->trigger();

        Richtextfeld& definition = *l.haupt->rtf[1];
        definition.setFocus(); // leaving the term saves it
        QTest::keyClicks(&definition, QStringLiteral("Wasser H2O"));
        Waehlen(definition, 8, 1);
        QTest::keyClick(&definition, Qt::Key_T, Qt::ControlModifier);
        Waehlen(definition, 0, 6);
        QTest::keyClick(&definition, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&definition, Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Karte A1b"));

        const QString erwartetBegriff =
            QStringLiteral("[Arial 10 b]Karte[Arial 10] [Arial 10 #ff0000]A1a");
        const QString erwartetDefinition =
            QStringLiteral("[Arial 11]Wasser[Arial 10] H[Arial 10 v50]2[Arial 10]O");
        const QByteArray begriffFormat = Formatkette(l, QStringLiteral("BegriffRTF"));
        QVERIFY(begriffFormat.contains(char(254)));     // bold
        QVERIFY(begriffFormat.contains(char(224 + 5))); // red
        const QByteArray definitionFormat = Formatkette(l, QStringLiteral("DefinitionRTF"));
        QVERIFY(definitionFormat.contains(char(207 + 5))); // lowered by 5 half points
        QVERIFY(definitionFormat.contains(char(160 + 11)));

        l.Beenden();
        QVERIFY(l.Starten());
        l.druck = l.panel<Druckpanel>("pic2");
        l.druck->druckziel = Systemdrucker::Ziel::Pdf;
        l.haupt->befehl(QStringLiteral("mnuAlleOeffnen"))->trigger();
        l.waehlen(QStringLiteral("Karte A1a"));
        QCOMPARE(Abbild(*l.haupt->rtf[0]->document()), erwartetBegriff);
        QCOMPARE(Abbild(*l.haupt->rtf[1]->document()), erwartetDefinition);

        VorderseiteDrucken(l);
        QVERIFY(PdfText(pdf).contains(QStringLiteral("Karte A1a")));
        QVERIFY2(FettAufrecht(PdfSchriften(pdf)), qPrintable(PdfSchriften(pdf)));
    }
};

QTEST_MAIN(TestFormatrundlauf)
#include "tst_formatrundlauf.moc"
