#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/karteneditor.h"
#include "merkwerk/programm.h"
#include "plattform/richtextfeld.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 15 cards: two chapters with sections and cards, and a lone chapter.
std::vector<FixtureKarte> Fixture()
{
    return {
        {"Kapitel A", 1},   {"Abschnitt A1", 2}, {"Karte A1a", 3}, {"Karte A1b", 3},
        {"Abschnitt A2", 2}, {"Karte A2a", 3},   {"Kapitel B", 1}, {"Abschnitt B1", 2},
        {"Karte B1a", 3},   {"Karte B1b", 3},   {"Karte B1c", 3}, {"Abschnitt B2", 2},
        {"Kapitel C", 1},   {"Kapitel D", 1},   {"Kapitel E", 1},
    };
}

// One run of the program in a folder with the fixture card file.
struct Lauf {
    TestDienste t;
    QTemporaryDir dir;
    std::unique_ptr<Programm> p;
    std::unique_ptr<frmMessages> meldungen;
    std::unique_ptr<frmMain> haupt;

    Lauf() { FixtureKarteiAnlegen(dir.filePath(QStringLiteral("merkwerk.mdb")), Fixture()); }

    bool Starten()
    {
        p = std::make_unique<Programm>();
        meldungen = std::make_unique<frmMessages>();
        haupt = std::make_unique<frmMain>(*p, *meldungen);
        if (!haupt->Starten(dir.path())) return false;
        QApplication::setActiveWindow(haupt.get());
        return true;
    }

    void Beenden()
    {
        t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(haupt->close());
        haupt.reset();
        meldungen.reset();
        p.reset();
    }

    template <class T> T* kind(const char* name) { return haupt->findChild<T*>(QString::fromLatin1(name)); }
    QListWidget* lst() { return kind<QListWidget>("lst"); }
    QLineEdit* txt(int i) { return haupt->txt[i]; }
    QString begriff() { return haupt->rtf[0]->text(); }
    QString anzahl() { return kind<QLabel>("lblAnzahl")->text(); }

    QStringList zeilen()
    {
        QStringList z;
        for (int i = 0; i < lst()->count(); ++i) z << lst()->item(i)->text();
        return z;
    }
    QString auswahl() { return lst()->currentItem() ? lst()->currentItem()->text().trimmed() : QString(); }

    void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        lst()->setFocus();
        QTest::keyClick(lst(), Qt::Key(key), mod);
    }

    // Types into a text box and leaves it, as a user would.
    void eingeben(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
        lst()->setFocus();
    }
};

} // namespace

