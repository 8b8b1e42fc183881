#include "merkwerk/rtf/rtfcodec.h"
#include "plattform/richtextfeld.h"
#include "testsupport/testdienste.h"
#include "tst_richtextfeld_hilfen.h"

#include <QTest>

// The way a card goes: the field's RTF is split into plain text and
// Formatkette when the card is saved and rebuilt when it is shown again.
class TestRichtextfeldRundlauf : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void ueberDenCodec() {
        TestDienste dienste;
        QRandomGenerator zufall(20240611);
        Richtextfeld quelle(0), ziel(1);
        for (int i = 0; i < 3000; ++i) {
            ZufallsDokument(quelle, zufall);
            const QString rtf = quelle.textRTF();
            QString klartext;
            QByteArray formatkette;
            RTFZerlegen(rtf, klartext, formatkette);
            ziel.setTextRTF(RTFAufbauen(klartext, formatkette, true));
            if (Abbild(*ziel.document()) != Abbild(*quelle.document()) ||
                ziel.text() != quelle.text() || ziel.textRTF() != rtf) {
                qWarning().noquote() << "Dokument" << i << "RTF:" << rtf;
                QCOMPARE(Abbild(*ziel.document()), Abbild(*quelle.document()));
                QCOMPARE(ziel.text(), quelle.text());
                QCOMPARE(ziel.textRTF(), rtf);
            }
            // The codec's plain text ends with the last paragraph's CR LF.
            QCOMPARE(klartext, QString(quelle.text()).replace(u'\t', u'\b') + "\r\n");
        }
        QCOMPARE(dienste.dialoge.texte(), QStringList());
    }
};

QTEST_MAIN(TestRichtextfeldRundlauf)
#include "tst_richtextfeld_rundlauf.moc"
