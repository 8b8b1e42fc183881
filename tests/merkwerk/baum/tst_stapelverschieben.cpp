// Stack moves among siblings, to a target, one level left or right, and the
// placing mode, each checked on the whole entry array afterwards.

#include "baumattrappe.h"
#include "merkwerk/baum/stapelverschieben.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

// Five stacks on level 1: A(1) holding A1(2; 3, 4), A2(5; 6, 7, 8) and
// A3(9); B(10; 11); C(12); D(13; 14, 15); E(16; 17). All open.
const QString Wald = QStringLiteral("1v 2v 3v 3v 2v 3v 4v 3v 2v 1v 2v 1v 1v 2v 3v 1v 2v");
// Aufbauen numbers the cards 1 to 17 in array order, so each card here equals its entry's
// position; "v" marks a visible entry.
const QString WaldBild = QStringLiteral(
    "1:1v 2:2v 3:3v 4:3v 5:2v 6:3v 7:4v 8:3v 9:2v 10:1v 11:2v 12:1v 13:1v 14:2v 15:3v 16:1v 17:2v");

// "card:level" words, each visible.
QString V(const QString& woerter) {
    // Adds the visibility mark "v" to every "card:level" word.
    QStringList w = woerter.split(QLatin1Char(' '));
    for (QString& x : w)
        x += QLatin1Char('v');
    return w.join(QLatin1Char(' '));
}

// A chain of n entries on levels 1 to n.
QString Kette(int n) {
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("%1v").arg(i);
    return w.join(QLatin1Char(' '));
}
QString KettenBild(int n) {
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("%1:%1v").arg(i);
    return w.join(QLatin1Char(' '));
}

// Every refusal text starts with the same sentence; Grenze has no such prefix.
QString Nein(const char* grund) {
    return QStringLiteral("Stapel kann nicht verschoben werden. ") + QString::fromUtf8(grund);
}
const QString Oben = Nein("Zuvorliegender Stapel befindet sich nicht auf der gleichen Baumebene!");
const QString Unten = Nein("Nachfolgender Stapel befindet sich nicht auf der gleichen Baumebene!");
const QString Selbst = Nein("Stapel kann nicht in sich selbst hinein kopiert werden!");
const QString Grenze = QStringLiteral("Maximale Anzahl von Ebenen erreicht!");

// Pages of five lines, so the page that starts at card 9 shows cards 9 to 13.
struct Aufbau {
    TestDienste dienste;
    Attrappe a;
    Baumkontext k{a, a};
    explicit Aufbau(const QString& beschreibung) {
        Aufbauen(k, a, beschreibung);
        k.liste.seitengroesse = 5;
    }
    // Card number of the entry on the selected line.
    int aktuelleKarte() const { return k.baum[AktuellerEintrag(k)].Laufnummer; }
};

} // namespace