class TestHauptfenster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startZeigtErsteKarte()
    {
        Lauf l;
        QVERIFY(l.Starten());
        QCOMPARE(l.zeilen(), QStringList({"+ Kapitel A", "+ Kapitel B", "   Kapitel C", "   Kapitel D",
                                          "   Kapitel E"}));
        QCOMPARE(l.auswahl(), QStringLiteral("+ Kapitel A"));
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        QCOMPARE(l.txt(4)->text(), QStringLiteral("1"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 15"));
        QCOMPARE(l.kind<QLabel>("lblDatenbank")->text(), QStringLiteral("merkwerk.mdb"));
    }

    void navigationMitTasten()
    {
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2);  // open Kapitel A
        QCOMPARE(l.zeilen().mid(0, 4), QStringList({"-- Kapitel A", "        + Abschnitt A1",
                                                    "        + Abschnitt A2", "+ Kapitel B"}));
        l.taste(Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A1"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 2 von 15"));
        QCOMPARE(l.kind<QLabel>("lblBaum")->text(), QStringLiteral("Kapitel A"));
        l.taste(Qt::Key_Down);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A2"));
        l.taste(Qt::Key_F3);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A1"));
        l.taste(Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel E"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 15 von 15"));
        l.taste(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        l.taste(Qt::Key_F2, Qt::ShiftModifier);  // all branches open
        QCOMPARE(l.lst()->item(2)->text(), QStringLiteral("                   Karte A1a"));
        l.taste(Qt::Key_F2, Qt::ControlModifier);  // all closed again
        QCOMPARE(l.zeilen().size(), 5);
    }

    void ebenenAnzahlFragen()
    {
        Lauf l;
        QVERIFY(l.Starten());
        l.t.dialoge.EingabeAntwort(QStringLiteral("2"));
        l.taste(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(QStringLiteral("Anzahl der zu öffnenden Ebenen in Baumstruktur eingeben")));
        QVERIFY(l.zeilen().contains(QStringLiteral("        + Abschnitt B1")));
        QVERIFY(!l.zeilen().join(QString()).contains(QStringLiteral("Karte A1a")));
    }

    void feldSpeichernUndNeuStart()
    {
        Lauf l;
        QVERIFY(l.Starten());
        l.eingeben(l.txt(0), QStringLiteral("Lehrbuch S. 12"));
        l.eingeben(l.txt(3), QStringLiteral("1.2.98"));
        l.eingeben(l.txt(5), QStringLiteral("12a"));
        QCOMPARE(l.t.dialoge.texte(), QStringList(QStringLiteral("Fehlerhafte Eingabe!")));
        QCOMPARE(l.txt(3)->text(), QStringLiteral("01.02.98"));
        QCOMPARE(l.txt(5)->text(), QStringLiteral("12"));

        // The number is the card's key and stays as it is.
        l.t.dialoge.leeren();
        l.eingeben(l.txt(4), QStringLiteral("99"));
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(QStringLiteral("Feld 'Laufnummer' kann nicht bearbeitet werden!")));
        QCOMPARE(l.txt(4)->text(), QStringLiteral("1"));

        // A term too long keeps its first 125 characters.
        l.t.dialoge.leeren();
        l.haupt->rtf[0]->setFocus();
        l.haupt->rtf[0]->selectAll();
        QTest::keyClicks(l.haupt->rtf[0], QString(130, QLatin1Char('x')));
        l.lst()->setFocus();
        QCOMPARE(l.t.dialoge.texte(), QStringList(QStringLiteral("Maximale Eingabelänge überschritten!")));
        QCOMPARE(l.begriff(), QString(125, QLatin1Char('x')));
        QCOMPARE(l.lst()->item(0)->text(), QStringLiteral("+ ") + QString(125, QLatin1Char('x')));

        l.taste(Qt::Key_F2);  // an open branch is not kept, the entries are
        l.Beenden();
        QVERIFY(l.Starten());
        QCOMPARE(l.txt(0)->text(), QStringLiteral("Lehrbuch S. 12"));
        QCOMPARE(l.txt(3)->text(), QStringLiteral("01.02.98"));
        QCOMPARE(l.txt(5)->text(), QStringLiteral("12"));
        QCOMPARE(l.begriff(), QString(125, QLatin1Char('x')));
        QCOMPARE(l.zeilen().size(), 5);
    }

    void escapeVerwirftAenderungen()
    {
        Lauf l;
        QVERIFY(l.Starten());
        l.txt(1)->setFocus();
        QTest::keyClicks(l.txt(1), QStringLiteral("Tippfehler"));
        l.t.dialoge.Antwort(Knopf::Nein);
        QTest::keyClick(l.txt(1), Qt::Key_Escape);
        QCOMPARE(l.txt(1)->text(), QStringLiteral("Tippfehler"));
        l.t.dialoge.Antwort(Knopf::Ja);
        QTest::keyClick(l.txt(1), Qt::Key_Escape);
        QCOMPARE(l.txt(1)->text(), QString());
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(2, QStringLiteral("Wollen Sie die Änderungen stornieren?")));
        l.lst()->setFocus();  // nothing left to save
        QCOMPARE(l.t.dialoge.texte().size(), 2);
    }

    // Closing while a long command runs would pull the card file from under
    // it: the close only raises the abort request.
    void schliessenWaehrendEinesBefehls()
    {
        Lauf l;
        QVERIFY(l.Starten());
        l.p->befehl.beschaeftigt = true;
        QVERIFY(!l.haupt->close());
        QVERIFY(l.p->abbruch.gesetzt);
        QVERIFY(l.p->kartei.offen());
        QVERIFY(l.t.dialoge.texte().isEmpty());
        l.p->befehl.beschaeftigt = false;
        l.Beenden();
    }

    void listendarstellungZweimal()
    {
        Lauf l;
        QVERIFY(l.Starten());
        const QRect vorher = l.lst()->geometry();
        l.haupt->befehl(QStringLiteral("mnuListendarstellung"))->trigger();
        QVERIFY(l.lst()->geometry() != vorher);
        QVERIFY(l.kind<QWidget>("lin1")->isVisibleTo(l.haupt.get()));
        l.haupt->befehl(QStringLiteral("mnuListendarstellung"))->trigger();
        QCOMPARE(l.lst()->geometry(), vorher);
    }
};

QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
