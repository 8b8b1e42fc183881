// The full check of the open card file after the first card shows: the
// damage message once per card file and session, only over the active
// window, and a check that stops when its card file closes.

#include "merkwerk/karteipruefung.h"
#include "testsupport/programmlauf.h"

namespace {

struct Lauf : Programmlauf {
    explicit Lauf(int karten, bool beschaedigt) : Programmlauf(FixtureBaum(karten)) {
        if (beschaedigt) IndexVerbiegen(pfad(StandardKartei));
    }
    QString Kartei(const QString& name, int karten, bool beschaedigt = false) {
        FixtureKarteiAnlegen(pfad(name), FixtureBaum(karten));
        if (beschaedigt) IndexVerbiegen(pfad(name));
        return pfad(name);
    }
    Karteipruefung& pruefung() { return haupt->pruefung(); }
    qsizetype Meldungen() const { return t.dialoge.texte().count(Karteipruefung::Meldungstext); }
    bool Fertig() { return !pruefung().Laeuft() && !pruefung().MeldungWartet(); }
    bool Wechseln(const QString& kartei) { return KarteiWechseln(p->kartei, kartei, false); }
};

} // namespace

class TestKarteipruefung : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void einmalJeKartei_data() {
        QTest::addColumn<bool>("beschaedigt");
        QTest::newRow("gesund") << false;
        QTest::newRow("Index passt nicht zu den Karten") << true;
    }
    void einmalJeKartei() {
        QFETCH(bool, beschaedigt);
        Lauf l(20, beschaedigt);
        const QString andere = l.Kartei(QStringLiteral("andere.mdb"), 5);
        QVERIFY(l.Starten());
        QTRY_VERIFY_WITH_TIMEOUT(l.Fertig(), 10000);
        QCOMPARE(l.Meldungen(), beschaedigt ? 1 : 0);
        if (beschaedigt) {
            const auto& e = l.t.dialoge.eintraege().back();
            QCOMPARE(e.symbol, Symbol::Stopp);
            QCOMPARE(e.knoepfe, Knoepfe::OK);
        }

        // Away and back: the card file is checked again, but not told twice.
        QVERIFY(l.Wechseln(andere));
        QVERIFY(l.Wechseln(l.pfad(StandardKartei)));
        QTRY_VERIFY_WITH_TIMEOUT(l.Fertig(), 10000);
        QTest::qWait(300);
        QCOMPARE(l.Meldungen(), beschaedigt ? 1 : 0);
    }

    // The message waits while a command runs and while another window has
    // the activation, and comes when the user is back in the main window.
    void wartetAufDasAktiveFenster() {
        Lauf l(20, true);
        QVERIFY(l.Hochfahren());
        l.p->befehl.beschaeftigt = true;
        QTRY_VERIFY_WITH_TIMEOUT(!l.pruefung().Laeuft(), 10000);
        QVERIFY(l.pruefung().MeldungWartet());

        QWidget anderes;
        anderes.setWindowTitle(QStringLiteral("Anderes Programm"));
        anderes.resize(200, 100);
        anderes.show();
        Aktivieren(&anderes);
        l.p->befehl.beschaeftigt = false;
        QTest::qWait(600);
        QCOMPARE(l.Meldungen(), 0);

        Aktivieren(l.haupt.get());
        QTRY_COMPARE(l.Meldungen(), 1);
        QVERIFY(!l.pruefung().MeldungWartet());
    }

    // Switching the card file, or ending the program, while the check reads
    // stops it at once: nothing is reported of the file that closed, and
    // that file is checked again when it is opened again.
    void schliessenWaehrendDerPruefung() {
        Lauf l(20000, true);
        const QString andere = l.Kartei(QStringLiteral("andere.mdb"), 5);
        QVERIFY(l.Hochfahren());
        QVERIFY(l.pruefung().Laeuft());
        QVERIFY(!l.pruefung().Liest());
        // Once the first card is painted, the check reads for a while.
        QVERIFY(QTest::qWaitFor([&] { return l.pruefung().Liest(); }));
        QVERIFY(l.Wechseln(andere));
        QTRY_VERIFY(!l.meldungen->isVisible());
        Aktivieren(l.haupt.get());
        QTRY_VERIFY_WITH_TIMEOUT(l.Fertig(), 10000);
        QCOMPARE(l.Meldungen(), 0);

        QVERIFY(l.Wechseln(l.pfad(StandardKartei)));
        QTRY_COMPARE_WITH_TIMEOUT(l.Meldungen(), 1, 20000);

        // The program ends while the check of another file reads.
        QVERIFY(l.Wechseln(l.Kartei(QStringLiteral("dritte.mdb"), 20000)));
        QVERIFY(QTest::qWaitFor([&] { return l.pruefung().Liest(); }));
        l.t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(l.haupt->close());
        QVERIFY(!l.pruefung().Laeuft());
        QCOMPARE(l.Meldungen(), 1);
    }
};

QTEST_MAIN(TestKarteipruefung)
#include "tst_karteipruefung.moc"
