/*
 * Drives the stack-moving commands of the card list through a started program run. It covers key
 * moves up, down, to either end and between tree levels, and two-step placing by F7 or the right
 * mouse button. It also covers the gate that blocks other commands while a stack waits, cancelling
 * with Escape, and the move menu and toolbar. Each test starts a fresh Lauf and compares the tree,
 * written as entry:level pairs in list order, with kBaum or an expected variant. It also compares
 * the dialog texts the run recorded; a refused move must leave kBaum and record one message made
 * of kNicht and its reason.
 */
#include "testsupport/programmlauf.h"

using Lauf = Programmlauf;

#include <QMenu>
#include <QToolButton>

namespace {

// The starting tree holds Kapitel A (1) with Abschnitt A1 (2, children 3 and 4) and Abschnitt A2
// (5, child 6), and Kapitel B (7) with Abschnitt B1 (8, children 9 to 11) and 12. Kapitel C, D and
// E are bare level-1 entries 13 to 15.
const QString kBaum =
    QStringLiteral("1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1");
// Shared opening of every refusal message; the trailing space separates it from the reason
// appended in the tests.
const QString kNicht = QStringLiteral("Stapel kann nicht verschoben werden. ");

// Reads the cursor of the list's viewport, which shows placing mode: UpArrowCursor while a stack
// waits, ArrowCursor otherwise.
Qt::CursorShape Zeiger(Lauf& l) {
    return l.lst()->viewport()->cursor().shape();
}

void Klick(Lauf& l, const QString& text, Qt::MouseButton knopf) {
    // Matching is on the end of the line text, so the text must end exactly one line; otherwise
    // QVERIFY2 fails with the text and returns before any click.
    const auto treffer = l.lst()->findItems(text, Qt::MatchEndsWith);
    QVERIFY2(treffer.size() == 1, qPrintable(text));
    // Clicks the centre of the item's visual rectangle on the viewport, which is the widget that
    // receives the list's mouse events.
    QTest::mouseClick(l.lst()->viewport(), knopf, {}, l.lst()->visualItemRect(treffer[0]).center());
}

// Picks a stack or places it, by F7 on the selected line or by the right
// button on the line.
void StapelTaste(Lauf& l, const QString& text, bool maus) {
    if (maus) {
        Klick(l, text, Qt::RightButton);
    } else {
        l.waehlen(text);
        l.taste(Qt::Key_F7);
    }
}

} // namespace

