/*
 * Drives the program through its menu actions and shortcuts to check test mode: hiding a card
 * side, drawing a card, showing the solution, rating it, and the refusals and range choices around
 * these steps. Each test builds its own Lauf, which writes a seven-card fixture database, starts
 * the program and finds the Testbefehle object and the rating panel "pic1". The other Lauf helpers
 * read the main window's list, fields and stored records, so Starten must succeed before any of
 * them is used. Seeded random generators make the drawn cards predictable, and the expected
 * counters follow from these draws.
 */
#include "gemeinsam/twips.h"
#include "merkwerk/befehle_test.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/programm.h"
#include "merkwerk/testpanel.h"
#include "plattform/richtextfeld.h"
#include "testsupport/programmlauf.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace {

// Three branches; entry i holds card i.
const std::vector<FixtureKarte> kKarten = {
    {"Tier", 1, "Lebewesen"}, {"Hund", 2, "bellt"},  {"Katze", 2, "miaut"}, {"Maus", 2, "piepst"},
    {"Pflanze", 1, "wächst"}, {"Rose", 2, "duftet"}, {"Stein", 1, "liegt"},
};

// Harness for one test: the fixture, the started program, and the two objects that test mode works
// through. The pointers stay null until Starten succeeds.
struct Lauf : Programmlauf {
    Testbefehle* test = nullptr;
    Testpanel* panel = nullptr;

    Lauf() : Programmlauf(false) {}

    // bild: the first card ("Tier") gets a picture in the picture folder.
    bool Starten(bool bild = false) {
        // The database is written before the program starts, so the program opens the fixture as
        // its card file.
        const QString pfad = dir.filePath(QStringLiteral("merkwerk.mdb"));
        FixtureKarteiAnlegen(pfad, kKarten);
        if (bild) {
            QDir(dir.path()).mkdir(QStringLiteral("grafiken"));
            QImage punkt(8, 8, QImage::Format_RGB32);
            punkt.fill(Qt::red);
            // If the picture cannot be written, Starten returns false before the program is
            // launched.
            if (!punkt.save(dir.filePath(QStringLiteral("grafiken/tier.png")))) return false;
            // Card key 1 is "Tier". Its Grafik field names the file relative to the "grafiken"
            // folder created above.
            KarteAendern(pfad, 1, [](Tabelle& t) {
                t.SetzeWert(QStringLiteral("Grafik"), QStringLiteral("tier.png"));
            });
        }
        if (!Programmlauf::Starten()) return false;
        test = haupt->findChild<Testbefehle*>();
        panel = meldungen->findChild<Testpanel*>(QStringLiteral("pic1"));
        // Both lookups must succeed. If either is missing, every test fails at its
        // QVERIFY(l.Starten()).
        return test && panel;
    }

    QAction* befehl(const char* name) { return haupt->befehl(QString::fromLatin1(name)); }
    // Triggers the action directly, with no key or menu event, while taste sends real key presses.
    void ausloesen(const char* name) { befehl(name)->trigger(); }
    void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Activating the main window first makes the key reach it, so its window shortcuts such as
        // Ctrl+F8 fire.
        Aktivieren(haupt.get());
        Programmlauf::taste(key, mod);
    }

    QStringList zeilen() const {
        QStringList z;
        for (int i = 0; i < haupt->lst->count(); ++i)
            z << haupt->lst->item(i)->text().trimmed();
        return z;
    }
    // Reads the card key from Qt::UserRole of the current list item, so a current item must exist.
    int aktuell() const { return haupt->lst->currentItem()->data(Qt::UserRole).toInt(); }
    // Key of the top row. After a draw, the drawn card is expected there.
    int ersteZeile() const { return haupt->lst->item(0)->data(Qt::UserRole).toInt(); }
    QString feld(int i) const { return haupt->txt[i]->text(); }

    // Seeks card nr in the open card table and returns count, right, wrong, rate and date in that
    // order. A card never rated gives null values here.
    QVariantList gespeichert(int nr) {
        Tabelle& k = *p->kartei.karten;
        k.Seek(nr);
        return {k.Wert(QStringLiteral("TestAnzahl")), k.Wert(QStringLiteral("TestRichtige")),
                k.Wert(QStringLiteral("TestFalsche")), k.Wert(QStringLiteral("TestQuote")),
                k.Wert(QStringLiteral("TestDatum"))};
    }
};

