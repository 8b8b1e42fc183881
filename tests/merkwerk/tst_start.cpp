/*
 * Tests the whole program start through Lauf, which builds the services, a temporary program
 * folder, the program state, the message window and the main window. The cases cover an empty
 * folder, a settings file with an empty, missing or outside card file, a file that is not a
 * database, the first card showing under the info panel, a command given while the start waits,
 * and the confirmation on quit. AktionsUhr replaces the clock so that a user action happens at the
 * first point where the start waits.
 */
#include "merkwerk/aufbau.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/kartei.h"
#include "merkwerk/programm.h"
#include "plattform/richtextfeld.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// If the open fails, QVERIFY records the failure and returns from this helper only.
void Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing label gives "<fehlt>" in place of a null dereference, so the comparison fails with a
// readable value.
QString Text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<fehlt>");
}

// A clock that runs a user's action the first time the program looks at
// it or lets events run: a key pressed while the start waits.
class AktionsUhr : public Uhr {
  public:
    explicit AktionsUhr(std::function<void()> a) : m_aktion(std::move(a)) {}
    qint64 Sekunden() override {
        Einmal();
        // Each call moves the time on by one second, so waits measured in seconds end after a few
        // calls.
        return ++m_sekunden;
    }
    void EreignisseVerarbeiten() override { Einmal(); }

  private:
    void Einmal() {
        if (!m_aktion) return;
        // The action is moved out and cleared before it runs, so a clock call made from inside the
        // action does not run it a second time.
        const auto a = std::move(m_aktion);
        m_aktion = nullptr;
        a();
    }
    std::function<void()> m_aktion;
    qint64 m_sekunden = 0;
};

// One program run in a folder of its own.
struct Lauf {
    // Members are built in declaration order: the services first, then the folder, the program and
    // the message window, and the main window last, which then binds haupt. They are destroyed in
    // reverse, so the window goes before what it uses.
    TestDienste t;
    QTemporaryDir dir;
    Programm p;
    frmMessages meldungen;
    std::unique_ptr<frmMain> fenster = HauptfensterAufbauen(p, meldungen);
    frmMain& haupt = *fenster;
    bool Starten() { return haupt.Starten(dir.path()); }
};
} // namespace

