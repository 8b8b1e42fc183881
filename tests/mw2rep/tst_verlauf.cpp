// Undo and redo of changes to the report, without a window.

#include "entwurf.h"
#include "mw2rep/auswahl.h"
#include "mw2rep/objektbefehle.h"
#include "mw2rep/seitenwerte.h"
#include "mw2rep/verlauf.h"
#include "testsupport/testdienste.h"

#include <QTest>

#include <functional>

namespace {

// Two columns and two rows; objects 0 and 1 in every cell, 2 once per sheet.
const QString kSeite = QStringLiteral("10000;8000;1000;500;1000;1500;0;0;2;2;200;100;300;400;0;0;");

void Drei(Designer& d) {
    Entwurf(d, kSeite,
            {Objektzeile(100, 100, 1000, 500), Objektzeile(600, 300, 1000, 500, 0, 4),
             Objektzeile(4000, 6000, 2000, 400, 1, 0, QStringLiteral("Begriff"))});
}

// Every object lies inside its area: the cell's inner rectangle or the sheet.
bool InnerhalbDerGrenzen(const Designer& d) {
    for (const Reportobjekt& o : d.report.objekte) {
        const qint64 b = ProSeite(o) ? d.Wert(Seite::Breite) : d.zellen.innenBreite;
        const qint64 h = ProSeite(o) ? d.Wert(Seite::Hoehe) : d.zellen.innenHoehe;
        if (o.wert[Obj::Links] < 0 || o.wert[Obj::Oben] < 0 ||
            qint64(o.wert[Obj::Links]) + o.wert[Obj::Breite] > b ||
            qint64(o.wert[Obj::Oben]) + o.wert[Obj::Hoehe] > h)
            return false;
    }
    return true;
}

// Types a value into a box of the page settings and leaves it.
void SeitenWert(Designer& d, int i, const QString& text) {
    Seitenfelder f;
    SeitenfelderFuellen(d, f);
    f.text[size_t(i)] = text;
    SeitenWertPruefen(d, f, i);
}

// The cells the designer shows are those of the page it holds.
bool ZellenPassen(const Designer& d) {
    const Zellenmasse z = ZellenBerechnen(d.report.seite);
    return d.zellen.breite == z.breite && d.zellen.hoehe == z.hoehe &&
           d.zellen.innenBreite == z.innenBreite && d.zellen.innenHoehe == z.innenHoehe;
}

using Befehl = std::function<void(Designer&)>;

} // namespace

Q_DECLARE_METATYPE(Befehl)

