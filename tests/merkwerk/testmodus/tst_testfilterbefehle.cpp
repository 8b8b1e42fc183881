// The filters, the weighted draw and the progress window as the user meets
// them in the menu "&Testen".

#include "merkwerk/befehle_lernstand.h"
#include "merkwerk/befehle_test.h"
#include "merkwerk/befehle_testfilter.h"
#include "merkwerk/lernstandfenster.h"
#include "merkwerk/testfilterfenster.h"
#include "merkwerk/testpanel.h"
#include "testsupport/programmlauf.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QMenu>
#include <QRadioButton>

#include <set>

namespace {

// The same seven cards: "Tier" with Hund, Katze and Maus, "Pflanze" with Rose, and "Stein".
const std::vector<FixtureKarte> kKarten = {
    {"Tier", 1, "Lebewesen"}, {"Hund", 2, "bellt"},  {"Katze", 2, "miaut"}, {"Maus", 2, "piepst"},
    {"Pflanze", 1, "wächst"}, {"Rose", 2, "duftet"}, {"Stein", 1, "liegt"},
};

// Statistics of the cards with key 1 to 7: level, tests, right, wrong,
// rate, days since the last test (-1: never), "Test aktiv".
struct Stand {
    int stufe, anzahl, richtige, falsche;
    double quote;
    int tage;
    bool aktiv;
};
// Row i belongs to card key i+1. TestAktiv is set on cards 2, 4 and 5, so "Nur Karten mit 'Test
// aktiv'" leaves 3 of 7.
const Stand kStand[] = {
    {0, 0, 0, 0, 0, -1, false}, {2, 4, 3, 1, 75, 2, true}, {1, 2, 0, 2, 0, 20, false},
    {3, 5, 5, 0, 100, 0, true}, {0, 0, 0, 0, 0, -1, true}, {1, 2, 1, 1, 50, 1, false},
    {0, 0, 0, 0, 0, -1, false},
};

// Message expected whenever the filters leave no card of the range.
const QString kKeineKarte =
    QStringLiteral("Keine Karte des Bereichs erfüllt die gewählten Filter!");

struct Lauf : Programmlauf {
    Testbefehle* test = nullptr;
    Testpanel* bewertung = nullptr;

    Lauf() : Programmlauf(false) {}

    bool Starten() {
        const QString pfad = dir.filePath(QStringLiteral("merkwerk.mdb"));
        FixtureKarteiAnlegen(pfad, kKarten);
        const QDate heute = QDate::currentDate();
        for (int i = 0; i < 7; ++i) {
            const Stand& s = kStand[i];
            KarteAendern(pfad, i + 1, [&](Tabelle& t) {
                t.SetzeWert(QStringLiteral("Teststufe"), s.stufe);
                t.SetzeWert(QStringLiteral("TestAktiv"), s.aktiv);
                // Cards with tage -1 get only Teststufe and TestAktiv. Their counters and date
                // stay unset, so they count as never tested.
                if (s.tage < 0) return;
                t.SetzeWert(QStringLiteral("TestAnzahl"), s.anzahl);
                t.SetzeWert(QStringLiteral("TestRichtige"), s.richtige);
                t.SetzeWert(QStringLiteral("TestFalsche"), s.falsche);
                t.SetzeWert(QStringLiteral("TestQuote"), s.quote);
                // The date lies tage days before today; card 3, for example, was last tested 20
                // days ago.
                t.SetzeWert(QStringLiteral("TestDatum"), heute.addDays(-s.tage));
            });
        }
        if (!Programmlauf::Starten()) return false;
        test = haupt->findChild<Testbefehle*>();
        bewertung = meldungen->findChild<Testpanel*>(QStringLiteral("pic1"));
        // Both the Testbefehle object and the rating panel must be found, or Starten fails.
        return test && bewertung;
    }

    QAction* befehl(const char* name) { return haupt->befehl(QString::fromLatin1(name)); }
    void ausloesen(const char* name) { befehl(name)->trigger(); }
    Testfilterfenster* fenster(const char* name) {
        return haupt->findChild<Testfilterfenster*>(QString::fromLatin1(name));
    }
    QString meldung() { return kind<QLabel>("lblMeldung")->text(); }
    // Reads the card key of the current list item, which must exist.
    int aktuell() const { return haupt->lst->currentItem()->data(Qt::UserRole).toInt(); }

