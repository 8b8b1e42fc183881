/*
 * Checks BefehlPruefen, the gate a menu command passes before it runs, and FensterAnordnen, which
 * places the list and definition areas in the main window. The gate test crosses eight command
 * classes with four states from one table of outcomes. The expected messages and the saving of the
 * edited field follow from rules in the row loop and in the test body.
 */
#include "merkwerk/befehle.h"
#include "merkwerk/fensteranordnung.h"
#include "testsupport/testdienste.h"

#include <QTest>

Q_DECLARE_METATYPE(Befehlsklasse)

namespace {
// Only refusals while placing or in test mode explain themselves with these texts; a refusal for
// lack of cards is silent.
const QString kPlazieren = QStringLiteral("Bitte zuerst Stapel plazieren!");
const QString kTest = QStringLiteral("Bitte zuvor Testmodus ausschalten!");
} // namespace

class TestBefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every class against every state: placing, test mode, no cards.
    void gate_data() {
        QTest::addColumn<int>("klasse");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("erlaubt");
        QTest::addColumn<QString>("meldung");
        const char* zustaende[] = {"normal", "plazieren", "test", "leer"};
        // allowed per state, in the order of zustaende
        const bool tabelle[8][4] = {
            {true, false, false, false}, // 0 ordinary
            {true, false, false, true},  // 1 new card
            {true, false, true, false},  // 2 test commands
            {true, true, true, false},   // 3 navigation
            {true, false, false, true},  // 4 reorganisation
            {true, false, false, false}, // 5 formatting
            {true, true, true, false},   // 6 tree display
            {true, false, false, true},  // 7 card file commands
        };
        // Builds 32 rows; e.g. class 2 in state "test" is allowed with no message, while class 0
        // in "test" is refused with kTest.
        for (int k = 0; k < 8; ++k) {
            for (int z = 0; z < 4; ++z) {
                QString meldung;
                if (!tabelle[k][z] && z == 1) meldung = kPlazieren;
                if (!tabelle[k][z] && z == 2) meldung = kTest;
                QTest::addRow("Klasse %d %s", k, zustaende[z])
                    << k << QString::fromLatin1(zustaende[z]) << tabelle[k][z] << meldung;
            }
        }
    }
    void gate() {
        QFETCH(int, klasse);
        QFETCH(QString, zustand);
        QFETCH(bool, erlaubt);
        QFETCH(QString, meldung);
        TestDienste t;
        Befehlszustand z;
        z.plazieren = zustand == QLatin1String("plazieren");
        z.testmodus = zustand == QLatin1String("test");
        // "leer" sets neither flag and only takes the cards away.
        const bool karten = zustand != QLatin1String("leer");
        int gespeichert = 0;
        QCOMPARE(BefehlPruefen(z, Befehlsklasse(klasse), karten, [&] { ++gespeichert; }), erlaubt);
        // An allowed command leaves the state busy, a refused one does not; beschaeftigtSchweigt
        // shows what the gate does while busy.
        QCOMPARE(z.beschaeftigt, erlaubt);
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList(meldung));
        // The field being edited is saved whatever the gate says, but never
        // for formatting and never without cards.
        QCOMPARE(gespeichert, karten && klasse != 5 ? 1 : 0);
    }

    // While busy the gate refuses even navigation, which every state with cards allows, and
    // neither saves nor shows a message.
    void beschaeftigtSchweigt() {
        TestDienste t;
        Befehlszustand z;
        z.beschaeftigt = true;
        int gespeichert = 0;
        QVERIFY(!BefehlPruefen(z, Befehlsklasse::Navigation, true, [&] { ++gespeichert; }));
        QCOMPARE(gespeichert, 0);
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    void anordnung_data() {
        QTest::addColumn<QSize>("fenster");
        QTest::addColumn<bool>("neben");
        QTest::addColumn<QSize>("ergebnis");
        QTest::addColumn<QRect>("liste");
        QTest::addColumn<QRect>("definition");
        QTest::addColumn<int>("seite");
        // rand: 0 wide, 600 high (frame and menu)
        QTest::newRow("oben") << QSize(12000, 9000) << false << QSize(12000, 9000)
                              << QRect(0, 0, 11760, 4695) << QRect(4875, 4711, 4590, 3015) << 24;
        QTest::newRow("neben") << QSize(12000, 9000) << true << QSize(12000, 9000)
                               << QRect(0, 0, 6855, 7740) << QRect(7156, 3135, 4800, 4605) << 40;
        // Too low: the height is raised to 6000, the list loses the same 3000 units in height
        // (4695 → 1695), the definition moves up by them and the page shrinks to 9.
        QTest::newRow("zu niedrig")
            << QSize(12000, 5000) << false << QSize(12000, 6000) << QRect(0, 0, 11760, 1695)
            << QRect(4875, 1711, 4590, 3015) << 9;
        // Too narrow: the width becomes 7600 and the list follows it at 240 less (7360), while the
        // definition keeps its place.
        QTest::newRow("zu schmal")
            << QSize(7999, 9000) << false << QSize(7600, 9000) << QRect(0, 0, 7360, 4695)
            << QRect(4875, 4711, 4590, 3015) << 24;
    }
    void anordnung() {
        QFETCH(QSize, fenster);
        QFETCH(bool, neben);
        const Fensteranordnung a = FensterAnordnen(fenster, QSize(0, 600), neben);
        QTEST(a.fenster, "ergebnis");
        QTEST(a.liste, "liste");
        QTEST(a.definition, "definition");
        QTEST(a.seitengroesse, "seite");
        QCOMPARE(a.trennlinieSichtbar, neben);
        // The scroll bar starts one unit to the right of the list's width.
        QCOMPARE(a.rollbalken.left(), a.liste.width() + 1);
    }
};

QTEST_GUILESS_MAIN(TestBefehle)
#include "tst_befehle.moc"
