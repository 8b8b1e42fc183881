/*
 * Tests the status and message parts of the program: the card-count text, the cancel request
 * raised by clicking the status message and checked by the running operation, waiting for whole
 * seconds on the stubbed clock, and how the frmMessages window switches its panels and hides. A
 * TestDienste instance records the dialog texts and replays the queued answers.
 */
#include "merkwerk/frmmessages.h"
#include "merkwerk/status.h"
#include "merkwerk/statusleiste.h"
#include "testsupport/fenster.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestMeldungen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void anzahlText_data() {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("Karte") << 5 << 120 << "Karte: 5 von 120";
        // An entry of 0 with cards present gives an empty text. No cards gives the message
        // whatever the entry is.
        QTest::newRow("keine Zeile") << 0 << 120 << "";
        QTest::newRow("leer") << 0 << 0 << "Keine Karten vorhanden!";
    }
    void anzahlText() {
        QFETCH(int, eintrag);
        QFETCH(int, anzahl);
        QTEST(AnzahlText(eintrag, anzahl), "text");
    }

    // A click on the message only raises the request; the operation asks
    // when it looks, and a request it found raised when it began is gone.
    void abbruchwunsch() {
        TestDienste t;
        QWidget fenster;
        Abbruchwunsch wunsch;
        Statusleiste status(wunsch, &fenster);
        status.resize(800, 20);
        // The click only raises the flag; no question is asked at this point.
        QTest::mouseClick(status.lblMeldung, Qt::LeftButton);
        QVERIFY(wunsch.gesetzt);
        QVERIFY(t.dialoge.texte().isEmpty());

        wunsch.Loeschen(); // a long operation begins
        // The request was cleared, so the check asks nothing and returns false.
        QVERIFY(!AbbruchPruefen(wunsch));
        QVERIFY(t.dialoge.texte().isEmpty());

        QTest::mouseClick(status.lblMeldung, Qt::LeftButton);
        t.dialoge.Antwort(Knopf::Nein);
        // Answering Nein lowers the flag and returns false, so the operation goes on.
        QVERIFY(!AbbruchPruefen(wunsch));
        QVERIFY(!wunsch.gesetzt);
        QTest::mouseClick(status.lblMeldung, Qt::LeftButton);
        t.dialoge.Antwort(Knopf::Ja);
        // Answering Ja returns true. Across both clicks, the question was asked exactly twice.
        QVERIFY(AbbruchPruefen(wunsch));
        QCOMPARE(t.dialoge.texte(),
                 QStringList(2, QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?")));
    }

    void sekundenWarten() {
        TestDienste t;
        SekundenWarten(2);
        // Three changes of the seconds value, events handled in between.
        QVERIFY(t.uhr.verarbeitet() >= 3);
    }

    void panelZeigen() {
        TestDienste t;
        frmMessages m;
        m.PanelZeigen(frmMessages::PanelWarten);
        QVERIFY(m.isVisible());
        QCOMPARE(m.windowTitle(), QStringLiteral("Merkwerk"));
        QVERIFY(m.Panel(frmMessages::PanelWarten)->isVisible());
        QCOMPARE(m.size(), m.Panel(frmMessages::PanelWarten)->size());
        QVERIFY(m.findChild<QLabel*>(QStringLiteral("lblWarten"))->text() ==
                QStringLiteral("Vorgang in Arbeit... Bitte warten..."));

        m.InfoEinblenden(1);
        QVERIFY(!m.isVisible());
        QVERIFY(!m.infoOK()->isVisibleTo(&m));

        // The OK button is shown by hand so that the click below has a visible target. Switching
        // to PanelInfo hides the waiting panel, and OK hides the window.
        m.infoOK()->show();
        m.PanelZeigen(frmMessages::PanelInfo);
        QVERIFY(!m.Panel(frmMessages::PanelWarten)->isVisible());
        QTest::mouseClick(m.infoOK(), Qt::LeftButton);
        QVERIFY(!m.isVisible());
    }

    // Another window of the program taking the activation hides the message
    // window; a message box of its own does not.
    void verstecktSichBeiAnderemFenster() {
        QWidget haupt;
        haupt.show();
        frmMessages m;
        m.PanelZeigen(frmMessages::PanelWarten);
        Aktivieren(&m);
        QWidget kind(&m, Qt::Dialog);
        kind.show();
        // A dialog owned by the message window takes the activation, yet the window stays visible.
        Aktivieren(&kind);
        QTest::qWait(20);
        QVERIFY(m.isVisible());
        Aktivieren(&m);
        // Only the activation of the separate main window hides it.
        Aktivieren(&haupt);
        QTRY_VERIFY(!m.isVisible());
    }
};

QTEST_MAIN(TestMeldungen)
#include "tst_meldungen.moc"
