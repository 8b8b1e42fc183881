// The tree without a card file: entries and their texts, the list page,
// navigation, branches, ranges and the scroll bar.

#include "baumattrappe.h"
#include "merkwerk/baum/baumtexte.h"
#include "testsupport/testdienste.h"

#include <QTest>

#include <functional>

namespace {

// Entries 1..15: A(1) open with A1(2, closed over 3, 4) and A2(5); B(6)
// closed over 7; C(8) open with C1(9, open over 10, which is closed over
// 11) and C2(12); D(13); E(14) closed over 15.
const QString Wald = QStringLiteral("1v 2v 3 3 2v 1v 2 1v 2v 3v 4 2v 1v 1v 2");

// The dialog text a missing card must produce, and only once, in fehlendeKarte.
const QString KarteFehlt = QStringLiteral("Karte konnte nicht gefunden werden!");

// Visible entries, in order.
QString Sichtbare(const BaumZustand& baum) {
    // Scans slots 1 to anzahl and keeps only the visible ones, so Wald gives "1 2 5 6 8 9 10 12 13
    // 14". Hidden slots leave gaps instead of renumbering.
    QStringList w;
    for (int i = 1; i <= baum.anzahl; ++i) {
        if (baum[i].Sichtbar) w << QString::number(i);
    }
    return w.join(QLatin1Char(' '));
}

// One context under test, in which the fake serves as both card table and window. k is built from
// a, so a must come before k in the member list. dienste records dialog texts and supplies the
// queued answers the tests check.
struct Aufbau {
    TestDienste dienste;
    Attrappe a;
    Baumkontext k{a, a};
    // The page size defaults to five lines, which is the size the navigation rows are written for.
    explicit Aufbau(const QString& beschreibung, int seite = 5) {
        Aufbauen(k, a, beschreibung);
        k.liste.seitengroesse = seite;
    }
};

using Befehl = std::function<void(Baumkontext&)>;
// Maps the names used in the rows to commands that take the whole context. The static map is built
// once, on first use, and shared by every slot.
const std::map<QString, Befehl>& Befehle() {
    static const std::map<QString, Befehl> befehle = {
        {"naechste", NaechsteKarte},
        {"vorige", VorigeKarte},
        {"seiteUnten", SeiteNachUnten},
        {"seiteOben", SeiteNachOben},
        {"erste", ErsteKarte},
        {"letzte", LetzteKarte},
        {"ersteEbene", ErsteKarteInEbene},
        {"letzteEbene", LetzteKarteInEbene},
        {"ast", AstUmschalten},
        {"alleAuf", AlleAesteOeffnen},
        {"alleZu", AlleAesteSchliessen},
        {"ebenen", AnzahlEbenenOeffnen},
        {"bereich", BereichAnwenden},
    };
    return befehle;
}

} // namespace