class TestVerlauf : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each kind of change is one step: undo gives the report before it,
    // with its current object, and redo the report after it.
    void schritt_data() {
        QTest::addColumn<Befehl>("befehl");
        QTest::newRow("ziehen") << Befehl([](Designer& d) {
            EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
            LeinwandBewegen(d, QPointF(900, 700));
            Ablegen(d);
        });
        QTest::newRow("groesse") << Befehl([](Designer& d) {
            EtikettDruecken(d, QPointF(495, 245), Maustaste::Links);
            GroesseAendern(d, 300, 120);
            EtikettLoslassen(d);
        });
        QTest::newRow("kopie") << Befehl([](Designer& d) { ObjektAnlegen(d, Anlegen::Kopie); });
        QTest::newRow("neu") << Befehl([](Designer& d) { ObjektAnlegen(d, Anlegen::Neu); });
        QTest::newRow("loeschen") << Befehl([](Designer& d) {
            d.aktuell = 1;
            ObjektEntfernen(d);
        });
        QTest::newRow("reihenfolge")
            << Befehl([](Designer& d) { ObjektVerschieben(d, Reihenfolge::Letzte); });
        QTest::newRow("art") << Befehl([](Designer& d) { ObjektartSetzen(d, Feldobjekt); });
        QTest::newRow("schrift") << Befehl([](Designer& d) {
            d.Aktuell().schrift = QStringLiteral("Courier New");
            d.Aktuell().wert[Obj::Fett] = 1;
        });
        QTest::newRow("seite") << Befehl([](Designer& d) { SeitenWert(d, Seite::Spalten, "3"); });
        QTest::newRow("name") << Befehl([](Designer& d) { ReportnameSetzen(d, "Etiketten"); });
    }
    void schritt() {
        QFETCH(Befehl, befehl);
        TestDienste t;
        t.dialoge.Antwort(Knopf::Ja);
        Designer d;
        Drei(d);
        Verlauf v(d);
        v.Festhalten();
        const Reportdefinition vorher = d.report;
        befehl(d);
        v.Festhalten();
        const Reportdefinition nachher = d.report;
        const int aktuellNachher = d.aktuell;
        QVERIFY(!(vorher == nachher));
        QVERIFY(v.Rueckgaengig());
        QCOMPARE(d.report, vorher);
        QCOMPARE(d.aktuell, 0);
        QCOMPARE(d.namen.size(), vorher.objekte.size());
        QCOMPARE(d.etiketten.size(), vorher.objekte.size());
        QVERIFY(!v.Rueckgaengig());
        QVERIFY(v.Wiederherstellen());
        QCOMPARE(d.report, nachher);
        QCOMPARE(d.aktuell, aktuellNachher);
        QVERIFY(!v.Wiederherstellen());
    }

    // Undo back to the saved report counts as saved; redo away from it
    // does not; a change after an undo drops the steps that were undone.
    void gespeichert() {
        Designer d;
        Drei(d);
        Verlauf v(d);
        v.Festhalten();
        for (int x : {200, 300}) {
            d.gespeichert = false;
            d.Objekt(0).wert[Obj::Links] = x;
            v.Festhalten();
        }
        d.gespeichert = true; // written to its file
        v.Festhalten();
        d.gespeichert = false;
        d.Objekt(0).wert[Obj::Links] = 400;
        v.Festhalten();
        QVERIFY(v.Rueckgaengig());
        QVERIFY(d.gespeichert);
        QCOMPARE(d.Objekt(0).wert[Obj::Links], 300);
        QVERIFY(v.Rueckgaengig());
        QVERIFY(!d.gespeichert);
        QVERIFY(v.Wiederherstellen());
        QVERIFY(d.gespeichert);
        QVERIFY(v.Rueckgaengig());
        d.Objekt(0).wert[Obj::Oben] = 50;
        v.Festhalten();
        QVERIFY(!v.KannWiederherstellen());
        QVERIFY(v.Rueckgaengig());
        QVERIFY(!d.gespeichert); // the saved state was dropped with the redo steps
        QCOMPARE(d.Objekt(0).wert[Obj::Links], 200);
    }

    // Smaller cells fit the objects in; through every undo and redo the
    // objects stay inside the limits of the page they are restored with.
    void grenzen() {
        TestDienste t;
        Designer d;
        Drei(d);
        QVERIFY(InnerhalbDerGrenzen(d));
        Verlauf v(d);
        v.Festhalten();
        SeitenWert(d, Seite::Zeilen, "9");
        v.Festhalten();
        d.Objekt(1).wert[Obj::Links] = 0;
        v.Festhalten();
        SeitenWert(d, Seite::Spalten, "9");
        v.Festhalten();
        SeitenWert(d, Seite::Zeilen, "1");
        v.Festhalten();
        int schritte = 0;
        while (v.Rueckgaengig()) {
            ++schritte;
            QVERIFY2(InnerhalbDerGrenzen(d), qPrintable(QString::number(schritte)));
            QVERIFY(ZellenPassen(d));
        }
        QCOMPARE(schritte, 4);
        while (v.Wiederherstellen()) {
            QVERIFY(InnerhalbDerGrenzen(d));
            QVERIFY(ZellenPassen(d));
        }
        QCOMPARE(d.Wert(Seite::Zeilen), 1);
        QCOMPARE(d.Wert(Seite::Spalten), 9);
    }

    // An object still hanging at the pointer is dropped, and undo takes
    // that move back; another report starts a history of its own.
    void ablegenUndNeuerReport() {
        Designer d;
        Drei(d);
        Verlauf v(d);
        v.Festhalten();
        EtikettDruecken(d, QPointF(10, 10), Maustaste::Links);
        LeinwandBewegen(d, QPointF(600, 400));
        QVERIFY(d.bewegen);
        QVERIFY(v.Rueckgaengig());
        QVERIFY(!d.bewegen);
        QCOMPARE(d.Objekt(0).wert[Obj::Links], 100);
        QVERIFY(v.KannWiederherstellen());
        NeuerEntwurf(d);
        v.Festhalten();
        QVERIFY(!v.KannRueckgaengig());
        QVERIFY(!v.KannWiederherstellen());
        QVERIFY(!v.Rueckgaengig());
        QCOMPARE(d.report.name, QStringLiteral("Neuer Report"));
    }
};

QTEST_GUILESS_MAIN(TestVerlauf)
#include "tst_verlauf.moc"