class TestStapelverschieben : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // p is the card selected before the command, and ziel is the card selected before the second
    // F7 of "ziel".
    void verschieben_data() {
        QTest::addColumn<QString>("baum");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("ziel");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<int>("aktuell"); // card of the selected line afterwards

        const QString tail = QStringLiteral("10:1 11:2 12:1 13:1 14:2 15:3 16:1 17:2");
        const QStringList keine;

        // Among siblings
        QTest::newRow("naechste: 3 Eintraege hinter Geschwister mit 4")
            << Wald << "naechste" << 2 << 0 << V("1:1 5:2 6:3 7:4 8:3 2:2 3:3 4:3 9:2 " + tail)
            << keine << 2;
        QTest::newRow("vorige") << Wald << "vorige" << 5 << 0
                                << V("1:1 5:2 6:3 7:4 8:3 2:2 3:3 4:3 9:2 " + tail) << keine << 5;
        // C (12) moves in front of B (10), passing over B's child 11, because only stacks on C's
        // own level count as siblings.
        QTest::newRow("vorige: tiefere uebergangen")
            << Wald << "vorige" << 12 << 0
            << V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 12:1 10:1 11:2 13:1 14:2 15:3 16:1 17:2")
            << keine << 12;
        QTest::newRow("vorige mit Unterkarten")
            << Wald << "vorige" << 13 << 0
            << V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 10:1 11:2 13:1 14:2 15:3 12:1 16:1 17:2")
            << keine << 13;
        QTest::newRow("letzte") << Wald << "letzte" << 2 << 0
                                << V("1:1 5:2 6:3 7:4 8:3 9:2 2:2 3:3 4:3 " + tail) << keine << 2;
        QTest::newRow("erste: dritte von fuenf")
            << Wald << "erste" << 12 << 0
            << V("12:1 1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 10:1 11:2 13:1 14:2 15:3 16:1 17:2")
            << keine << 12;
        QTest::newRow("letzte: ganzer Ast")
            << Wald << "letzte" << 1 << 0
            << V("10:1 11:2 12:1 13:1 14:2 15:3 16:1 17:2 1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2")
            << keine << 1;
        QTest::newRow("vorige: erste Unterkarte")
            << Wald << "vorige" << 2 << 0 << WaldBild << QStringList{Oben} << 2;
        QTest::newRow("erste: schon erste")
            << Wald << "erste" << 1 << 0 << WaldBild << QStringList{Oben} << 1;
        QTest::newRow("naechste: letzte Unterkarte")
            << Wald << "naechste" << 9 << 0 << WaldBild << QStringList{Unten} << 9;
        QTest::newRow("letzte: schon letzte")
            << Wald << "letzte" << 16 << 0 << WaldBild << QStringList{Unten} << 16;

        // To a target
        QTest::newRow("Ziel unten, gleiche Ebene")
            << Wald << "ziel" << 5 << 11
            << V("1:1 2:2 3:3 4:3 9:2 10:1 11:2 5:2 6:3 7:4 8:3 12:1 13:1 14:2 15:3 16:1 17:2")
            << keine << 5;
        // A target above gets the stack before it, on the target's level: D becomes 13:2, 14:3,
        // 15:4 in front of 2.
        QTest::newRow("Ziel oben, tiefere Ebene")
            << Wald << "ziel" << 13 << 2
            << V("1:1 13:2 14:3 15:4 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 10:1 11:2 12:1 16:1 17:2")
            << keine << 13;
        QTest::newRow("Ziel unten auf Ebene 3")
            << Wald << "ziel" << 10 << 15
            << V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 12:1 13:1 14:2 15:3 10:3 11:4 16:1 17:2")
            << keine << 10;
        QTest::newRow("Ziel: eigener Elternstapel")
            << Wald << "ziel" << 5 << 1 << V("5:1 6:2 7:3 8:2 1:1 2:2 3:3 4:3 9:2 " + tail) << keine
            << 5;
        QTest::newRow("Ziel: eigene Unterkarte")
            << Wald << "ziel" << 2 << 3 << WaldBild << QStringList{Selbst} << 3;
        QTest::newRow("Ziel: sich selbst")
            << Wald << "ziel" << 2 << 2 << WaldBild << QStringList{Selbst} << 2;
        // Stack 32 (levels 1, 2, 3) goes in front of card 31 on level 31, which would make the
        // levels 31, 32 and 33; the last one stays at 32 and Grenze is shown.
        QTest::newRow("Ziel: Ebene 32 begrenzt")
            << Kette(31) + " 1v 2v 3v"
            << "ziel" << 32 << 31 << KettenBild(30) + " 32:31v 33:32v 34:32v 31:31v"
            << QStringList{Grenze} << 32;

        // Level left and right
        QTest::newRow("links: erste Ebene")
            << Wald << "links" << 1 << 0 << WaldBild
            << QStringList{Nein("Aktueller Stapel bereits auf erster Baumebene!")} << 1;
        QTest::newRow("links: spaeteres Geschwister")
            << Wald << "links" << 2 << 0 << WaldBild
            << QStringList{Nein("Nur der unterste Stapel des aktuellen Baumastes kann nach links "
                                "verschoben werden!")}
            << 2;
        // Card 9 is the last child of A, so it may move left to level 1.
        QTest::newRow("links: Blatt am Astende")
            << Wald << "links" << 9 << 0 << V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:1 " + tail)
            << keine << 9;
        // Card 2 moves left and its child 3 moves with it, from level 3 to level 2.
        QTest::newRow("links: vor flacherem letzten Eintrag")
            << "1v 2v 3v 1v"
            << "links" << 2 << 0 << V("1:1 2:1 3:2 4:1") << keine << 2;
        QTest::newRow("links: letzter Eintrag")
            << Wald << "links" << 17 << 0
            << V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 10:1 11:2 12:1 13:1 14:2 15:3 16:1 17:1")
            << keine << 17;
        QTest::newRow("rechts: Eintrag 1")
            << Wald << "rechts" << 1 << 0 << WaldBild
            << QStringList{Nein("Erster Stapel muss sich zwingend auf erster Baumebene befinden!")}
            << 1;
        QTest::newRow("rechts: erste Unterkarte")
            << Wald << "rechts" << 2 << 0 << WaldBild
            << QStringList{Nein("Aktueller Stapel befindet sich bereits auf letzter Baumebene!")}
            << 2;
        QTest::newRow("rechts: mit Unterkarten")
            << Wald << "rechts" << 5 << 0 << V("1:1 2:2 3:3 4:3 5:3 6:4 7:5 8:4 9:2 " + tail)
            << keine << 5;
        // The hidden card 3 above still counts as a sibling on level 2, so card 4 may move right
        // to level 3.
        QTest::newRow("rechts: verborgener Eintrag darueber")
            << "1v 2v 3 2v"
            << "rechts" << 4 << 0 << "1:1v 2:2v 3:3 4:3v" << keine << 4;
        // Card 32 moves from level 31 to 32, while its child 33 is already on 32 and stays there,
        // so Grenze is shown.
        QTest::newRow("rechts: Ebene 32 bleibt")
            << Kette(30) + " 31v 31v 32v"
            << "rechts" << 32 << 0 << KettenBild(31) + " 32:32v 33:32v" << QStringList{Grenze}
            << 32;
    }

    // ListeFuellen selects card p first. "ziel" picks with F7, selects the target and places with
    // a second F7, which must end placing mode.
    void verschieben() {
        QFETCH(QString, baum);
        QFETCH(QString, befehl);
        QFETCH(int, p);
        QFETCH(int, ziel);
        Aufbau t(baum);
        ListeFuellen(t.k, p, 0);
        if (befehl == "naechste") NaechstePosition(t.k);
        if (befehl == "vorige") VorigePosition(t.k);
        if (befehl == "erste") ErstePosition(t.k);
        if (befehl == "letzte") LetztePosition(t.k);
        if (befehl == "links") EbeneNachLinks(t.k);
        if (befehl == "rechts") EbeneNachRechts(t.k);
        if (befehl == "ziel") {
            StapelTaste(t.k);
            ListeFuellen(t.k, ziel, 0);
            StapelTaste(t.k);
            QVERIFY(!t.k.liste.plaziermodus);
        }
        QTEST(Bild(t.k.baum), "bild");
        QTEST(t.dienste.dialoge.texte(), "meldungen");
        QTEST(t.aktuelleKarte(), "aktuell");
        // The card shown last must be the entry now selected.
        QCOMPARE(t.a.gezeigt.back(), AktuellerEintrag(t.k));
    }

    // F7 picks, navigation and branches stay possible, F7 places; Escape
    // forgets the picked stack; the right button picks and places by line.
    void plazieren() {
        Aufbau t(Wald);
        ListeFuellen(t.k, 10, 0);
        StapelTaste(t.k);
        QVERIFY(t.k.liste.plaziermodus);
        QCOMPARE(t.k.liste.gewaehlterStapel, 10);
        // Navigation still works while a stack is picked: a page down and one card further land on
        // entry 15.
        SeiteNachUnten(t.k);
        NaechsteKarte(t.k);
        QCOMPARE(AktuellerEintrag(t.k), 15);
        StapelTaste(t.k);
        QVERIFY(!t.k.liste.plaziermodus);
        QCOMPARE(t.k.liste.gewaehlterStapel, 0);
        // Stack 10 and 11 lands after 15 on its level 3, so 11 goes to level 4.
        QCOMPARE(Bild(t.k.baum),
                 V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 12:1 13:1 14:2 15:3 10:3 11:4 16:1 17:2"));

        Aufbau e(Wald);
        ListeFuellen(e.k, 2, 0);
        StapelTaste(e.k);
        ListeFuellen(e.k, 12, 0);
        PlazierenAbbrechen(e.k);
        QVERIFY(!e.k.liste.plaziermodus);
        QCOMPARE(Bild(e.k.baum), WaldBild);
        // After Escape nothing is picked any more, so F7 picks the entry now selected.
        StapelTaste(e.k); // picks anew, the current entry
        QCOMPARE(e.k.liste.gewaehlterStapel, 12);

        Aufbau m(Wald);
        ListeFuellen(m.k, 9, 0); // page 9 10 11 12 13
        m.a.gezeigt.clear();
        StapelMaustaste(m.k, 3);
        QVERIFY(m.k.liste.plaziermodus);
        QCOMPARE(m.k.liste.gewaehlterStapel, 12);
        QCOMPARE(m.k.liste.auswahl, 3);
        QCOMPARE(m.a.gezeigt, std::vector<int>{12});
        StapelMaustaste(m.k, 1);
        QVERIFY(!m.k.liste.plaziermodus);
        QCOMPARE(Bild(m.k.baum),
                 V("1:1 2:2 3:3 4:3 5:2 6:3 7:4 8:3 9:2 12:1 10:1 11:2 13:1 14:2 15:3 16:1 17:2"));

        // With an empty tree, F7 finds nothing to pick and placing mode stays off.
        Aufbau leer{QString()};
        StapelTaste(leer.k);
        QVERIFY(!leer.k.liste.plaziermodus);
    }

    // A picked stack whose parent was closed meanwhile shows where it lands.
    void verborgenerStapelWirdSichtbar() {
        Aufbau t(Wald);
        ListeFuellen(t.k, 2, 0);
        StapelTaste(t.k);
        ListeFuellen(t.k, 1, 0);
        AstUmschalten(t.k); // closes A, hiding 2 to 9
        ListeFuellen(t.k, 12, 0);
        StapelTaste(t.k);
        // Card 2 lands after 12 on level 1 and is visible again, while its children 3 and 4 stay
        // hidden and A's remaining children stay closed.
        QCOMPARE(Bild(t.k.baum), QStringLiteral("1:1v 5:2 6:3 7:4 8:3 9:2 10:1v 11:2v 12:1v 2:1v "
                                                "3:2 4:2 13:1v 14:2v 15:3v 16:1v 17:2v"));
        QCOMPARE(t.aktuelleKarte(), 2);
    }

    void zeileUnterZeiger_data() {
        QTest::addColumn<int>("erster");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("zeile");
        QTest::newRow("oben") << 1 << 0.0 << 0;
        QTest::newRow("dritte") << 1 << 400.0 << 2;
        QTest::newRow("unter der Liste") << 1 << 5000.0 << 4;
        QTest::newRow("unter der letzten Zeile") << 16 << 600.0 << 1;
    }

    void zeileUnterZeiger() {
        QFETCH(int, erster);
        QFETCH(double, y);
        Aufbau t(Wald);
        ListeFuellen(t.k, erster, 0);
        QTEST(ZeileUnterZeiger(t.k, y, 975.0), "zeile");
    }
};

QTEST_GUILESS_MAIN(TestStapelverschieben)
#include "tst_stapelverschieben.moc"