    // Draws n cards with Ctrl+F8 and gives the entries drawn.
    std::set<int> ziehen(int n) {
        std::set<int> gezogen;
        for (int i = 0; i < n; ++i) {
            // Activated before each key so that Ctrl+F8 reaches the main window's shortcut.
            QApplication::setActiveWindow(haupt.get());
            Programmlauf::taste(Qt::Key_F8, Qt::ControlModifier);
            // The set keeps only distinct keys, so repeated draws of one card collapse.
            gezogen.insert(aktuell());
        }
        return gezogen;
    }
    // Ctrl+F9 and a button of the rating panel.
    void bewerten(int knopf) {
        QApplication::setActiveWindow(haupt.get());
        Programmlauf::taste(Qt::Key_F9, Qt::ControlModifier);
        // Ctrl+F9 opens the panel, then the chosen button (Abbrechen, Nein or Ja) is clicked with
        // the mouse.
        QTest::mouseClick(bewertung->cmdTest[knopf], Qt::LeftButton);
    }
    // Teststufe and TestAktiv of every card.
    QVariantList eigeneFelder() {
        QVariantList w;
        for (int k = 1; k <= 7; ++k) {
            const QVariantList z = karte(k);
            // Columns 6 and 11 of each card's record; 14 values in all, two per card.
            w << z[6] << z[11];
        }
        return w;
    }
    // The values of a chart's bars.
    static QList<qreal> balken(QChartView* v) {
        // Reads only the chart's first series and its first bar set. If there is no bar series or
        // set, the result is empty.
        auto* reihe = qobject_cast<QBarSeries*>(v->chart()->series().value(0));
        if (!reihe || reihe->barSets().isEmpty()) return {};
        QList<qreal> werte;
        for (int i = 0; i < reihe->barSets()[0]->count(); ++i)
            werte << reihe->barSets()[0]->at(i);
        return werte;
    }
};

} // namespace

class TestTestfilterbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Four filter actions sit checkable and unchecked in "mnuBereich"; the weighted draw and the
    // progress window sit in "mnuTesten".
    void menue() {
        Lauf l;
        QVERIFY(l.Starten());
        const std::pair<const char*, const char*> bereich[] = {
            {"mnuDatumsbereich", "&Datumsbereich..."},
            {"mnuSchwierigkeitsgrad", "&Schwierigkeitsgrad"},
            {"mnuTrefferquote", "&Trefferquote"},
            {"mnuNurTestAktiv", "Nur Karten mit 'Test aktiv'"}};
        auto* untermenue = l.haupt->findChild<QMenu*>(QStringLiteral("mnuBereich"));
        for (const auto& [name, text] : bereich) {
            QAction* a = l.befehl(name);
            QVERIFY2(a && untermenue->actions().contains(a), name);
            QCOMPARE(a->text(), QString::fromUtf8(text));
            QVERIFY(a->isCheckable() && !a->isChecked());
        }
        auto* testen = l.haupt->findChild<QMenu*>(QStringLiteral("mnuTesten"));
        for (const char* name : {"mnuSchwacheBevorzugen", "mnuLernstand"})
            QVERIFY2(testen->actions().contains(l.befehl(name)), name);
        QCOMPARE(l.befehl("mnuSchwacheBevorzugen")->text(),
                 QStringLiteral("Schwache Karten bevorzugen"));
        QVERIFY(!l.befehl("mnuSchwacheBevorzugen")->isChecked());
        QCOMPARE(l.befehl("mnuLernstand")->text(), QStringLiteral("&Lernstand..."));
    }

    // Each window: a wrong value is refused and keeps the window open;
    // "OK" sets the filter with its check mark and counts the range in
    // the status bar; opened again it shows the values in force,
    // "Abbrechen" changes nothing, "Filter aus" ends the filter.
    void fenster_data() {
        // One row per filter window: action, window object name, wrong input, expected error,
        // valid input. Each input is "field=text".
        QTest::addColumn<QByteArray>("befehl");
        QTest::addColumn<QByteArray>("fenster");
        QTest::addColumn<QStringList>("falsch"); // "field=text" typed
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QStringList>("richtig");
        // Below 50,1 (typed with a comma) keeps cards 1, 3, 5 and 7 at 0 % and card 6 at 50 %: 5
        // of 7.
        QTest::newRow("Trefferquote")
            << QByteArray("mnuTrefferquote") << QByteArray("frmTrefferquote")
            << QStringList{"txtQuote=150"} << "Bitte eine Trefferquote von 0 bis 100 eingeben!"
            << QStringList{"txtQuote=50,1"};
        // From 1 to 0 is refused. Levels 0 to 1 keep cards 1, 5 and 7 (level 0) and cards 3 and 6
        // (level 1): 5 of 7.
        QTest::newRow("Schwierigkeitsgrad")
            << QByteArray("mnuSchwierigkeitsgrad") << QByteArray("frmSchwierigkeitsgrad")
            << QStringList{"txtStufeVon=1", "txtStufeBis=0"}
            << "Die erste Teststufe ist grösser als die zweite!"
            << QStringList{"txtStufeVon=0", "txtStufeBis=1"};
        // More than 1 day keeps card 2 (2 days), card 3 (20 days) and the never-tested cards 1, 5
        // and 7: 5 of 7.
        QTest::newRow("Datumsbereich, mehr als n Tage")
            << QByteArray("mnuDatumsbereich") << QByteArray("frmDatumsbereich")
            << QStringList{"txtTage=-3"} << "Bitte eine Anzahl Tage von 0 bis 9999 eingeben!"
            << QStringList{"txtTage=1"};
    }
    void fenster() {
        QFETCH(QByteArray, befehl);
        QFETCH(QByteArray, fenster);
        QFETCH(QStringList, falsch);
        QFETCH(QStringList, richtig);
        Lauf l;
        QVERIFY(l.Starten());
        QAction* a = l.befehl(befehl.constData());
        a->trigger();
        Testfilterfenster* w = l.fenster(fenster.constData());
        // The window must be modal, and befehl.beschaeftigt must not be set while it waits.
        QVERIFY(w && w->isVisible() && w->isModal());
        QVERIFY(!l.p->befehl.beschaeftigt);
        // Clears each named line edit, then types the text after '=' key by key.
        auto tippen = [&](const QStringList& felder) {
            for (const QString& f : felder) {
                auto* e = w->findChild<QLineEdit*>(f.section(u'=', 0, 0));
                e->clear();
                QTest::keyClicks(e, f.section(u'=', 1));
            }
        };
        tippen(falsch);
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::OK], Qt::LeftButton);
        // The error is the first recorded message; the window stays open and the action stays
        // unchecked.
        QTEST(l.t.dialoge.texte().value(0), "fehler");
        QVERIFY(w->isVisible());
        QVERIFY(!a->isChecked());

        tippen(richtig);
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::OK], Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(a->isChecked());
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 5 von 7 Karten des Bereichs"));
        // Still one message, so a valid OK adds none.
        QCOMPARE(l.t.dialoge.texte().size(), 1);

        a->trigger();
        // Reopened, the window shows the values in force.
        for (const QString& f : richtig)
            QCOMPARE(w->findChild<QLineEdit*>(f.section(u'=', 0, 0))->text(), f.section(u'=', 1));
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::Abbrechen], Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(a->isChecked());
        // "Abbrechen" keeps both the mark and the active filter.
        QVERIFY(FilterAktiv(l.test->filter().filter()));

        a->trigger();
        // "Filter aus" clears the filter, its mark and the status line.
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::FilterAus], Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!a->isChecked());
        QCOMPARE(l.meldung(), QString());
        QVERIFY(!FilterAktiv(l.test->filter().filter()));
    }

    // Filters that leave no card say so: when set, and when a test would
    // start, which then stays off. They cannot change during a test.
    void nichtsUebrig() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuSchwierigkeitsgrad");
        Testfilterfenster* w = l.fenster("frmSchwierigkeitsgrad");
        w->txtStufeVon->setText(QStringLiteral("7"));
        w->txtStufeBis->setText(QStringLiteral("9"));
        // Levels 7 to 9 match no card. The message appears, yet the filter is set with its mark
        // and a count of 0.
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::OK], Qt::LeftButton);
        QCOMPARE(l.t.dialoge.texte(), QStringList{kKeineKarte});
        QVERIFY(l.befehl("mnuSchwierigkeitsgrad")->isChecked());
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 0 von 7 Karten des Bereichs"));

        l.ausloesen("mnuTestBegriff");
        // Starting a test with nothing to draw repeats the message, and the mode stays Aus.
        QCOMPARE(l.t.dialoge.texte(), (QStringList{kKeineKarte, kKeineKarte}));
        QCOMPARE(l.p->test, Testmodus::Aus);
        QVERIFY(!l.befehl("mnuTestBegriff")->isChecked());
        QVERIFY(!l.p->befehl.beschaeftigt);

        l.ausloesen("mnuNurTestAktiv");
        l.t.dialoge.leeren();
        l.ausloesen("mnuSchwierigkeitsgrad");
        QTest::mouseClick(w->cmdFilter[Testfilterfenster::FilterAus], Qt::LeftButton);
        // With the level filter off, only "Test aktiv" remains: cards 2, 4 and 5.
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 3 von 7 Karten des Bereichs"));
        l.ausloesen("mnuTestDefinition");
        QCOMPARE(l.p->test, Testmodus::Definition);
        // During a test, each filter action is refused with the same message, and the Trefferquote
        // window stays closed.
        for (const char* name : {"mnuTrefferquote", "mnuNurTestAktiv", "mnuDatumsbereich"}) {
            l.t.dialoge.leeren();
            l.ausloesen(name);
            QCOMPARE(l.t.dialoge.texte(), QStringList{"Bitte zuvor Testmodus ausschalten!"});
            QVERIFY(!l.fenster("frmTrefferquote")->isVisible());
        }
        // The refusals changed no marks: "Test aktiv" stays on and Trefferquote stays off.
        QVERIFY(l.befehl("mnuNurTestAktiv")->isChecked());
        QVERIFY(!l.befehl("mnuTrefferquote")->isChecked());
    }

    // A test under "Nur Karten mit 'Test aktiv'" and a rate below 80 %
    // draws only cards 2 and 5; once card 2 is rated right until its rate
    // reaches 80 %, only card 5 is left. The program leaves Teststufe and
    // TestAktiv alone.
    void testMitFiltern() {
        Lauf l;
        QVERIFY(l.Starten());
        // Snapshot taken so the end can prove that neither filters nor ratings wrote these fields.
        const QVariantList eigene = l.eigeneFelder();
        l.ausloesen("mnuNurTestAktiv");
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 3 von 7 Karten des Bereichs"));
        l.ausloesen("mnuTrefferquote");
        l.fenster("frmTrefferquote")->txtQuote->setText(QStringLiteral("80"));
        QTest::mouseClick(l.fenster("frmTrefferquote")->cmdFilter[Testfilterfenster::OK],
                          Qt::LeftButton);
        // Below 80 drops card 4 (100 %), leaving card 2 (75 %) and the never-tested card 5.
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 2 von 7 Karten des Bereichs"));

        l.test->zufall().Saat(3);
        l.ausloesen("mnuTestBegriff");
        QCOMPARE(l.p->test, Testmodus::Begriff);
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 2 von 7 Karten des Bereichs"));
        // 60 seeded draws reach both cards and no other.
        QCOMPARE(l.ziehen(60), (std::set<int>{2, 5}));

        // Draws until card 2 is current, so the rating below applies to it.
        while (l.aktuell() != 2)
            l.ziehen(1);
        l.bewerten(Testpanel::Ja); // 4 of 5: 80 %
        QCOMPARE(l.karte(2)[10].toDouble(), 80.0);
        // 80 % is no longer below 80, so card 2 leaves the filtered set.
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 1 von 7 Karten des Bereichs"));
        QCOMPARE(l.ziehen(20), (std::set<int>{5}));
        // "Nein" on card 5 gives 0 of 1 tests right, which keeps it in.
        l.bewerten(Testpanel::Nein);
        QCOMPARE(l.ziehen(20), (std::set<int>{5}));

        // The weighted draw can be switched while the test runs.
        l.ausloesen("mnuSchwacheBevorzugen");
        QVERIFY(l.befehl("mnuSchwacheBevorzugen")->isChecked());
        QCOMPARE(l.ziehen(20), (std::set<int>{5}));
        // "Ja" on card 5 makes 1 of 2 tests right, 50 %, still below 80, so the count stays 1.
        l.bewerten(Testpanel::Ja);
        QCOMPARE(l.meldung(), QStringLiteral("Testfilter: 1 von 7 Karten des Bereichs"));
        QVERIFY(l.t.dialoge.texte().isEmpty());
        QCOMPARE(l.eigeneFelder(), eigene);
    }

    // "Schwache Karten bevorzugen" without filters: over many draws the
    // three never-tested cards come up more often than the card always
    // answered right today.
    void gewichtetOhneFilter() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuSchwacheBevorzugen");
        QVERIFY(l.befehl("mnuSchwacheBevorzugen")->isChecked());
        // The weighted draw alone sets no filter, so the status line stays empty.
        QCOMPARE(l.meldung(), QString());
        l.test->zufall().Saat(11);
        l.ausloesen("mnuTestBegriff");
        std::map<int, int> gezogen;
        for (int i = 0; i < 400; ++i) {
            QApplication::setActiveWindow(l.haupt.get());
            l.taste(Qt::Key_F8, Qt::ControlModifier);
            ++gezogen[l.aktuell()];
        }
        // Across 400 seeded draws, every card comes up at least once.
        QCOMPARE(gezogen.size(), size_t(7));
        for (int nie : {1, 5, 7})
            QVERIFY2(gezogen[nie] > 2 * gezogen[4], qPrintable(QString::number(gezogen[nie])));
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // The progress window opens during a test, follows each rating and
    // saves its charts through the file chooser.
    void lernstand() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuTestBegriff");
        l.ausloesen("mnuLernstand");
        Lernstandfenster* w = l.test->lernstand().fenster();
        QVERIFY(w && w->isVisible());
        const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        // The header names the range, its card count and today's date.
        QCOMPARE(w->lblBereich->text(), QStringLiteral("Alle Karten: 7 Karten, Stand ") + heute);
        // Cards per level: level 0 has cards 1, 5 and 7, level 1 has cards 3 and 6, level 2 has
        // card 2, level 3 has card 4.
        QCOMPARE(Lauf::balken(w->chtStufen), (QList<qreal>{3, 2, 1, 1}));
        // The three never-tested cards fill the first bar, and card 4 at 100 % fills the last.
        QCOMPARE(Lauf::balken(w->chtQuoten), (QList<qreal>{3, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1}));
        // One bar per day before today. Cards 4, 6, 2 and 3 were last tested 0, 1, 2 and 20 days
        // ago.
        QList<qreal> tage(LernstandTage, 0);
        // By days before today.
        tage[0] = 1;
        tage[1] = 1;
        tage[2] = 1;
        tage[20] = 1;
        QCOMPARE(Lauf::balken(w->chtTage), tage);

        QCOMPARE(l.aktuell(), 1);
        l.bewerten(Testpanel::Ja); // card 1, never tested: now 100 % today
        // Card 1 leaves the first bar (3 to 2) and joins card 4 in the last bar (1 to 2).
        QCOMPARE(Lauf::balken(w->chtQuoten), (QList<qreal>{2, 1, 0, 0, 0, 0, 1, 0, 1, 0, 2}));
        // Tested today, card 1 joins card 4 at day 0.
        tage[0] = 2;
        QCOMPARE(Lauf::balken(w->chtTage), tage);

        QTest::mouseClick(w->cmdSpeichern, Qt::LeftButton);
        // Saving opens the file chooser in the meldungen window.
        QVERIFY(l.meldungen->isVisible());
        l.panel<QLineEdit>("txtDatei")->setText(QStringLiteral("stand.png"));
        // cmdDatei1 confirms the name. The file lands in the test folder and must load as an image
        // wider and taller than 300 pixels.
        l.panel<QPushButton>("cmdDatei1")->click();
        const QString pfad = l.pfad(QStringLiteral("stand.png"));
        const QImage bild(pfad);
        QVERIFY(!bild.isNull());
        QVERIFY(bild.width() > 300 && bild.height() > 300);
        QCOMPARE(l.meldung(), QStringLiteral("Lernstand gespeichert: ") + pfad);
        // Saving leaves the progress window open.
        QVERIFY(w->isVisible());

        // Saved again under the same name, after the question.
        l.t.dialoge.Antwort(Knopf::Ja);
        // The prepared "Ja" answers the overwrite question, which is asked once with the full
        // path.
        QTest::mouseClick(w->cmdSpeichern, Qt::LeftButton);
        l.panel<QLineEdit>("txtDatei")->setText(QStringLiteral("stand.png"));
        l.panel<QPushButton>("cmdDatei1")->click();
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{QStringLiteral("Datei: '") + pfad +
                             QStringLiteral("' existiert bereits! Soll die Datei überschrieben "
                                            "werden?")});
        // Every prepared answer was used, so exactly one question came up.
        QVERIFY(l.t.dialoge.alleAntwortenVerbraucht());

        QTest::mouseClick(w->cmdSchliessen, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestTestfilterbefehle)
#include "tst_testfilterbefehle.moc"
