// The commands of "&Bearbeiten": new and copied objects, deleting, the
// print order and the kind.

#include "entwurf.h"
#include "mw2rep/objektbefehle.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

// One cell with an inner size of 4000 x 2000 twips.
const QString kSeite =
    QStringLiteral("7000;6000;1000;1000;1000;1000;0;0;1;1;500;500;500;1500;0;0;");

// Gathers each object's content in list order, so a test can compare the order of objects after a
// command by their texts.
QStringList Inhalte(const Designer& d) {
    QStringList l;
    for (const Reportobjekt& o : d.report.objekte)
        l << o.inhalt;
    return l;
}

// Loads five 500 x 300 text objects o0 to o4 at left 0, 10, 20, 30, 40 and top 0. Each name's
// digit is its starting index, which reihenfolge uses to work out where a moved object's label
// should lie.
void Fuenf(Designer& d) {
    QStringList zeilen;
    for (int i = 0; i < 5; ++i)
        zeilen << Objektzeile(10 * i, 0, 500, 300, 0, 1, QStringLiteral("o%1").arg(i));
    Entwurf(d, kSeite, zeilen);
}

} // namespace

// Drives the editing commands on a Designer without a window. TestDienste records every dialog
// text and gives the prepared button answer, so the questions and refusals can be checked.
class TestObjektbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void frischesObjekt() {
        TestDienste t;
        Designer d;
        // A single existing object, so the new one must be added behind it as index 1.
        Entwurf(d, kSeite, {Objektzeile(7, 8, 900, 300, 1, 1, QStringLiteral("Kopf"))});
        QCOMPARE(d.zellen.innenBreite, 4000);
        QCOMPARE(d.zellen.innenHoehe, 2000);
        QVERIFY(ObjektAnlegen(d, Anlegen::Neu));
        QCOMPARE(d.aktuell, 1);
        const Reportobjekt& o = d.Objekt(1);
        // The expected box is 2000 x 1000 at (1000, 500), which leaves 1000 free on each side in
        // the 4000-wide area (1000 + 2000 + 1000) and 500 above and below in the 2000-high one.
        QCOMPARE((QList<int>{o.wert[0], o.wert[1], o.wert[2], o.wert[3], o.wert[4], o.wert[5],
                             o.wert[6]}),
                 (QList<int>{1000, 500, 2000, 1000, 0, 0, 0}));
        QCOMPARE(o.wert[Obj::Art], int(Textobjekt));
        QCOMPARE(o.inhalt, QStringLiteral("Neues Objekt"));
        QCOMPARE(o.schrift, QStringLiteral("Arial"));
        QCOMPARE(d.namen[1], QStringLiteral("1: Textobjekt (Neues Objekt)"));
        QCOMPARE(d.etiketten.size(), size_t(2));
        QVERIFY(!d.gespeichert);
    }

    // The copy must take every value of the current object, including the bold flag set by hand,
    // and its content.
    void kopie() {
        Designer d;
        Entwurf(d, kSeite, {Objektzeile(7, 8, 900, 300, 1, 2, QStringLiteral("(Quelle,5) x"))});
        d.Objekt(0).wert[Obj::Fett] = 1;
        QVERIFY(ObjektAnlegen(d, Anlegen::Kopie));
        QCOMPARE(d.aktuell, 1);
        QCOMPARE(d.Objekt(1).wert, d.Objekt(0).wert);
        QCOMPARE(d.Objekt(1).inhalt, d.Objekt(0).inhalt);
        // The grid is left at its default here, so the copy's label has the same rectangle as the
        // original's.
        QCOMPARE(d.etiketten[1], d.etiketten[0]); // lies exactly on the original
    }

    // NeuerEntwurf starts with one object, index 0. Forty-eight more make the last index 48, and
    // one copy makes 49, which is fifty objects. Up to there no dialog appears; the next new
    // object is refused with one message and the count stays.
    void fuenfzigObjekte() {
        TestDienste t;
        Designer d;
        NeuerEntwurf(d);
        for (int i = 1; i < 49; ++i)
            QVERIFY(ObjektAnlegen(d, Anlegen::Neu));
        QCOMPARE(d.LetztesObjekt(), 48);
        QVERIFY(ObjektAnlegen(d, Anlegen::Kopie));
        QCOMPARE(d.LetztesObjekt(), 49);
        QVERIFY(t.dialoge.texte().isEmpty());
        QVERIFY(!ObjektAnlegen(d, Anlegen::Neu));
        QCOMPARE(d.LetztesObjekt(), 49);
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Maximale Anzahl von 50 Objekten bereits erreicht!")});
    }

    // In a fresh draft the only object is index 0, and removing it is refused with a message. With
    // five objects, the question names the index, kind and content, and Nein changes nothing.
    void loeschen() {
        TestDienste t;
        Designer d;
        NeuerEntwurf(d);
        QVERIFY(!ObjektEntfernen(d));
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Das erste Objekt kann nicht entfernt werden!")});

        Fuenf(d);
        // Clears the earlier refusal so the next comparison sees only the question.
        t.dialoge.leeren();
        d.aktuell = 4;
        t.dialoge.Antwort(Knopf::Nein);
        QVERIFY(!ObjektEntfernen(d));
        QCOMPARE(d.LetztesObjekt(), 4);
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Objekt 4: Textobjekt (o4) aus der Liste entfernen?")});
        t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(ObjektEntfernen(d));
        QCOMPARE(d.aktuell, 3); // the last one was removed: the new last is current
        d.aktuell = 1;
        t.dialoge.Antwort(Knopf::Ja);
        // Removing index 1 keeps the current index at 1, so o2 moves up into it. Its caption is
        // rebuilt with the new number.
        QVERIFY(ObjektEntfernen(d));
        QCOMPARE(d.aktuell, 1);
        QCOMPARE(Inhalte(d), (QStringList{"o0", "o2", "o3"}));
        QCOMPARE(d.namen[1], QStringLiteral("1: Textobjekt (o2)"));
        QCOMPARE(d.etiketten.size(), size_t(3));
    }

    // Each row gives the current index before the command, the content order afterwards and the
    // current index afterwards, which follows the moved object. Erste and Vorne from index 0, and
    // Hinten from the last index, leave the order unchanged.
    void reihenfolge_data() {
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("befehl");
        QTest::addColumn<QStringList>("ergebnis");
        QTest::addColumn<int>("danach");
        QTest::newRow("erste von 3")
            << 3 << int(Reihenfolge::Erste) << QStringList{"o3", "o0", "o1", "o2", "o4"} << 0;
        QTest::newRow("erste von 0")
            << 0 << int(Reihenfolge::Erste) << QStringList{"o0", "o1", "o2", "o3", "o4"} << 0;
        QTest::newRow("vorne von 2")
            << 2 << int(Reihenfolge::Vorne) << QStringList{"o0", "o2", "o1", "o3", "o4"} << 1;
        QTest::newRow("vorne von 0")
            << 0 << int(Reihenfolge::Vorne) << QStringList{"o0", "o1", "o2", "o3", "o4"} << 0;
        QTest::newRow("hinten von 2")
            << 2 << int(Reihenfolge::Hinten) << QStringList{"o0", "o1", "o3", "o2", "o4"} << 3;
        QTest::newRow("hinten vom letzten")
            << 4 << int(Reihenfolge::Hinten) << QStringList{"o0", "o1", "o2", "o3", "o4"} << 4;
        QTest::newRow("letzte von 1")
            << 1 << int(Reihenfolge::Letzte) << QStringList{"o0", "o2", "o3", "o4", "o1"} << 4;
    }
    void reihenfolge() {
        QFETCH(int, aktuell);
        QFETCH(int, befehl);
        QFETCH(QStringList, ergebnis);
        QFETCH(int, danach);
        Designer d;
        Fuenf(d);
        d.aktuell = aktuell;
        ObjektVerschieben(d, Reihenfolge(befehl));
        QCOMPARE(Inhalte(d), ergebnis);
        QCOMPARE(d.aktuell, danach);
        // Captions carry the index, so they are all rebuilt.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.namen[size_t(i)],
                     QStringLiteral("%1: Textobjekt (%2)").arg(i).arg(ergebnis[i]));
        // The label's left is (1500 + the object's left) times the zoom of 0.5. For "vorne von 2",
        // index 1 holds o2 at left 20: (1500 + 20) * 0.5 = 760.
        QCOMPARE(d.etiketten[size_t(danach)].left(),
                 (1500 + 10 * ergebnis[danach].mid(1).toInt()) * 0.5);
    }

    // Per kind, the expected content, font, percent value, extra value and caption after switching
    // from a styled text object. The frame kind's caption shows no content.
    void objektart_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<int>("prozent");
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<QString>("name");
        QTest::newRow("Feld") << int(Feldobjekt) << ""
                              << "Arial" << 120 << 7 << "0: Feldobjekt ()";
        QTest::newRow("Kombi") << int(Kombiobjekt) << "Neues Objekt"
                               << "Arial" << 120 << 7 << "0: Kombiobjekt (Neues Objekt)";
        QTest::newRow("Grafik") << int(Grafikobjekt) << ""
                                << "" << 0 << 1 << "0: Grafikobjekt ()";
        QTest::newRow("Rahmen") << int(Rahmenobjekt) << ""
                                << "" << 100 << 7 << "0: Rahmen-/Linienobjekt";
    }
    void objektart() {
        QFETCH(int, art);
        QFETCH(QString, inhalt);
        QFETCH(QString, schrift);
        QFETCH(int, prozent);
        QFETCH(int, zusatz);
        QFETCH(QString, name);
        Designer d;
        // A text object with non-default styling, font and content, so each reset is visible.
        Entwurf(d, kSeite,
                {QStringLiteral("11;22;3333;444;1;1;0;1;2;150;14;1;1;1;50;5;7;Courier;Alt;")});
        // Choosing the kind the object already has returns false and leaves the draft marked as
        // saved.
        QVERIFY(!ObjektartSetzen(d, Textobjekt));
        QVERIFY(d.gespeichert);
        QVERIFY(ObjektartSetzen(d, art));
        const Reportobjekt& o = d.Objekt(0);
        QCOMPARE((QList<int>{o.wert[0], o.wert[1], o.wert[2], o.wert[3], o.wert[4], o.wert[5]}),
                 (QList<int>{11, 22, 3333, 444, 1, 1}));
        QCOMPARE(o.wert[Obj::Art], art);
        QCOMPARE(o.inhalt, inhalt);
        QCOMPARE(o.schrift, schrift);
        QCOMPARE(o.wert[Obj::Prozent], prozent);
        QCOMPARE(o.wert[Obj::Zusatz], zusatz);
        // Every kind in the table brings the styling back to 0, with a size of 10.
        QCOMPARE((QList<int>{o.wert[Obj::Ausrichtung], o.wert[Obj::Groesse], o.wert[Obj::Fett],
                             o.wert[Obj::Kursiv], o.wert[Obj::Unterstrichen], o.wert[Obj::Hoch],
                             o.wert[Obj::Farbe]}),
                 (QList<int>{0, 10, 0, 0, 0, 0, 0}));
        QCOMPARE(d.namen[0], name);
        QVERIFY(!d.gespeichert);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestObjektbefehle)
#include "tst_objektbefehle.moc"