// Markers and the indent stay, the terms give way to "*****".
const QStringList kVerborgen = {"-- *****", "*****", "*****", "*****",
                                "-- *****", "*****", "*****"};

} // namespace

class TestTestbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Checks the nine test-menu actions for text, shortcut and initial check mark, then the rating
    // panel's question and its button order.
    void menueStartetMitHaken() {
        Lauf l;
        QVERIFY(l.Starten());
        struct Erwartet {
            const char* name;
            const char* text;
            QKeySequence taste;
            bool haken;
        };
        const Erwartet erwartet[] = {
            {"mnuBereichAlle", "&Alle Karten", {}, true},
            {"mnuBereichAst", "&Gesamter Ast", {}, false},
            {"mnuBereichAktuell", "&Aktueller Ast", {}, false},
            {"mnuZufall", "&Zufallsgenerator", {}, true},
            {"mnuTestBegriff", "Testmodus &Begriff", {}, false},
            {"mnuTestDefinition", "Testmodus &Definition", {}, false},
            {"mnuTestAus", "Testmodus &ausschalten", {}, false},
            {"mnuTestNaechste", "&Nächsten Karte auswählen", QKeySequence(Qt::CTRL | Qt::Key_F8),
             false},
            {"mnuTestLoesung", "&Lösung anzeigen mit Bewertung",
             QKeySequence(Qt::CTRL | Qt::Key_F9), false},
        };
        for (const Erwartet& e : erwartet) {
            QAction* a = l.befehl(e.name);
            // QVERIFY2 stops with the action name before a missing action would be dereferenced.
            QVERIFY2(a, e.name);
            QCOMPARE(a->text(), QString::fromUtf8(e.text));
            QCOMPARE(a->shortcut(), e.taste);
            QCOMPARE(a->isChecked(), e.haken);
        }
        QCOMPARE(l.panel->findChild<QLabel*>(QStringLiteral("lblTest"))->text(),
                 QStringLiteral("Soll Ihre Lösung als richtig bewertet werden?"));
        const auto& b = l.panel->cmdTest;
        QCOMPARE(b[Testpanel::Abbrechen]->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(b[Testpanel::Nein]->text(), QStringLiteral("Nein"));
        QCOMPARE(b[Testpanel::Ja]->text(), QStringLiteral("Ja"));
        // The buttons must run Abbrechen, Nein, Ja from left to right.
        QVERIFY(b[Testpanel::Abbrechen]->x() < b[Testpanel::Nein]->x());
        QVERIFY(b[Testpanel::Nein]->x() < b[Testpanel::Ja]->x());
    }

    // A whole round in test mode term: hide, draw, solution, rating with
    // "Ja" and (by Enter on the focused button) "Nein", then off.
    void begriffTestMitBewertung() {
        Lauf l;
        QVERIFY(l.Starten());
        l.test->zufall().Saat(5);
        // zweitstimme starts from the same seed 5 as the program's generator, so EintragZiehen
        // over keys 1 to 7 predicts each card the program draws.
        Zufallsgenerator zweitstimme(5);

        l.ausloesen("mnuTestBegriff");
        QCOMPARE(l.p->test, Testmodus::Begriff);
        QVERIFY(l.befehl("mnuTestBegriff")->isChecked());
        QCOMPARE(l.zeilen(), kVerborgen);
        // The term field rtf[0] is emptied and disabled. The definition of the current card (Tier:
        // "Lebewesen") stays readable.
        QCOMPARE(l.haupt->rtf[0]->text(), QString());
        QVERIFY(!l.haupt->rtf[0]->isEnabled());
        QCOMPARE(l.haupt->rtf[1]->text(), QStringLiteral("Lebewesen"));
        // "Alle Karten" gives a drawing range of keys 1 to 7.
        QCOMPARE(l.test->bereich().erster, 1);
        QCOMPARE(l.test->bereich().letzter, 7);

        // Two rounds: the first rates with a mouse click on Ja, the second with Return on the
        // focused Nein button.
        for (const bool ja : {true, false}) {
            l.taste(Qt::Key_F8, Qt::ControlModifier);
            const int n = EintragZiehen(zweitstimme, {1, 7});
            // The drawn card becomes the top row and the current item, and field 4 shows its key.
            QCOMPARE(l.ersteZeile(), n);
            QCOMPARE(l.aktuell(), n);
            QCOMPARE(l.feld(4), QString::number(n));
            QCOMPARE(l.haupt->rtf[0]->text(), QString());
            QCOMPARE(l.haupt->rtf[1]->text(), kKarten[n - 1].definition);

            l.taste(Qt::Key_F9, Qt::ControlModifier);
            QVERIFY(l.meldungen->isVisible());
            QVERIFY(l.panel->isVisible());
            QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Merkwerk: Testmodus"));
            // Nein has the focus, so Enter alone rates the answer wrong.
            QCOMPARE(l.meldungen->focusWidget(), l.panel->cmdTest[Testpanel::Nein]);
            // The window is placed 1800 twips below the top of its screen, converted to pixels for
            // that window.
            QCOMPARE(l.meldungen->y(), l.meldungen->screen()->geometry().top() +
                                           TwipsNachPixel(1800, l.meldungen.get()));
            QCOMPARE(l.haupt->rtf[0]->text(), kKarten[n - 1].begriff);
            QVERIFY(l.haupt->rtf[0]->isEnabled());
            // While the solution shows, the menu mark is off but the mode is still Begriff. The
            // top row shows the revealed term.
            QVERIFY(!l.befehl("mnuTestBegriff")->isChecked());
            QCOMPARE(l.p->test, Testmodus::Begriff);
            QVERIFY(l.zeilen().first().endsWith(kKarten[n - 1].begriff));

            if (ja)
                QTest::mouseClick(l.panel->cmdTest[Testpanel::Ja], Qt::LeftButton);
            else
                QTest::keyClick(l.panel->cmdTest[Testpanel::Nein], Qt::Key_Return);

            // A rating closes the panel, restores the mark and hides every term again. The drawn
            // card stays the top row and the current item.
            QVERIFY(!l.meldungen->isVisible());
            QCOMPARE(l.p->test, Testmodus::Begriff);
            QVERIFY(l.befehl("mnuTestBegriff")->isChecked());
            QCOMPARE(l.haupt->rtf[0]->text(), QString());
            QVERIFY(!l.haupt->rtf[0]->isEnabled());
            QCOMPARE(l.ersteZeile(), n);
            QCOMPARE(l.aktuell(), n);
            for (const QString& z : l.zeilen())
                QVERIFY2(z.endsWith(QLatin1String("*****")), qPrintable(z));
            const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
            // Fields 7, 8, 9, 10 and 6 hold count, right, wrong, rate and date. "Ja" gives 1, 1,
            // 0, 100; "Nein" gives 1, 0, 1, 0; both show today's date as dd.MM.yy.
            const QStringList erwartet = ja ? QStringList{"1", "1", "0", "100", heute}
                                            : QStringList{"1", "0", "1", "0", heute};
            QCOMPARE((QStringList{l.feld(7), l.feld(8), l.feld(9), l.feld(10), l.feld(6)}),
                     erwartet);
            // The stored record holds the same values, with the rate as a double and the date as a
            // QDate.
            QCOMPARE(l.gespeichert(n), (QVariantList{1, ja ? 1 : 0, ja ? 0 : 1, ja ? 100.0 : 0.0,
                                                     QDate::currentDate()}));
        }

        // Switching off restores the term of the current card and shows every term in the list
        // again. No message comes up during the whole round.
        l.ausloesen("mnuTestAus");
        QCOMPARE(l.p->test, Testmodus::Aus);
        QVERIFY(!l.befehl("mnuTestBegriff")->isChecked());
        QVERIFY(l.haupt->rtf[0]->isEnabled());
        QCOMPARE(l.haupt->rtf[0]->text(), kKarten[l.aktuell() - 1].begriff);
        QVERIFY(!l.zeilen().join(QString()).contains(QLatin1String("*****")));
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // Existing counters are read and carried on; the second rating of a
    // card builds on the first.
    void bewertungZaehltWeiter() {
        Lauf l;
        QVERIFY(l.Starten());
        {
            // Presets card 1 with 2 tests, 1 right and 1 wrong, written straight into the table
            // before test mode starts.
            Tabelle& k = *l.p->kartei.karten;
            k.Seek(1);
            k.Edit();
            k.SetzeWert(QStringLiteral("TestAnzahl"), 2);
            k.SetzeWert(QStringLiteral("TestRichtige"), 1);
            k.SetzeWert(QStringLiteral("TestFalsche"), 1);
            k.Update();
        }
        l.ausloesen("mnuTestBegriff");
        // Test mode starts on card 1 without a draw, so Ctrl+F9 reveals card 1.
        QCOMPARE(l.aktuell(), 1);
        l.taste(Qt::Key_F9, Qt::ControlModifier);
        QTest::mouseClick(l.panel->cmdTest[Testpanel::Ja], Qt::LeftButton);
        // "Ja" adds to the preset: 3 tests, 2 right, 1 wrong. 2 of 3 is 66.67 %, stored rounded to
        // one place as the float 66.7.
        QCOMPARE(l.gespeichert(1).mid(0, 4), (QVariantList{3, 2, 1, 66.7f}));
        QCOMPARE(l.feld(10), QStringLiteral("66.7"));
        l.taste(Qt::Key_F9, Qt::ControlModifier);
        QTest::mouseClick(l.panel->cmdTest[Testpanel::Nein], Qt::LeftButton);
        // "Nein" on top gives 4 tests, 2 right, 2 wrong: 2 of 4 is 50 %.
        QCOMPARE(l.gespeichert(1).mid(0, 4), (QVariantList{4, 2, 2, 50.0}));
    }

    // The picture stands in place of the definition and would give it away.
    void definitionVerbirgtDefinitionUndBild() {
        Lauf l;
        // With a picture, card 1 shows img in place of the definition field rtf[1].
        QVERIFY(l.Starten(true));
        QVERIFY(!l.haupt->img->isHidden());
        QVERIFY(l.haupt->rtf[1]->isHidden());

        l.ausloesen("mnuTestDefinition");
        QCOMPARE(l.p->test, Testmodus::Definition);
        QVERIFY(l.befehl("mnuTestDefinition")->isChecked());
        // Definition mode hides the picture and shows an empty, disabled rtf[1]. The term and the
        // list rows stay visible.
        QVERIFY(l.haupt->img->isHidden());
        QVERIFY(!l.haupt->rtf[1]->isHidden());
        QVERIFY(!l.haupt->rtf[1]->isEnabled());
        QCOMPARE(l.haupt->rtf[1]->text(), QString());
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Tier"));
        QCOMPARE(l.zeilen(),
                 (QStringList{"-- Tier", "Hund", "Katze", "Maus", "-- Pflanze", "Rose", "Stein"}));

        // Navigation stays possible; every card it reaches keeps the side
        // hidden, the picture card included.
        l.taste(Qt::Key_F4);
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Hund"));
        QCOMPARE(l.haupt->rtf[1]->text(), QString());
        l.taste(Qt::Key_F3);
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Tier"));
        QVERIFY(l.haupt->img->isHidden());
        QCOMPARE(l.haupt->rtf[1]->text(), QString());

        l.taste(Qt::Key_F9, Qt::ControlModifier);
        // Ctrl+F9 reveals both the picture and the definition text.
        QVERIFY(!l.haupt->img->isHidden());
        QCOMPARE(l.haupt->rtf[1]->text(), QStringLiteral("Lebewesen"));
        QVERIFY(l.haupt->rtf[1]->isEnabled());
        // "Abbrechen" gives no rating and ends the test: the mode goes to Aus, the mark is
        // removed, and nothing is stored.
        QTest::mouseClick(l.panel->cmdTest[Testpanel::Abbrechen], Qt::LeftButton);

        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.p->test, Testmodus::Aus);
        QVERIFY(!l.befehl("mnuTestDefinition")->isChecked());
        QVERIFY(!l.haupt->img->isHidden());
        QVERIFY(l.haupt->rtf[1]->isEnabled());

        l.taste(Qt::Key_F4);
        QCOMPARE(l.haupt->rtf[1]->text(), QStringLiteral("bellt"));
        QCOMPARE(l.feld(7), QString());
        // TestAnzahl of card 1 stays null, and field 7 is empty for the next card.
        QVERIFY(l.gespeichert(1).first().isNull());
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // Each row gives whether test mode is on first, the action to trigger, and the messages
    // expected. "Lösung ohne Test" expects none.
    void meldungenUndSperren_data() {
        QTest::addColumn<bool>("testAn");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("meldungen");
        const QStringList keine;
        QTest::newRow("bereits aktiviert")
            << true << "mnuTestDefinition" << QStringList{"Testmodus bereits aktiviert!"};
        QTest::newRow("bereits ausgeschaltet")
            << false << "mnuTestAus" << QStringList{"Testmodus bereits ausgeschaltet!"};
        QTest::newRow("ziehen ohne Test")
            << false << "mnuTestNaechste" << QStringList{"Bitte zuerst Testmodus einschalten"};
        QTest::newRow("Lösung ohne Test") << false << "mnuTestLoesung" << keine;
        QTest::newRow("Bereich im Test")
            << true << "mnuBereichAst" << QStringList{"Bitte zuvor Testmodus ausschalten!"};
        QTest::newRow("Zufall im Test")
            << true << "mnuZufall" << QStringList{"Bitte zuvor Testmodus ausschalten!"};
    }
    void meldungenUndSperren() {
        QFETCH(bool, testAn);
        QFETCH(QString, befehl);
        Lauf l;
        QVERIFY(l.Starten());
        if (testAn) l.ausloesen("mnuTestBegriff");
        // Rows captured beforehand, so the triggered action must neither reorder nor hide any row.
        const QStringList zeilenVorher = l.zeilen();
        l.haupt->befehl(befehl)->trigger();

        // QTEST compares the recorded messages with the row's "meldungen" column.
        QTEST(l.t.dialoge.texte(), "meldungen");
        QCOMPARE(l.p->test, testAn ? Testmodus::Begriff : Testmodus::Aus);
        QCOMPARE(l.befehl("mnuTestBegriff")->isChecked(), testAn);
        QVERIFY(!l.befehl("mnuTestDefinition")->isChecked());
        QVERIFY(l.befehl("mnuBereichAlle")->isChecked());
        QVERIFY(!l.befehl("mnuBereichAst")->isChecked());
        QVERIFY(l.befehl("mnuZufall")->isChecked());
        // Whatever the row, range, random mark, mode and list stay as they were, and
        // befehl.beschaeftigt is left false.
        QCOMPARE(l.haupt->baum().liste.bereich, Bereich::AlleKarten);
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.zeilen(), zeilenVorher);
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    void bereichWaehlen() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuBereichAktuell");
        QCOMPARE(l.haupt->baum().liste.bereich, Bereich::AktuellerAst);
        // Triggering mnuZufall while no test runs leaves its mark set, as checked below.
        l.ausloesen("mnuZufall");
        l.ausloesen("mnuBereichAst");
        QCOMPARE(l.haupt->baum().liste.bereich, Bereich::GesamterAst);
        l.ausloesen("mnuBereichAst"); // chosen again it keeps its mark
        QVERIFY(!l.befehl("mnuBereichAlle")->isChecked());
        QVERIFY(l.befehl("mnuBereichAst")->isChecked());
        QVERIFY(!l.befehl("mnuBereichAktuell")->isChecked());
        QVERIFY(l.befehl("mnuZufall")->isChecked());
        QCOMPARE(l.haupt->baum().liste.bereich, Bereich::GesamterAst);

        // "Gesamter Ast" from a sub-card: the whole branch of its top card.
        l.taste(Qt::Key_F2);
        // These key presses end on card 3 ("Katze"), a sub-card of "Tier".
        l.taste(Qt::Key_F4);
        l.taste(Qt::Key_F4);
        QCOMPARE(l.aktuell(), 3);
        l.ausloesen("mnuTestBegriff");
        // "Gesamter Ast" from card 3 spans its top card's whole branch: keys 1 to 4 (Tier, Hund,
        // Katze, Maus).
        QCOMPARE(l.test->bereich().erster, 1);
        QCOMPARE(l.test->bereich().letzter, 4);
    }

    // Ratings do not narrow the range: "Aktueller Ast" applied again from
    // the rated card would leave only that card to draw.
    void aktuellerAstBleibtBeimBewerten() {
        Lauf l;
        QVERIFY(l.Starten());
        // Seed 17 fixes the sequence of the 24 draws.
        l.test->zufall().Saat(17);
        l.ausloesen("mnuBereichAktuell");
        l.ausloesen("mnuTestBegriff");
        QCOMPARE(l.test->bereich().erster, 1);
        // "Aktueller Ast" from card 1 also gives keys 1 to 4.
        QCOMPARE(l.test->bereich().letzter, 4);

        std::set<int> gezogen;
        constexpr int runden = 24;
        for (int i = 0; i < runden; ++i) {
            l.taste(Qt::Key_F8, Qt::ControlModifier);
            const int n = l.aktuell();
            QVERIFY2(n >= 1 && n <= 4, qPrintable(QString::number(n)));
            gezogen.insert(n);
            l.taste(Qt::Key_F9, Qt::ControlModifier);
            // Alternates Nein (even i) and Ja (odd i), so the rated card changes its counters both
            // ways.
            QTest::mouseClick(l.panel->cmdTest[i % 2 ? Testpanel::Ja : Testpanel::Nein],
                              Qt::LeftButton);
        }
        // All four cards of the branch come up within 24 rounds, so the range never shrank to the
        // rated card.
        QCOMPARE(int(gezogen.size()), 4);
        int summe = 0;
        for (int nr = 1; nr <= 7; ++nr)
            summe += l.gespeichert(nr).first().toInt();
        // The test counts over all seven cards add up to 24: each round stored exactly one test.
        QCOMPARE(summe, runden);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // While the solution shows, the test is still on for the gate.
    void loesungHaeltDieSperre() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuTestBegriff");
        l.taste(Qt::Key_F9, Qt::ControlModifier);
        // mnuBaumSichern is refused while the solution is open, and the mode stays Begriff.
        l.ausloesen("mnuBaumSichern");
        QCOMPARE(l.t.dialoge.texte(), QStringList{"Bitte zuvor Testmodus ausschalten!"});
        QCOMPARE(l.p->test, Testmodus::Begriff);
    }
};

QTEST_MAIN(TestTestbefehle)
#include "tst_testbefehle.moc"