class TestStart : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ersterStartImLeerenOrdner() {
        Lauf l;
        QVERIFY(l.Starten());
        // In an empty folder, the start creates the default card file without asking anything.
        QVERIFY(QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))));
        QVERIFY(l.t.dialoge.texte().isEmpty());
        QVERIFY(l.haupt.isVisible());
        QCOMPARE(Text(&l.haupt, "lblAnzahl"), QStringLiteral("Keine Karten vorhanden!"));
        // The info panel shows for a moment after the window is ready.
        QTRY_VERIFY(!l.meldungen.isVisible());
        // The card file lies in the program folder, so the label shows the name alone.
        QCOMPARE(Text(&l.haupt, "lblDatenbank"), QStringLiteral("merkwerk.mdb"));
        QVERIFY(l.p.kartei.offen());
    }

    // Only the first line counts; an empty one means the default card file.
    void leereErsteZeile() {
        Lauf l;
        // The first line is empty, so the start takes the default card file and does not create
        // the file named on the second line.
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), "\r\nanders.mdb\r\n");
        QVERIFY(l.Starten());
        QCOMPARE(l.p.kartei.name, QStringLiteral("merkwerk.mdb"));
        QVERIFY(!QFile::exists(l.dir.filePath(QStringLiteral("anders.mdb"))));
    }

    void einstellungNenntFehlendeDatei_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void einstellungNenntFehlendeDatei() {
        QFETCH(bool, ja);
        Lauf l;
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), "Fehlt.mdb\r\n");
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        // Ja creates the default card file and the start succeeds. Nein ends the start without
        // creating anything; either way, one question is asked.
        QCOMPARE(l.Starten(), ja);
        QCOMPARE(
            l.t.dialoge.texte(),
            QStringList(QStringLiteral("Datenbank nicht vorhanden! Standarddatenbank verwenden?")));
        QCOMPARE(QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))), ja);
    }

    void einstellungNenntAndereKartei() {
        Lauf l;
        QTemporaryDir woanders;
        const QString pfad = woanders.filePath(QStringLiteral("Latein.mdb"));
        QVERIFY(KarteiErstellen(pfad));
        // The setting names a card file in another folder by its full path, written as UTF-8.
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), pfad.toUtf8() + "\r\n");
        QVERIFY(l.Starten());
        // Because the file lies outside the program folder, the label shows the full path.
        QCOMPARE(Text(&l.haupt, "lblDatenbank"), pfad);
        QVERIFY(!QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))));
    }

    void keineKarteiEndetDenStart() {
        Lauf l;
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.mdb")), "keine Datenbank");
        // Ignorieren answers the error handler; the start then fails, and the last text is the
        // rejection message.
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        QVERIFY(!l.Starten());
        QCOMPARE(
            l.t.dialoge.texte().last(),
            QStringLiteral("Gewählte Datei ist keine Merkwerk-Datenbank oder Datenbank defekt!"));
    }

    // The first card shows while the info panel is still up.
    void ersteKarteUnterDemInfofenster() {
        Lauf l;
        FixtureKarteiAnlegen(l.dir.filePath(QStringLiteral("merkwerk.mdb")),
                             {{QStringLiteral("Eins"), 1}, {QStringLiteral("Zwei"), 1}});
        QVERIFY(l.Starten());
        QVERIFY(l.meldungen.isVisible());
        QVERIFY(l.meldungen.Panel(frmMessages::PanelInfo)->isVisible());
        // The first rich text field shows the Begriff of the first card.
        QCOMPARE(l.haupt.rtf[0]->text(), QStringLiteral("Eins"));
        QCOMPARE(Text(&l.haupt, "lblAnzahl"), QStringLiteral("Karte: 1 von 2"));
        QTRY_VERIFY(!l.meldungen.isVisible());
    }

    // A command given while the start waits runs whole or not at all: its
    // card is in the card file and in the tree, or in neither.
    void befehlWaehrendDesStarts() {
        Lauf l;
        FixtureKarteiAnlegen(l.dir.filePath(QStringLiteral("merkwerk.mdb")),
                             {{QStringLiteral("Eins"), 1}, {QStringLiteral("Zwei"), 1}});
        // The new-card command is triggered the first time the start asks the clock for the time
        // or lets events run.
        AktionsUhr uhr([&] { l.haupt.befehl(QStringLiteral("mnuNeueKarte"))->trigger(); });
        // The current services are copied with only the clock replaced, and then installed.
        Dienste d = dienste();
        d.uhr = &uhr;
        DiensteSetzen(d);
        QVERIFY(l.Starten());
        QTRY_VERIFY(!l.meldungen.isVisible());
        const long zeilen =
            l.p.kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount();
        // The card table's row count must equal the tree's count, so the card was added to both or
        // to neither.
        QCOMPARE(zeilen, long(l.haupt.baum().baum.anzahl));
        QCOMPARE(
            Text(&l.haupt, "lblAnzahl"),
            QStringLiteral("Karte: %1 von %2").arg(AktuellerEintrag(l.haupt.baum())).arg(zeilen));
    }

    void beendenFragtZuerst() {
        Lauf l;
        QVERIFY(l.Starten());
        l.t.dialoge.Antwort(Knopf::Nein);
        // Nein cancels the close and leaves the card file open; Ja closes the window and the card
        // file.
        QVERIFY(!l.haupt.close());
        QVERIFY(l.p.kartei.offen());
        l.t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(l.haupt.close());
        QVERIFY(!l.p.kartei.offen());
        QCOMPARE(l.t.dialoge.texte(), QStringList(2, QStringLiteral("Programm beenden?")));
        // The quit question is shown without an icon.
        QCOMPARE(l.t.dialoge.eintraege()[0].symbol, Symbol::Keins);
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"