class TestStapelfenster : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Key and modifiers travel as ints and are cast back to Qt types in tasten; rows that refuse
    // the move expect kBaum.
    void tasten_data() {
        QTest::addColumn<QString>("karte");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("umschalt");
        QTest::addColumn<QString>("grund"); // empty: the stack moves
        QTest::addColumn<QString>("baum");
        const int ohne = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int strg = Qt::ControlModifier;
        // F9 moves Abschnitt A1 together with its two children below its next sibling Abschnitt A2
        // (5:2 6:3); F8 on A2 reaches the same tree from the other side.
        QTest::newRow("F9") << "Abschnitt A1" << int(Qt::Key_F9) << ohne << ""
                            << "1:1 5:2 6:3 2:2 3:3 4:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1";
        QTest::newRow("F8") << "Abschnitt A2" << int(Qt::Key_F8) << ohne << ""
                            << "1:1 5:2 6:3 2:2 3:3 4:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1";
        // With Shift, the stack and its subtree go to the very top or bottom: Kapitel D (14) goes
        // first, and Kapitel A (entries 1 to 6) goes last.
        QTest::newRow("Shift+F8")
            << "Kapitel D" << int(Qt::Key_F8) << shift << ""
            << "14:1 1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 15:1";
        QTest::newRow("Shift+F9")
            << "Kapitel A" << int(Qt::Key_F9) << shift << ""
            << "7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1 1:1 2:2 3:3 4:3 5:2 6:3";
        // Abschnitt B1 is preceded by the level-1 chapter Kapitel B, so F8 is refused; Kapitel E
        // is last, so F9 is refused.
        QTest::newRow("F8 erster") << "Abschnitt B1" << int(Qt::Key_F8) << ohne
                                   << "Zuvorliegender Stapel befindet sich nicht auf der gleichen "
                                      "Baumebene!"
                                   << kBaum;
        QTest::newRow("F9 letzter") << "Kapitel E" << int(Qt::Key_F9) << ohne
                                    << "Nachfolgender Stapel befindet sich nicht auf der gleichen "
                                       "Baumebene!"
                                    << kBaum;
        // Ctrl+F6 pushes Kapitel B one level deeper and carries its subtree along: entries 7 to 12
        // each gain one level.
        QTest::newRow("Ctrl+F6")
            << "Kapitel B" << int(Qt::Key_F6) << strg << ""
            << "1:1 2:2 3:3 4:3 5:2 6:3 7:2 8:3 9:4 10:4 11:4 12:3 13:1 14:1 15:1";
        // Entry 1 and Abschnitt A1 are both refused, each with its own reason.
        QTest::newRow("Ctrl+F6 Eintrag 1")
            << "Kapitel A" << int(Qt::Key_F6) << strg
            << "Erster Stapel muss sich zwingend auf erster Baumebene befinden!" << kBaum;
        QTest::newRow("Ctrl+F6 erste Unterkarte")
            << "Abschnitt A1" << int(Qt::Key_F6) << strg
            << "Aktueller Stapel befindet sich bereits auf letzter Baumebene!" << kBaum;
        // Shift+F6 lifts Abschnitt A2, the last stack under Kapitel A, to level 1 with its child:
        // 5:1 6:2.
        QTest::newRow("Shift+F6")
            << "Abschnitt A2" << int(Qt::Key_F6) << shift << ""
            << "1:1 2:2 3:3 4:3 5:1 6:2 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1";
        QTest::newRow("Shift+F6 Ebene 1")
            << "Kapitel C" << int(Qt::Key_F6) << shift
            << "Aktueller Stapel bereits auf erster Baumebene!" << kBaum;
        // Karte A1a (3) is followed by its sibling 4 on the same branch, so it may not move left.
        QTest::newRow("Shift+F6 mit Geschwister")
            << "Karte A1a" << int(Qt::Key_F6) << shift
            << "Nur der unterste Stapel des aktuellen Baumastes kann nach links verschoben werden!"
            << kBaum;
    }
    void tasten() {
        QFETCH(QString, karte);
        QFETCH(int, taste);
        QFETCH(int, umschalt);
        QFETCH(QString, grund);
        QFETCH(QString, baum);
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        l.waehlen(karte);
        l.taste(taste, Qt::KeyboardModifiers(umschalt));
        // A move that works records no message; a refusal records exactly one, the shared prefix
        // plus the row's reason.
        QCOMPARE(l.t.dialoge.texte(),
                 grund.isEmpty() ? QStringList{} : QStringList{kNicht + grund});
        QCOMPARE(l.baum(), baum);
        // Whether the stack moved or not, the current term and the selection stay on the card the
        // key was pressed on.
        QCOMPARE(l.begriff(), karte);
        QVERIFY(l.auswahl().endsWith(karte));
    }

    // Every case runs twice, once by F7 and once by the mouse, with the row name starting with F7
    // or Maus.
    void plazieren_data() {
        QTest::addColumn<bool>("maus");
        QTest::addColumn<QString>("stapel");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("baum");
        for (const bool maus : {false, true}) {
            const char* art = maus ? "Maus" : "F7";
            // Kapitel C placed on Kapitel A, which lies above it, goes in front of the target at
            // the target's level: 13:1 before 1:1.
            QTest::addRow("%s nach oben", art)
                << maus << "Kapitel C"
                << "Kapitel A"
                << ""
                << "13:1 1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 14:1 15:1";
            // Below its own place the stack follows the target's stack, on its level.
            QTest::addRow("%s nach unten", art)
                << maus << "Abschnitt A1"
                << "Abschnitt B1"
                << ""
                << "1:1 5:2 6:3 7:1 8:2 9:3 10:3 11:3 2:2 3:3 4:3 12:2 13:1 14:1 15:1";
            // Dropped on Karte B1a (9:3), Abschnitt A1 follows entry 9 at level 3, and its
            // children move down to level 4.
            QTest::addRow("%s nach unten und tiefer", art)
                << maus << "Abschnitt A1"
                << "Karte B1a"
                << ""
                << "1:1 5:2 6:3 7:1 8:2 9:3 2:3 3:4 4:4 10:3 11:3 12:2 13:1 14:1 15:1";
            // Placing a stack inside its own subtree, or on itself, is refused and the tree stays
            // kBaum.
            QTest::addRow("%s in sich selbst", art)
                << maus << "Kapitel A"
                << "Karte A1b"
                << "Stapel kann nicht in sich selbst hinein kopiert werden!" << kBaum;
            QTest::addRow("%s auf sich selbst", art)
                << maus << "Kapitel B"
                << "Kapitel B"
                << "Stapel kann nicht in sich selbst hinein kopiert werden!" << kBaum;
        }
    }
    void plazieren() {
        QFETCH(bool, maus);
        QFETCH(QString, stapel);
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        QFETCH(QString, baum);
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        StapelTaste(l, stapel, maus);
        // The first press only picks the stack: placing mode is on and the cursor has changed, but
        // the tree has not moved yet.
        QVERIFY(l.kontext().liste.plaziermodus);
        QCOMPARE(Zeiger(l), Qt::UpArrowCursor);
        QCOMPARE(l.begriff(), stapel);
        QCOMPARE(l.baum(), kBaum);
        if (maus) {
            Klick(l, QStringLiteral("Kapitel E"), Qt::LeftButton); // only selects
            QVERIFY(l.kontext().liste.plaziermodus);
        }

        StapelTaste(l, ziel, maus);
        QCOMPARE(l.t.dialoge.texte(),
                 grund.isEmpty() ? QStringList{} : QStringList{kNicht + grund});
        QCOMPARE(l.baum(), baum);
        // Success and refusal both end placing mode, reset the picked stack to 0 and restore the
        // arrow cursor.
        QVERIFY(!l.kontext().liste.plaziermodus);
        QCOMPARE(l.kontext().liste.gewaehlterStapel, 0);
        QCOMPARE(Zeiger(l), Qt::ArrowCursor);
        // After a move the selection follows the stack; after a refusal it stays on the target.
        QVERIFY(l.auswahl().endsWith(grund.isEmpty() ? stapel : ziel));
    }

    // While a stack waits, only navigation and the tree display pass the gate.
    void torWaehrendDesPlazierens() {
        Lauf l;
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_F7);
        const QString warten = QStringLiteral("Bitte zuerst Stapel plazieren!");
        // Ctrl+N, F9 and the mnuAndereOeffnen command each meet the gate, giving three identical
        // messages; the card count of 15 shows that Ctrl+N added no card.
        l.taste(Qt::Key_N, Qt::ControlModifier);
        l.taste(Qt::Key_F9);
        l.haupt->befehl(QStringLiteral("mnuAndereOeffnen"))->trigger();
        QCOMPARE(l.t.dialoge.texte(), QStringList(3, warten));
        QCOMPARE(l.kartenZahl(), 15);
        QCOMPARE(l.baum(), kBaum);
        QVERIFY(!l.meldungen->isVisible());

        // Ctrl+F3, F2 and F4 navigate to Abschnitt A1 while placing mode stays on, and they add no
        // message, as the count of 3 at the end shows.
        l.taste(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        l.taste(Qt::Key_F2);
        l.taste(Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A1"));
        QVERIFY(l.kontext().liste.plaziermodus);
        // F7 on Abschnitt A1 then places Kapitel C above it at A1's level: 13:2 before 2:2.
        l.taste(Qt::Key_F7);
        QCOMPARE(l.baum(), QStringLiteral("1:1 13:2 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 "
                                          "12:2 14:1 15:1"));
        QCOMPARE(l.t.dialoge.texte().size(), 3);
    }

    void escape_data() {
        QTest::addColumn<bool>("imFeld");
        QTest::newRow("Liste") << false;
        QTest::newRow("Kartenfeld") << true;
    }
    void escape() {
        QFETCH(bool, imFeld);
        Lauf l;
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_F7);
        QCOMPARE(Zeiger(l), Qt::UpArrowCursor);
        // In the card field the key goes straight to txt[0]; processEvents delivers any events the
        // key posted before the mode is checked.
        if (imFeld) {
            l.haupt->txt[0]->setFocus();
            QTest::keyClick(l.haupt->txt[0], Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            l.taste(Qt::Key_Escape);
        }
        // Escape ends placing mode without a message and without moving anything.
        QVERIFY(!l.kontext().liste.plaziermodus);
        QCOMPARE(Zeiger(l), Qt::ArrowCursor);
        QCOMPARE(l.baum(), kBaum);
        QVERIFY(l.t.dialoge.texte().isEmpty());

        // The next F7 picks afresh.
        l.waehlen(QStringLiteral("Kapitel D"));
        l.taste(Qt::Key_F7);
        // gewaehlterStapel holds the entry number of the picked stack, 14 for Kapitel D, so
        // nothing of the cancelled pick of Kapitel C (13) remains.
        QCOMPARE(l.kontext().liste.gewaehlterStapel, 14);
    }

    // The menu and the toolbar reach the same moves.
    void menueUndWerkzeugleiste() {
        Lauf l;
        QVERIFY(l.Starten());
        // The move menu lists the two level moves, a separator, then the two placing commands;
        // picCmd 13 to 17 must all be visible.
        auto* menue = l.haupt->findChild<QMenu*>(QStringLiteral("mnuVerschieben"));
        QVERIFY(menue);
        QStringList texte;
        for (QAction* a : menue->actions())
            texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texte, (QStringList{"Stapel Ebene nach &links", "Stapel Ebene nach &rechts", "-",
                                     "&Stapel verschieben", "&Verschieben Stapel in Ebene"}));
        for (int i = 13; i <= 17; ++i)
            QVERIFY(l.haupt->picCmd[i]->isVisible());

        l.waehlen(QStringLiteral("Kapitel B"));
        // picCmd[16] moves Kapitel B with its subtree above Kapitel A; picCmd[15] starts placing,
        // as the cursor shows.
        QTest::mouseClick(l.haupt->picCmd[16], Qt::LeftButton);
        QCOMPARE(l.baum(), QStringLiteral("7:1 8:2 9:3 10:3 11:3 12:2 1:1 2:2 3:3 4:3 5:2 6:3 "
                                          "13:1 14:1 15:1"));
        QTest::mouseClick(l.haupt->picCmd[15], Qt::LeftButton);
        QCOMPARE(Zeiger(l), Qt::UpArrowCursor);
    }
};

// QTEST_MAIN creates a full application object, which the list widget and its mouse events need.
QTEST_MAIN(TestStapelfenster)
#include "tst_stapelfenster.moc"