// Each slot builds its own Aufbau, so no tree, page or dialog record carries over between rows.
class TestBaumliste : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Three byte texts go in, one byte per entry in each. bild is the expected Bild picture of the
    // decoded entries.
    void texteLesen_data() {
        QTest::addColumn<QByteArray>("karte1");
        QTest::addColumn<QByteArray>("karte2");
        QTest::addColumn<QByteArray>("level");
        QTest::addColumn<QString>("bild");

        // A card number spans karte1 and karte2 as high and low byte. 0x01 with 0x2C gives
        // 1*256+44 = 300, and 0x00 with 0x05 gives 5. Only the level-1 entry comes out visible.
        QTest::newRow("300 und 5") << QByteArray("\x01\x00", 2) << QByteArray("\x2c\x05")
                                   << QByteArray("\x01\x02") << "300:1v 5:2";
        // The pair with both bytes 0xFF is expected to give card 0, because that number lies
        // beyond the tree's card range.
        QTest::newRow("alle Bytewerte")
            << QByteArray("\x7d\x00\xff", 3) << QByteArray("\x00\xff\xff", 3)
            << QByteArray("\x01\x01\x01") << "32000:1v 255:1v 0:1v";
        // The entry count follows karte1's length, so three entries come out. Past the end of the
        // level text, entries stay blank even though karte2 has bytes for them.
        QTest::newRow("Level kuerzer")
            << QByteArray("\x00\x00\x00", 3) << QByteArray("\x07\x08\x09") << QByteArray("\x01")
            << "7:1v 0:0 0:0";
        // The same happens when karte2 ends early: the second entry gets neither a card nor a
        // level.
        QTest::newRow("Karte2 kuerzer") << QByteArray("\x00\x00", 2) << QByteArray("\x07")
                                        << QByteArray("\x01\x01") << "7:1v 0:0";
        // Levels are expected to be held within 1 to 32: byte 0 reads as level 1 (and visible),
        // and 40 reads as 32.
        QTest::newRow("Ebene 0 und 40") << QByteArray("\x00\x00", 2) << QByteArray("\x01\x02")
                                        << QByteArray("\x00\x28", 2) << "1:1v 2:32";
        QTest::newRow("laengere Nebentexte")
            << QByteArray("\x00", 1) << QByteArray("\x01\x02") << QByteArray("\x01\x02") << "1:1v";
        QTest::newRow("leer") << QByteArray() << QByteArray("\x01") << QByteArray("\x01") << "";
    }

    // Damaged texts read as far as they go; nothing outside the tree's
    // limits comes out of them.
    void texteLesen() {
        QFETCH(QByteArray, karte1);
        QFETCH(QByteArray, karte2);
        QFETCH(QByteArray, level);
        QFETCH(QString, bild);
        BaumZustand baum;
        // Slot 40 lies beyond every row's entries. It checks that decoding clears leftovers of an
        // earlier tree, not only the slots it fills.
        baum[40] = BaumEintrag{9, 9, true}; // left from before: must go
        BaumDekodieren({karte1, karte2, level}, baum);
        QCOMPARE(Bild(baum), bild);
        QCOMPARE(baum[40].Laufnummer, qint16(0));
    }

    void texteSchreibenUndGrenzen() {
        BaumZustand baum;
        QVERIFY(EintragAnhaengen(baum, 300, 1, true));
        QVERIFY(EintragAnhaengen(baum, 5, 2, false));
        QVERIFY(EintragAnhaengen(baum, 32000, 32, false));
        const Baumtexte t = BaumKodieren(baum);
        // 32000 is 0x7D00, so 0x7D goes into karte1 and 0x00 into karte2. Level 32 is written as
        // 0x20.
        QCOMPARE(t.karte1, QByteArray("\x01\x00\x7d", 3));
        QCOMPARE(t.karte2, QByteArray("\x2c\x05\x00", 3));
        QCOMPARE(t.level, QByteArray("\x01\x02\x20", 3));
        // 32001 is refused, as one above the highest card number the tree takes.
        QVERIFY(!EintragAnhaengen(baum, 32001, 1, true));

        const Baumtexte leer = BaumKodieren(BaumZustand{});
        QVERIFY(leer.karte1.isEmpty() && leer.karte2.isEmpty() && leer.level.isEmpty());

        // 40000 characters give 32000 entries; the rest is ignored.
        const QByteArray lang(40000, '\x01');
        BaumDekodieren({lang, lang, lang}, baum);
        QCOMPARE(baum.anzahl, BaumMaximum);
        // Every byte is 0x01, so each decoded card number is 1*256+1 = 257.
        QCOMPARE(baum[BaumMaximum].Laufnummer, qint16(257));
        // Once anzahl reaches BaumMaximum, even a valid card is refused.
        QVERIFY(!EintragAnhaengen(baum, 1, 1, true));
    }

    // p is the current entry, erster and zeile give the page's first entry and selected line, and
    // laufnummer is the new card. The rest are the expected tree, page and dialog texts.
    void eintragEinfuegen_data() {
        QTest::addColumn<QString>("baum");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("laufnummer");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QStringList>("meldungen");

        // Entry 1 is open over 2 and 4. Entry 2 is closed over the hidden 3. Entry 5 is closed
        // over the hidden 6. Entry 7 stands alone on level 1.
        const QString b = QStringLiteral("1v 2v 3 2v 1v 2 1v");
        // The new card becomes entry 2 on level 2. The old entries from 2 on move down one slot,
        // as the page numbers show.
        QTest::newRow("offener Ast: erste Unterkarte")
            << b << 1 << 1 << 1 << 99 << "1:1v 99:2v 2:2v 3:3 4:2v 5:1v 6:2 7:1v"
            << "1 [2] 3 5 6" << QStringList{};
        // Entry 2's branch is closed, so the card goes after its hidden child 3. It becomes entry
        // 4, a visible sibling on level 2.
        QTest::newRow("geschlossener Ast: nach dem Stapel")
            << b << 2 << 1 << 2 << 99 << "1:1v 2:2v 3:3 99:2v 4:2v 5:1v 6:2 7:1v"
            << "1 2 [4] 5 6" << QStringList{};
        // For entry 5 the card lands after the hidden 6, as entry 7 on level 1. The page keeps 4
        // as its first line.
        QTest::newRow("geschlossener Ast auf Ebene 1")
            << b << 5 << 4 << 2 << 99 << "1:1v 2:2v 3:3 4:2v 5:1v 6:2 99:1v 7:1v"
            << "4 5 [7] 8" << QStringList{};
        QTest::newRow("letzter Eintrag")
            << b << 7 << 7 << 1 << 99 << "1:1v 2:2v 3:3 4:2v 5:1v 6:2 7:1v 99:1v"
            << "7 [8]" << QStringList{};
        QTest::newRow("nur verborgene folgen")
            << QStringLiteral("1v 2v 3") << 2 << 1 << 2 << 99 << "1:1v 2:2v 3:3 99:2v"
            << "2 [4]" << QStringList{};
        QTest::newRow("leerer Baum") << QString() << 0 << 1 << 0 << 99 << "99:1v"
                                     << "[1]" << QStringList{};
        // Refused: the tree is unchanged, the page stays empty and the user gets one message.
        QTest::newRow("Schluessel ueber 32000")
            << b << 1 << 1 << 1 << 32001 << "1:1v 2:2v 3:3 4:2v 5:1v 6:2 7:1v"
            << ""
            << QStringList{QStringLiteral(u"Hinzufügen von Karten ist leider nicht mehr möglich!")};
    }

    // The new card shows as the line right below the current one: as its
    // first sub-card when its branch is open, else as its next sibling.
    void eintragEinfuegen() {
        QFETCH(QString, baum);
        QFETCH(int, p);
        QFETCH(int, erster);
        QFETCH(int, zeile);
        QFETCH(int, laufnummer);
        Aufbau t(baum);
        t.a.karten[laufnummer] = QStringLiteral("Neu");
        // Only the row over 32000 expects a refusal. It is picked out by its data tag rather than
        // by an extra column.
        const bool erwartet = QTest::currentDataTag() != QByteArray("Schluessel ueber 32000");
        QCOMPARE(EintragEinfuegen(t.k, p, erster, zeile, laufnummer), erwartet);
        QTEST(Bild(t.k.baum), "bild");
        QTEST(Seitenbild(t.k), "seite");
        QTEST(t.dienste.dialoge.texte(), "meldungen");
        if (erwartet) {
            // After an insert, the window was last told to show the current entry, and the bar's
            // maximum matches the grown count.
            QCOMPARE(t.a.gezeigt.back(), AktuellerEintrag(t.k));
            QCOMPARE(t.k.liste.scroll.maximum, t.k.baum.anzahl);
        }
    }

    void eintragEinfuegenVollerBaum() {
        Aufbau t(QStringLiteral("1v"));
        // Only the count is raised and no slots are filled, so the refusal must rest on anzahl
        // alone and leave it unchanged.
        t.k.baum.anzahl = BaumMaximum;
        QVERIFY(!EintragEinfuegen(t.k, 1, 1, 1, 5));
        QCOMPARE(t.k.baum.anzahl, BaumMaximum);
        QCOMPARE(
            t.dienste.dialoge.texte(),
            QStringList{QStringLiteral(u"Hinzufügen von Karten ist leider nicht mehr möglich!")});
    }

    // ergebnis is the entry EintragEntfernen returns. bild is the tree after removal, with later
    // entries moved up one slot.
    void eintragEntfernen_data() {
        QTest::addColumn<QString>("baum");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("bild");
        QTest::newRow("Vorgaenger sichtbar") << "1v 2v 2v" << 3 << 2 << "1:1v 2:2v";
        // The entry before 4 is the hidden 3, and the row expects 1 as the result.
        QTest::newRow("Vorgaenger verborgen") << "1v 2v 3 2v" << 4 << 1 << "1:1v 2:2v 3:3";
        QTest::newRow("erster Eintrag") << "1v 1v 2" << 1 << 1 << "2:1v 3:2";
        // Removing the only entry still returns 1 and leaves an empty tree.
        QTest::newRow("einziger Eintrag") << "1v" << 1 << 1 << "";
    }

    void eintragEntfernen() {
        QFETCH(QString, baum);
        QFETCH(int, p);
        Aufbau t(baum);
        const int vorher = t.k.baum.anzahl;
        QTEST(EintragEntfernen(t.k.baum, p), "ergebnis");
        QTEST(Bild(t.k.baum), "bild");
        QCOMPARE(t.k.baum[vorher].Laufnummer, qint16(0)); // the freed slot is clear
    }

    // Lines: indent by level, branch marker, the term with its line breaks
    // as spaces; paths keep the breaks.
    void zeilenUndPfade() {
        // Entry 1 is open over 2 and 3, 3 is open over 4, and 4 is closed over the hidden 5.
        // Entries 6 and 7 are level-1 leaves.
        Aufbau t(QStringLiteral("1v 2v 2v 3v 4 1v 1v"));
        t.a.karten[1] = QStringLiteral("Tier");
        t.a.karten[2] = QStringLiteral("Hund\r\n");
        t.a.karten[3] = QStringLiteral("Zeile1\r\nZeile2");
        t.a.karten[4] = QStringLiteral("Katze");
        t.a.karten[5] = QStringLiteral("Tief");
        t.a.karten[6] = std::nullopt; // a Null term
        t.a.karten[7] = QStringLiteral("Ende");
        const QString acht(8, ' ');
        // Level 1 has no indent, and each deeper level adds eight blanks. Open branches show "--
        // ", closed ones "+ ", and leaves three blanks.
        QCOMPARE(BaumZeile(t.k, 1), QStringLiteral("-- Tier"));
        // A trailing break leaves no blanks behind Hund, while each break character inside Zeile1
        // and Zeile2 becomes one blank.
        QCOMPARE(BaumZeile(t.k, 2), acht + QStringLiteral("   Hund"));
        QCOMPARE(BaumZeile(t.k, 3), acht + QStringLiteral("-- Zeile1  Zeile2"));
        QCOMPARE(BaumZeile(t.k, 4), acht + acht + QStringLiteral("+ Katze"));
        QCOMPARE(BaumZeile(t.k, 6), QStringLiteral("   "));
        QCOMPARE(BaumZeile(t.k, 7), QStringLiteral("   Ende"));

        // A path joins only the ancestors' terms with " -- ". Entry 5's ancestors are 1, 3 and 4,
        // and a level-1 entry has an empty path.
        QCOMPARE(BaumPfad(t.k, 1), QString());
        QCOMPARE(BaumPfad(t.k, 5), QStringLiteral("Tier -- Zeile1\r\nZeile2 -- Katze"));
        QCOMPARE(BaumPfad(t.k, 2), QStringLiteral("Tier"));

        // With terms hidden, a line shows five asterisks instead. None of these lines may raise a
        // dialog.
        t.a.verborgen = true;
        QCOMPARE(BaumZeile(t.k, 4), acht + acht + QStringLiteral("+ *****"));
        QVERIFY(t.dienste.dialoge.texte().isEmpty());
    }

    // A term of megabytes (a card file from elsewhere) shows its first 1000
    // characters in lines and paths; a surrogate pair is never split.
    void riesigerBegriff() {
        Aufbau t(QStringLiteral("1v 2v"));
        // 999 letters, then an emoji made of two UTF-16 units: taking it would need 1001 units, so
        // the pair is dropped whole.
        const QString lang =
            QString(999, u'a') + QStringLiteral("\U0001F600") + QString(3000000, u'b');
        t.a.karten[1] = lang;
        t.a.karten[2] = QString(2000, u'c');
        QCOMPARE(BaumZeile(t.k, 1), QStringLiteral("-- ") + QString(999, u'a'));
        // Entry 2 is a level-2 leaf: eight indent blanks and three marker blanks, then the term
        // cut to 1000 units.
        QCOMPARE(BaumZeile(t.k, 2), QString(11, u' ') + QString(1000, u'c'));
        QCOMPARE(BaumPfad(t.k, 2), QString(999, u'a'));
    }

    // platz is what PlatzPruefen reports and schluessel the next key KarteAnlegen hands out.
    // laufnummer is the entry's card afterwards, and geloescht lists the cards deleted again.
    void fehlendeKarte_data() {
        QTest::addColumn<bool>("platz");
        QTest::addColumn<int>("schluessel");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("laufnummer");
        QTest::addColumn<QList<int>>("geloescht");
        // With room, a replacement card is made under key 100, the entry points to it and the line
        // shows its term.
        QTest::newRow("Ersatzkarte")
            << true << 100 << QStringLiteral(u"   ***** Karte bei Reorganisation eröffnet *****")
            << 100 << QList<int>{};
        // Without room, no card is made, the entry keeps card 2 and the line holds only the leaf's
        // blanks.
        QTest::newRow("kein Platz") << false << 100 << "   " << 2 << QList<int>{};
        // A key above 32000 cannot go into the tree, so the new card is deleted again and the
        // entry keeps card 2.
        QTest::newRow("Schluessel zu gross") << true << 32001 << "   " << 2 << QList<int>{32001};
    }

    // A line whose card is missing reports it once and gets a replacement
    // card; when none can be made, the line stays without a term, and
    // building it again says nothing more.
    void fehlendeKarte() {
        QFETCH(bool, platz);
        QFETCH(int, schluessel);
        Aufbau t(QStringLiteral("1v 1v"));
        t.a.karten.erase(2);
        t.a.platz = platz;
        t.a.naechsterSchluessel = schluessel;
        QTEST(BaumZeile(t.k, 2), "zeile");
        QTEST(int(t.k.baum[2].Laufnummer), "laufnummer");
        // Building the line a second time must give the same text and no second message, as the
        // count below checks.
        QTEST(BaumZeile(t.k, 2), "zeile");
        QCOMPARE(t.dienste.dialoge.texte(), QStringList{KarteFehlt});
        QFETCH(QList<int>, geloescht);
        QCOMPARE(QList<int>(t.a.geloescht.begin(), t.a.geloescht.end()), geloescht);
    }

    void navigation_data() {
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("seite");
        // Visible: 1 2 5 6 8 9 10 12 13 14; a page holds 5 lines.
        QTest::newRow("naechste in der Seite") << 1 << 0 << "naechste"
                                               << "1 [2] 5 6 8";
        // Moving past the page's last line starts a new page at the next visible entry, 9.
        QTest::newRow("naechste am Seitenende") << 1 << 4 << "naechste"
                                                << "[9] 10 12 13 14";
        // On the last visible entry, 14, the move is expected to leave a page holding only 14.
        QTest::newRow("naechste auf letzter") << 9 << 4 << "naechste"
                                              << "[14]";
        QTest::newRow("vorige in der Seite") << 1 << 2 << "vorige"
                                             << "1 [2] 5 6 8";
        // Moving back from a page's first line fills the page that ends on the previous entry, 8.
        QTest::newRow("vorige am Seitenanfang") << 9 << 0 << "vorige"
                                                << "1 2 5 6 [8]";
        // Only 1 and 2 lie before 5, so the page starts at 1 and stays full.
        QTest::newRow("vorige wenige davor") << 5 << 0 << "vorige"
                                             << "1 [2] 5 6 8";
        QTest::newRow("vorige auf Eintrag 1") << 1 << 0 << "vorige"
                                              << "[1] 2 5 6 8";
        QTest::newRow("Seite unten in der Seite") << 1 << 1 << "seiteUnten"
                                                  << "1 2 5 6 [8]";
        QTest::newRow("Seite unten am Ende") << 1 << 4 << "seiteUnten"
                                             << "[9] 10 12 13 14";
        QTest::newRow("Seite unten letzte Seite") << 12 << 2 << "seiteUnten"
                                                  << "[14]";
        QTest::newRow("Seite oben in der Seite") << 9 << 3 << "seiteOben"
                                                 << "[9] 10 12 13 14";
        // From 12 at the top, page up fills the five visible entries that end on 10, the one
        // before 12.
        QTest::newRow("Seite oben volle Seite") << 12 << 0 << "seiteOben"
                                                << "5 6 8 9 [10]";
        QTest::newRow("Seite oben wenige davor") << 6 << 0 << "seiteOben"
                                                 << "[1] 2 5 6 8";
        QTest::newRow("erste") << 9 << 2 << "erste"
                               << "[1] 2 5 6 8";
        QTest::newRow("letzte") << 1 << 0 << "letzte"
                                << "9 10 12 13 [14]";
        // From 12, the first entry of its level under 8 is 9, and the expected page starts at 8.
        QTest::newRow("erste in Ebene") << 9 << 2 << "ersteEbene"
                                        << "8 [9] 10 12 13";
        // Already on the first sub-card 9, the command moves up to its parent 8.
        QTest::newRow("erste in Ebene erste Unterkarte") << 8 << 1 << "ersteEbene"
                                                         << "[8] 9 10 12 13";
        QTest::newRow("erste in Ebene 1") << 8 << 0 << "ersteEbene"
                                          << "[1] 2 5 6 8";
        QTest::newRow("letzte in Ebene") << 8 << 1 << "letzteEbene"
                                         << "[12] 13 14";
        // Already on the last sibling 12, the command moves on to the next visible entry, 13.
        QTest::newRow("letzte in Ebene letzte") << 8 << 3 << "letzteEbene"
                                                << "8 9 10 12 [13]";
        QTest::newRow("letzte in Ebene 1") << 1 << 0 << "letzteEbene"
                                           << "[14]";
    }

    void navigation() {
        QFETCH(int, erster);
        QFETCH(int, zeile);
        QFETCH(QString, befehl);
        Aufbau t(Wald);
        ListeFuellen(t.k, erster, zeile);
        const int vorher = AktuellerEintrag(t.k);
        // Filling the page may itself show a card, so the record is cleared to count only the
        // command's calls.
        t.a.gezeigt.clear();
        Befehle().at(befehl)(t.k);
        QTEST(Seitenbild(t.k), "seite");
        // Every move shows the new current card and the bar follows it.
        const int jetzt = AktuellerEintrag(t.k);
        // Exactly one show call is expected, and only when the current entry actually changed.
        if (jetzt != vorher) QCOMPARE(t.a.gezeigt, std::vector<int>{jetzt});
        // The bar's value equals the current entry number after every command, whether it moved or
        // not.
        QCOMPARE(t.k.liste.scroll.wert, jetzt);
    }

    void leereListeTutNichts() {
        Aufbau t{QString()};
        for (const auto& [name, befehl] : Befehle()) {
            // ebenen is skipped because it asks for a number through a dialog, and these loops
            // queue no answer.
            if (name == "ebenen") continue;
            befehl(t.k);
        }
        QVERIFY(t.k.liste.zeilen.empty());
        QVERIFY(t.a.gezeigt.empty());

        // A damaged tree whose entries are all hidden has cards but no page.
        Aufbau v(QStringLiteral("0 0 0"));
        ListeFuellen(v.k, 1, 0);
        for (const auto& [name, befehl] : Befehle()) {
            if (name != "ebenen") befehl(v.k);
        }
        QVERIFY(v.k.liste.zeilen.empty());
        QVERIFY(v.a.gezeigt.empty());
    }

    void aeste_data() {
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("befehle");
        QTest::addColumn<QStringList>("eingaben");
        QTest::addColumn<QString>("sichtbar");
        QTest::addColumn<QString>("seite");

        const QStringList ast{"ast"};
        const QStringList ebenen{"ebenen"};
        QTest::newRow("Ast oeffnen")
            << 1 << 1 << ast << QStringList{} << "1 2 3 4 5 6 8 9 10 12 13 14"
            << "1 [2] 3 4 5";
        QTest::newRow("Ast schliessen") << 1 << 4 << ast << QStringList{} << "1 2 5 6 8 13 14"
                                        << "1 2 5 6 [8]";
        // Reopening shows only the direct sub-cards 9 and 12. Entry 9 comes back closed, so 10
        // stays hidden.
        QTest::newRow("wieder geoeffnet: direkte Unterkarten, geschlossen")
            << 1 << 4 << QStringList{"ast", "ast"} << QStringList{} << "1 2 5 6 8 9 12 13 14"
            << "1 2 5 6 [8]";
        QTest::newRow("Blatt") << 1 << 2 << ast << QStringList{} << "1 2 5 6 8 9 10 12 13 14"
                               << "1 2 [5] 6 8";
        // Two levels shows every entry on level 1 or 2 and hides the deeper ones. The page starts
        // at the current entry, 2.
        QTest::newRow("2 Ebenen") << 1 << 1 << ebenen << QStringList{"2"}
                                  << "1 2 5 6 7 8 9 12 13 14 15"
                                  << "[2] 5 6 7 8";
        // The leading number 2.6 rounds to 3 levels, so only 11, on level 4, stays hidden.
        QTest::newRow("2.6 rundet auf 3")
            << 1 << 0 << ebenen << QStringList{" 2.6 Ebenen"} << "1 2 3 4 5 6 7 8 9 10 12 13 14 15"
            << "[1] 2 3 4 5";
        // This row and the four after it, apart from the line-break row, leave the tree and page
        // as they were: zero, no number, a number too small for a double, or a cancelled dialog.
        QTest::newRow("0 Ebenen") << 1 << 1 << ebenen << QStringList{"0"}
                                  << "1 2 5 6 8 9 10 12 13 14"
                                  << "1 [2] 5 6 8";
        QTest::newRow("keine Zahl")
            << 1 << 1 << ebenen << QStringList{"zwei"} << "1 2 5 6 8 9 10 12 13 14"
            << "1 [2] 5 6 8";
        // Too small for a double is 0, not an overflow.
        QTest::newRow("winziger Exponent")
            << 1 << 1 << ebenen << QStringList{"1e-999"} << "1 2 5 6 8 9 10 12 13 14"
            << "1 [2] 5 6 8";
        // A line break before the number is skipped, so the input reads as 2.
        QTest::newRow("Zeilenumbruch vorn")
            << 1 << 1 << ebenen << QStringList{"\r\n2"} << "1 2 5 6 7 8 9 12 13 14 15"
            << "[2] 5 6 7 8";
        QTest::newRow("abgebrochen")
            << 1 << 1 << ebenen << QStringList{"<abbruch>"} << "1 2 5 6 8 9 10 12 13 14"
            << "1 [2] 5 6 8";
        // Keeping one level hides the current entry 10, and the page moves on to the next visible
        // entry, 13.
        QTest::newRow("aktueller wird verborgen")
            << 9 << 1 << ebenen << QStringList{"1"} << "1 6 8 13 14"
            << "[13] 14";
        // Nothing visible follows the hidden current entry: the last page
        // shows rather than an empty list.
        QTest::newRow("nichts Sichtbares danach")
            << 14 << 0 << QStringList{"alleAuf", "naechste", "ebenen"} << QStringList{"1"}
            << "1 6 8 13 14"
            << "1 6 8 13 [14]";
        QTest::newRow("alle oeffnen") << 1 << 0 << QStringList{"alleAuf"} << QStringList{}
                                      << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"
                                      << "[1] 2 3 4 5";
        // Closing everything makes 8 current, as the level-1 ancestor of entry 10.
        QTest::newRow("alle schliessen")
            << 9 << 1 << QStringList{"alleZu"} << QStringList{} << "1 6 8 13 14"
            << "[8] 13 14";
    }

    void aeste() {
        QFETCH(int, erster);
        QFETCH(int, zeile);
        QFETCH(QStringList, befehle);
        QFETCH(QStringList, eingaben);
        Aufbau t(Wald);
        ListeFuellen(t.k, erster, zeile);
        for (const QString& e : eingaben) {
            // All answers are queued in order before any command runs; "<abbruch>" queues a
            // cancelled dialog.
            t.dienste.dialoge.EingabeAntwort(e == "<abbruch>" ? std::nullopt
                                                              : std::optional<QString>(e));
        }
        for (const QString& b : befehle)
            Befehle().at(b)(t.k);
        QTEST(Sichtbare(t.k.baum), "sichtbar");
        QTEST(Seitenbild(t.k), "seite");
        // Every queued answer must be used, so a command that skips its dialog fails here.
        QVERIFY(t.dienste.dialoge.alleAntwortenVerbraucht());
        if (!eingaben.isEmpty()) {
            QCOMPARE(t.dienste.dialoge.texte(),
                     QStringList{QStringLiteral(
                         u"Anzahl der zu öffnenden Ebenen in Baumstruktur eingeben")});
            // After a levels input, the range is expected to span the whole tree, entries 1 to 15.
            QCOMPARE(t.k.liste.bereichErster, 1);
            QCOMPARE(t.k.liste.bereichLetzter, 15);
        }
    }

    void ebenenUeberlauf_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("70000") << "70000";
        // 32767.5 rounds to 32768, one past the largest signed 16-bit value. The other rows exceed
        // that range by size, by infinity or by sign.
        QTest::newRow("32767,5 rundet auf 32768") << "32767.5";
        QTest::newRow("Exponent") << "1e999";
        QTest::newRow("negativ") << "-40000";
    }

    // A number beyond 16 bits goes to the error handler; ignoring it opens
    // all levels.
    void ebenenUeberlauf() {
        QFETCH(QString, eingabe);
        Aufbau t(Wald);
        ListeFuellen(t.k, 1, 0);
        t.dienste.dialoge.EingabeAntwort(eingabe);
        // Queued after the input: Ignorieren answers the error dialog that follows the input.
        t.dienste.dialoge.Antwort(Knopf::Ignorieren);
        AnzahlEbenenOeffnen(t.k);
        // Text 0 is the input prompt and text 1 is the error report.
        QCOMPARE(t.dienste.dialoge.texte().value(1),
                 QStringLiteral(u"Error in Module: 5_156\r\nError-Code: Überlauf (6)"));
        QCOMPARE(Sichtbare(t.k.baum), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"));
    }

    void bereichAnwenden_data() {
        QTest::addColumn<int>("bereich");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QString>("sichtbar");
        QTest::addColumn<QString>("seite");
        // Range 1 opens all of entries 1 to 15, and the page starts at the current entry, 2.
        QTest::newRow("alle Karten")
            << 1 << 1 << 1 << 1 << 15 << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"
            << "[2] 3 4 5 6";
        // From entry 10, range 2 covers the level-1 branch holding it, 8 to 12, and opens all of
        // it, so 11 shows.
        QTest::newRow("gesamter Ast") << 2 << 9 << 1 << 8 << 12 << "1 2 5 6 8 9 10 11 12 13 14"
                                      << "[10] 11 12 13 14";
        // Range 3 covers the current entry's own branch: 2 together with 3 and 4.
        QTest::newRow("aktueller Ast") << 3 << 1 << 1 << 2 << 4 << "1 2 3 4 5 6 8 9 10 12 13 14"
                                       << "[2] 3 4 5 6";
        // For a leaf such as 5, the range is only 5 and nothing new shows.
        QTest::newRow("aktueller Ast ohne Unterkarten")
            << 3 << 1 << 2 << 5 << 5 << "1 2 5 6 8 9 10 12 13 14"
            << "[5] 6 8 9 10";
        // From 14, range 2 gives 14 and its hidden sub-card 15.
        QTest::newRow("letzte Karte") << 2 << 12 << 2 << 14 << 15 << "1 2 5 6 8 9 10 12 13 14 15"
                                      << "[14] 15";
    }

    void bereichAnwenden() {
        QFETCH(int, bereich);
        QFETCH(int, erster);
        QFETCH(int, zeile);
        Aufbau t(Wald);
        ListeFuellen(t.k, erster, zeile);
        t.k.liste.bereich = Bereich(bereich);
        BereichAnwenden(t.k);
        QTEST(t.k.liste.bereichErster, "von");
        QTEST(t.k.liste.bereichLetzter, "bis");
        QTEST(Sichtbare(t.k.baum), "sichtbar");
        QTEST(Seitenbild(t.k), "seite");
    }

    void scrollbereich() {
        Aufbau t(Wald);
        ListeFuellen(t.k, 9, 2);
        // The reset makes the range 1 to anzahl and puts the value at 1, whatever page is shown.
        ScrollbereichZuruecksetzen(t.k);
        QCOMPARE(t.k.liste.scroll.minimum, 1);
        QCOMPARE(t.k.liste.scroll.maximum, 15);
        QCOMPARE(t.k.liste.scroll.wert, 1);

        Aufbau leer{QString()};
        ScrollbereichZuruecksetzen(leer.k);
        // An empty tree still gets a maximum of 1, and moving the bar there shows no card.
        QCOMPARE(leer.k.liste.scroll.maximum, 1);
        ScrollGeaendert(leer.k, 1);
        QVERIFY(leer.a.gezeigt.empty());
    }

    void scrollen_data() {
        QTest::addColumn<QList<int>>("seiten"); // pages filled one after the other
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("balken");
        // After the page from 2, moving the bar to the hidden 3 goes forward, to the next visible
        // entry 5.
        QTest::newRow("vorwaerts auf verborgenen") << QList<int>{1, 2} << 3 << "[5] 6 8 9 10" << 5;
        // From 12 down to the hidden 11 goes back, to the visible 10.
        QTest::newRow("rueckwaerts auf verborgenen")
            << QList<int>{1, 12} << 11 << "[10] 12 13 14" << 10;
        QTest::newRow("auf sichtbaren") << QList<int>{1} << 9 << "[9] 10 12 13 14" << 9;
        QTest::newRow("auf den aktuellen") << QList<int>{5} << 5 << "[5] 6 8 9 10" << 5;
        // 15 lies past the last visible entry, so both the page and the bar settle on 14.
        QTest::newRow("hinter den letzten sichtbaren") << QList<int>{14} << 15 << "[14]" << 14;
        // The direction is told by the bar's value before the move, not by
        // the card shown before the current one.
        QTest::newRow("Richtung nach einem Sprung")
            << QList<int>{1, 5, 12} << 11 << "[10] 12 13 14" << 10;
    }

    void scrollen() {
        QFETCH(QList<int>, seiten);
        QFETCH(int, wert);
        Aufbau t(Wald);
        ScrollbereichZuruecksetzen(t.k);
        for (int s : seiten)
            ListeFuellen(t.k, s, 0);
        ScrollGeaendert(t.k, wert);
        QTEST(Seitenbild(t.k), "seite");
        QTEST(t.k.liste.scroll.wert, "balken");
        // The re-entry flag must be cleared once the change has been handled.
        QVERIFY(!t.k.liste.scroll.inBehandlung);
    }

    // A window that does not block the bar's signal while mirroring gets its
    // own change back; the model must not take it for the user's.
    void scrollenWaehrendProgrammSetzt() {
        // A window that mirrors the bar by calling ScrollGeaendert again, three steps further on,
        // as an unblocked bar signal would.
        struct Fenster : Attrappe {
            Baumkontext* k = nullptr;
            int rueckrufe = 0;
            void ScrollAnzeigen() override {
                ++rueckrufe;
                ScrollGeaendert(*k, k->liste.scroll.wert + 3);
            }
        };
        TestDienste d;
        Fenster f;
        Baumkontext k{f, f};
        Aufbauen(k, f, Wald);
        k.liste.seitengroesse = 5;
        // The pointer is set only after the context exists, because the context is built from this
        // window.
        f.k = &k;
        ListeFuellen(k, 1, 0);
        // The user's move to 9 must win: the echoed changes are expected to be dropped, leaving
        // both page and bar on 9.
        ScrollGeaendert(k, 9);
        QCOMPARE(Seitenbild(k), QStringLiteral("[9] 10 12 13 14"));
        QCOMPARE(k.liste.scroll.wert, 9);
        // At least two mirrorings took place, so the echo was really attempted.
        QVERIFY(f.rueckrufe >= 2);
    }

    void seitengroesse_data() {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("zeilen");
        // The expected sizes round the height to the nearest whole line, and a tiny height still
        // gives one line.
        QTest::newRow("genau") << 975 << 5;
        QTest::newRow("abgerundet") << 1072 << 5;
        QTest::newRow("aufgerundet") << 1073 << 6;
        QTest::newRow("winzig") << 40 << 1;
    }

    void seitengroesse() {
        QFETCH(int, hoehe);
        QTEST(SeitengroesseAusHoehe(hoehe), "zeilen");
    }

    // Saving a term redraws the page without loading the card again.
    void neuzeichnenOhneKarte() {
        Aufbau t(Wald);
        ListeFuellen(t.k, 1, 2);
        t.a.gezeigt.clear();
        // The term of entry 5 changes in the card table behind the tree's back.
        t.a.karten[5] = QStringLiteral("Neu");
        // The false argument redraws the same page and selection without showing the card again.
        ListeFuellen(t.k, ErsterEintrag(t.k), t.k.liste.auswahl, false);
        QCOMPARE(t.k.liste.zeilen[2].text, QStringLiteral("           Neu"));
        QCOMPARE(Seitenbild(t.k), QStringLiteral("1 2 [5] 6 8"));
        QVERIFY(t.a.gezeigt.empty());
    }

    // A page costs one term lookup a line, whatever the size of the tree.
    void seiteLiestNurIhreZeilen() {
        // A 40-line page on a tree that is then filled to BaumMaximum visible entries on levels 1
        // to 3.
        Aufbau t{QString(), 40};
        for (int i = 1; i <= BaumMaximum; ++i) {
            EintragAnhaengen(t.k.baum, i, 1 + i % 3, true);
            t.a.karten[i] = QStringLiteral("K");
        }
        // The counter is cleared after building, so only the page's lookups are counted.
        t.a.abfragen = 0;
        ListeFuellen(t.k, 16000, 0);
        // Forty lookups for forty lines, with the page taken from the middle of 32000 entries.
        QCOMPARE(t.a.abfragen, 40);
        QCOMPARE(int(t.k.liste.zeilen.size()), 40);
    }
};

QTEST_GUILESS_MAIN(TestBaumliste)
#include "tst_baumliste.moc"
