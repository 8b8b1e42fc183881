/*
 * Qt Test cases for card commands and card files: new card (Ctrl+N), copy (Ctrl+C or Delete in the
 * list), paste (Ctrl+V), delete (Ctrl+L), the limits on adding, switching to another card file
 * through the chooser, and creating a new card file that becomes the default. The tree is read
 * back as a string of "key:level" pairs in list order, and kBaum is the tree of the 15-card
 * starting file. Each test checks that string together with the visible list lines, the selection,
 * the "Karte: x von y" label, the raw database rows and the dialog texts. Dialog answers are
 * queued before the command that asks.
 */
#include "testsupport/programmlauf.h"

using Lauf = Programmlauf;

#include "merkwerk/kartei.h"

#include <QDate>
#include <QFile>
#include <sqlite3.h>

namespace {

// Fifteen cards on levels 1 to 3; a pair like "2:2 3:3" means card 3 is a sub-card of card 2, and
// key 13 is Kapitel C (deleting it below removes "13:1").
const QString kBaum =
    QStringLiteral("1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1");
const QString kKeineKopie =
    QStringLiteral("Sie müssen zuerst einen Datensatz kopieren, bevor Sie diesen einfügen können!");
const QString kKeineKartei =
    QStringLiteral("Gewählte Datei ist keine Merkwerk-Datenbank oder Datenbank defekt!");
constexpr int kLaufnummer = 14; // position of the key among the card's fields

// A database with a card table but no tree table.
void OhneBaumAnlegen(const QString& pfad) {
    // Only the card table is created, with a single 125-character text field Begriff; opening this
    // file as a card file must be refused (row "ohne Baum").
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    FeldDefinition f;
    f.name = QStringLiteral("Begriff");
    f.typ = FeldTyp::Text;
    f.groesse = 125;
    db->TabelleAnfuegen({QStringLiteral("Merkwerk"), {f}});
    db->Schliessen();
}

} // namespace

class TestKartenbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Without cards only "&Neue Karte" acts; the new card is the only one,
    // dated today, every other field null.
    void neueKarteInLeererKartei() {
        // With Lauf(false) the run starts without cards, as kartenZahl confirms.
        Lauf l(false);
        QVERIFY(l.Starten());
        // Copy, paste, delete and picture import do nothing at all without a card: no dialog and
        // no chooser.
        for (int taste : {Qt::Key_C, Qt::Key_V, Qt::Key_L, Qt::Key_G})
            l.taste(taste, Qt::ControlModifier);
        QVERIFY(l.t.dialoge.texte().isEmpty());
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.kartenZahl(), 0);

        l.taste(Qt::Key_N, Qt::ControlModifier);
        // Three leading spaces mark a card without sub-cards; branches use "+ " when closed and
        // "-- " when open.
        QCOMPARE(l.zeilen(), QStringList{"   Neue Karte"});
        QCOMPARE(l.auswahl(), QStringLiteral("Neue Karte"));
        QCOMPARE(l.begriff(), QStringLiteral("Neue Karte"));
        // Date field uses the two-digit year format dd.MM.yy.
        QCOMPARE(l.haupt->txt[3]->text(),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 1"));
        QCOMPARE(l.baum(), QStringLiteral("1:1"));
        const QVariantList karte = l.karte(1);
        QCOMPARE(karte.size(), 17);
        for (int i = 0; i < karte.size(); ++i) {
            // Only indices 0, 5 and kLaufnummer may be non-null; the index is printed on failure.
            if (i != 0 && i != 5 && i != kLaufnummer)
                QVERIFY2(karte[i].isNull(), qPrintable(QString::number(i)));
        }
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // Below a closed branch the new card follows the whole stack on the
    // same level; below an open one it becomes the first sub-card.
    void neueKarteUnterAst_data() {
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("baum");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("anzahl");
        // Closed: "16:1" goes after "6:3", the last card of Kapitel A's stack of keys 1 to 6, so
        // it is the 7th card.
        QTest::newRow("geschlossen")
            << false << "1:1 2:2 3:3 4:3 5:2 6:3 16:1 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1"
            << "   Neue Karte"
            << "Karte: 7 von 16";
        // Open: "16:2" goes directly after "1:1" as its first sub-card, hence position 2 and the
        // deeper indentation.
        QTest::newRow("offen")
            << true << "1:1 16:2 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1 15:1"
            << "           Neue Karte"
            << "Karte: 2 von 16";
    }
    void neueKarteUnterAst() {
        QFETCH(bool, offen);
        QFETCH(QString, baum);
        QFETCH(QString, zeile);
        QFETCH(QString, anzahl);
        Lauf l;
        QVERIFY(l.Starten());
        // F2 opens the first branch, as the "-- " prefix checked at the end shows.
        if (offen) l.taste(Qt::Key_F2);
        l.taste(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(l.baum(), baum);
        // Row 1 in both cases: a closed branch takes one line, and an open one puts its first
        // sub-card on row 1.
        QCOMPARE(l.lst()->currentRow(), 1);
        QCOMPARE(l.zeilen()[1], zeile);
        QCOMPARE(l.begriff(), QStringLiteral("Neue Karte"));
        QCOMPARE(l.anzahl(), anzahl);
        QCOMPARE(l.zeilen()[0].trimmed(),
                 QString::fromLatin1(offen ? "-- Kapitel A" : "+ Kapitel A"));
    }

    // On the last line of a page the page starts with the current card.
    void neueKarteAufLetzterZeile() {
        Lauf l;
        QVERIFY(l.Starten());
        // Page of three lines is filled so that Kapitel C sits on its last line.
        l.kontext().liste.seitengroesse = 3;
        ListeFuellen(l.kontext(), 1, 2);
        QCOMPARE(l.auswahl(), QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_N, Qt::ControlModifier);
        // Page now starts at Kapitel C, with the new card following and Kapitel D after it.
        QCOMPARE(l.zeilen(), (QStringList{"   Kapitel C", "   Neue Karte", "   Kapitel D"}));
        QCOMPARE(l.lst()->currentRow(), 1);
    }

    void grenzen_data() {
        // Two limits are checked separately: the number of tree entries and the next key the table
        // would hand out.
        QTest::addColumn<bool>("baumVoll");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("karten");
        QTest::newRow("31999 Eintraege")
            << true << "Das Maximum von 32000 Karten ist erreicht!" << 15;
        QTest::newRow("Schluessel ueber 32000")
            << false << "Hinzufügen von Karten ist leider nicht mehr möglich!" << 16;
    }
    void grenzen() {
        QFETCH(bool, baumVoll);
        QFETCH(QString, text);
        QFETCH(int, karten);
        Lauf l;
        if (!baumVoll) {
            auto db = Datenbank::Oeffnen(l.pfad(QStringLiteral("merkwerk.mdb")));
            // Raising the AUTOINCREMENT counter of the card table to 32000 makes the next key
            // exceed 32000.
            QCOMPARE(sqlite3_exec(db->Handle(),
                                  "UPDATE sqlite_sequence SET seq = 32000 WHERE name = 'Merkwerk'",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            db->Schliessen();
        }
        QVERIFY(l.Starten());
        if (baumVoll) l.kontext().baum.anzahl = 31999; // hidden empty entries after the 15
        const QString vorher = l.baum();
        l.taste(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(), QStringList{text});
        // Both refusals leave the tree and the current card unchanged; the row count expected is
        // given per row by karten.
        QCOMPARE(l.baum(), vorher);
        QCOMPARE(l.kartenZahl(), karten);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
    }

    // The pasted card equals the copied one in every field, nulls and the
    // raw formatting bytes included, but its key; it follows the current card.
    void kopierenUndEinfuegen() {
        Lauf l;
        // Card 3 gets a value in each column type, an empty text and raw RTF bytes, so the copy is
        // checked field by field.
        KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), 3, [](Tabelle& t) {
            t.SetzeWert(QStringLiteral("Quelle"), QStringLiteral("Buch"));
            t.SetzeWert(QStringLiteral("Siehe"), QString());
            t.SetzeWert(QStringLiteral("Teststufe"), 2);
            t.SetzeWert(QStringLiteral("TestAnzahl"), 4);
            t.SetzeWert(QStringLiteral("TestRichtige"), 3);
            t.SetzeWert(QStringLiteral("TestFalsche"), 1);
            t.SetzeWert(QStringLiteral("TestQuote"), 75.0);
            t.SetzeWert(QStringLiteral("TestAktiv"), true);
            t.SetzeWert(QStringLiteral("TestDatum"), QDate(2025, 3, 4));
            t.SetzeWert(QStringLiteral("Markiert"), false);
            // Never shown: the card has no plain definition beside it.
            t.SetzeBytes(QStringLiteral("DefinitionRTF"), QByteArray("\x00\x01\xff\x80", 4));
        });
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        l.waehlen(QStringLiteral("Karte A1a"));
        // Copying alone changes nothing in the tree.
        l.taste(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(l.baum(), kBaum);
        l.taste(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(), QStringList());

        // "16:3" lands directly after the copied "3:3" on the same level.
        QCOMPARE(l.baum(), QStringLiteral("1:1 2:2 3:3 16:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 "
                                          "12:2 13:1 14:1 15:1"));
        // txt[4] shows the key; 16 is the next key after 15.
        QCOMPARE(l.haupt->txt[4]->text(), QStringLiteral("16"));
        QCOMPARE(l.auswahl(), QStringLiteral("Karte A1a"));
        // Pasted card is current as the 4th of 16 and carries the copied name.
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 4 von 16"));
        QVariantList alt = l.karte(3);
        QVariantList neu = l.karte(16);
        QCOMPARE(neu[kLaufnummer].toInt(), 16);
        // Keys differ by design, so they are dropped before the whole rows are compared.
        alt.removeAt(kLaufnummer);
        neu.removeAt(kLaufnummer);
        QCOMPARE(neu, alt);
        QVERIFY(neu[4].isNull());              // Grafik stays null
        QCOMPARE(neu[3], QVariant(QString())); // Siehe stays an empty text
    }

    // Delete in the list is the copy command; nothing is deleted.
    void entfInDerListeKopiert() {
        Lauf l;
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_Delete);
        QCOMPARE(l.kartenZahl(), 15);
        QCOMPARE(l.baum(), kBaum);
        l.taste(Qt::Key_V, Qt::ControlModifier);
        // Delete copied Kapitel C, so the paste puts "16:1" after "13:1".
        QCOMPARE(l.baum(), QStringLiteral("1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 "
                                          "16:1 14:1 15:1"));
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel C"));
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    void einfuegenOhneKopie_data() {
        QTest::addColumn<bool>("wechseln");
        QTest::newRow("nie kopiert") << false;
        QTest::newRow("nach Karteiwechsel") << true;
    }
    void einfuegenOhneKopie() {
        QFETCH(bool, wechseln);
        Lauf l;
        FixtureKarteiAnlegen(l.pfad(QStringLiteral("zweite.mdb")), {{"Eins", 1}, {"Zwei", 1}});
        QVERIFY(l.Starten());
        if (wechseln) {
            // A copy made before switching files must not be pasted into the other file; the
            // kKeineKopie text is expected in both rows.
            l.taste(Qt::Key_C, Qt::ControlModifier);
            l.dateiWaehlen("mnuAndereOeffnen", QStringLiteral("zweite.mdb"));
            QCOMPARE(l.p->kartei.name, QStringLiteral("zweite.mdb"));
        }
        const QString vorher = l.baum();
        const long karten = l.kartenZahl();
        l.taste(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(), QStringList{kKeineKopie});
        QCOMPARE(l.baum(), vorher);
        QCOMPARE(l.kartenZahl(), karten);
    }

    void loeschenMitUnterkarten() {
        Lauf l;
        QVERIFY(l.Starten());
        // First card, Kapitel A, has sub-cards, so deletion is refused before any question.
        l.taste(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{QStringLiteral(
                     "Es können nur Karten gelöscht werden, die keine Unterkarten enthalten!")});
        QCOMPARE(l.baum(), kBaum);
        QCOMPARE(l.kartenZahl(), 15);
    }

    void loeschen_data() {
        QTest::addColumn<QString>("karte");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("baum");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("auswahl");
        // List as shown with the branches closed; cards on level 1 only.
        const QStringList alle{"+ Kapitel A", "+ Kapitel B", "   Kapitel C", "   Kapitel D",
                               "   Kapitel E"};
        QTest::newRow("Nein") << "Kapitel C" << false << kBaum << alle << "Kapitel C";
        // Deleting Kapitel C ("13:1") selects the card that followed it, Kapitel D.
        QTest::newRow("Ja") << "Kapitel C" << true
                            << "1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 14:1 15:1"
                            << QStringList{"+ Kapitel A", "+ Kapitel B", "   Kapitel D",
                                           "   Kapitel E"}
                            << "Kapitel D";
        // Nothing visible follows the card before: the page starts with it.
        QTest::newRow("letzte Zeile")
            << "Kapitel E" << true << "1:1 2:2 3:3 4:3 5:2 6:3 7:1 8:2 9:3 10:3 11:3 12:2 13:1 14:1"
            << QStringList{"   Kapitel D"} << "Kapitel D";
    }
    void loeschen() {
        QFETCH(QString, karte);
        QFETCH(bool, ja);
        QFETCH(QString, baum);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, auswahl);
        Lauf l;
        QVERIFY(l.Starten());
        l.waehlen(karte);
        // Key is read before deletion so the row can be looked up afterwards.
        const qint32 schluessel = l.haupt->txt[4]->text().toInt();
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        l.taste(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(), QStringList{QStringLiteral("Karte löschen?")});
        QCOMPARE(l.baum(), baum);
        QCOMPARE(l.zeilen(), zeilen);
        QCOMPARE(l.auswahl(), auswahl);
        QCOMPARE(l.begriff(), auswahl);
        // l.karte returns an empty list once the row is gone.
        QCOMPARE(l.karte(schluessel).isEmpty(), ja);
        QCOMPARE(l.kartenZahl(), ja ? 14 : 15);
    }

    void loeschenDerLetztenKarte() {
        Lauf l(false);
        FixtureKarteiAnlegen(l.pfad(QStringLiteral("merkwerk.mdb")), {{"Einzige", 1}});
        QVERIFY(l.Starten());
        l.t.dialoge.Antwort(Knopf::Ja);
        l.taste(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(l.kartenZahl(), 0);
        QVERIFY(l.zeilen().isEmpty());
        // Without cards the label reads "Keine Karten vorhanden!" and the name and key fields are
        // empty.
        QCOMPARE(l.anzahl(), QStringLiteral("Keine Karten vorhanden!"));
        QCOMPARE(l.begriff(), QString());
        QCOMPARE(l.haupt->txt[4]->text(), QString());

        l.taste(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Neue Karte"));
        // Key 2, not 1: the key of the deleted card is not handed out again.
        QCOMPARE(l.haupt->txt[4]->text(), QStringLiteral("2"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 1"));
    }

    // Through the file chooser to another card file and back; the tree
    // changed in between was written when the file was closed.
    void andereKarteiUndZurueck() {
        Lauf l;
        FixtureKarteiAnlegen(l.pfad(QStringLiteral("zweite.mdb")), {{"Eins", 1}, {"Zwei", 1}});
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel B"));
        // Ctrl+F6 moves Kapitel B, so the tree differs from the file's original.
        l.taste(Qt::Key_F6, Qt::ControlModifier);
        const QString verschoben = l.baum();
        QVERIFY(verschoben != kBaum);

        l.haupt->befehl(QStringLiteral("mnuAndereOeffnen"))->trigger();
        QVERIFY(l.meldungen->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Andere Merkwerk-Datenbank öffnen"));
        auto* fil = l.panel<QListWidget>("fil");
        // Chooser lists both card files; index 1 is zweite.mdb.
        QCOMPARE(fil->count(), 2);
        QCOMPARE(fil->item(1)->text(), QStringLiteral("zweite.mdb"));
        fil->setCurrentRow(1);
        l.panel<QPushButton>("cmdDatei1")->click();
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(l.kind<QLabel>("lblDatenbank")->text(), QStringLiteral("zweite.mdb"));
        QCOMPARE(l.zeilen(), (QStringList{"   Eins", "   Zwei"}));
        QCOMPARE(l.begriff(), QStringLiteral("Eins"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 2"));

        // The name box keeps the last name in this mode.
        l.haupt->befehl(QStringLiteral("mnuAndereOeffnen"))->trigger();
        QCOMPARE(l.panel<QLineEdit>("txtDatei")->text(), QStringLiteral("zweite.mdb"));
        // Name given without extension still opens merkwerk.mdb.
        l.panel<QLineEdit>("txtDatei")->setText(QStringLiteral("merkwerk"));
        l.panel<QPushButton>("cmdDatei1")->click();
        QCOMPARE(l.p->kartei.name, QStringLiteral("merkwerk.mdb"));
        // Moved tree comes back, so it was written when merkwerk.mdb was closed.
        QCOMPARE(l.baum(), verschoben);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // A refused switch leaves the previous card file open with its tree.
    void wechselScheitert_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("karte"); // shown afterwards
        QTest::newRow("ohne Baum") << "mnuAndereOeffnen"
                                   << "ohnebaum.mdb" << kKeineKartei << "Kapitel A";
        QTest::newRow("keine Datenbank") << "mnuAndereOeffnen"
                                         << "text.mdb" << kKeineKartei << "Kapitel A";
        QTest::newRow("neue mit vorhandenem Namen")
            << "mnuNeueKartei"
            << "zweite"
            << "Datenbank kann nicht erstellt werden, da unter diesem Namen bereits eine "
               "Datenbank/Datei besteht!"
            << "Kapitel A";
        // Refused before anything closes: the card stays.
        QTest::newRow("ungueltiger Name") << "mnuAndereOeffnen"
                                          << "wortschatz.mdb"
                                          << "Ungültiger Dateiname!"
                                          << "Kapitel B";
    }
    void wechselScheitert() {
        QFETCH(QString, befehl);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, karte);
        Lauf l;
        FixtureKarteiAnlegen(l.pfad(QStringLiteral("zweite.mdb")), {{"Eins", 1}});
        OhneBaumAnlegen(l.pfad(QStringLiteral("ohnebaum.mdb")));
        QFile f(l.pfad(QStringLiteral("text.mdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keine Datenbank");
        f.close();
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel B"));
        // Tree is changed first so that a refused switch can be seen to keep it.
        l.taste(Qt::Key_F6, Qt::ControlModifier);
        const QString vorher = l.baum();

        // The engine's own word on a file that is no database comes first.
        if (name == QLatin1String("text.mdb")) l.t.dialoge.Antwort(Knopf::Ignorieren);
        // dateiWaehlen takes the command name as a C string.
        l.dateiWaehlen(befehl.toLatin1().constData(), name);
        QCOMPARE(l.t.dialoge.texte().last(), text);
        QVERIFY(l.p->kartei.offen());
        QCOMPARE(l.p->kartei.name, QStringLiteral("merkwerk.mdb"));
        QCOMPARE(l.kind<QLabel>("lblDatenbank")->text(), QStringLiteral("merkwerk.mdb"));
        QCOMPARE(l.baum(), vorher);
        QCOMPARE(l.begriff(), karte);
        // Queued Ignorieren for text.mdb must have been used as well.
        QVERIFY(l.t.dialoge.alleAntwortenVerbraucht());
    }

    // A new card file is made, opened empty, takes cards, and after "Als
    // Standard festlegen" is the one the next start opens.
    void neueKarteiAlsStandard() {
        Lauf l;
        QVERIFY(l.Starten());
        // Copy before creating the new file; the karteKopiert check below shows the new file
        // starts with no copy.
        l.taste(Qt::Key_C, Qt::ControlModifier);
        l.haupt->befehl(QStringLiteral("mnuNeueKartei"))->trigger();
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Neue Merkwerk-Datenbank erstellen"));
        l.panel<QLineEdit>("txtDatei")->setText(QStringLiteral("Latein"));
        // Return creates the file with ".mdb" added and opens it empty.
        QTest::keyClick(l.panel<QLineEdit>("txtDatei"), Qt::Key_Return);
        QVERIFY(QFile::exists(l.pfad(QStringLiteral("Latein.mdb"))));
        QCOMPARE(l.kind<QLabel>("lblDatenbank")->text(), QStringLiteral("Latein.mdb"));
        QVERIFY(l.zeilen().isEmpty());
        QCOMPARE(l.anzahl(), QStringLiteral("Keine Karten vorhanden!"));
        QVERIFY(!l.p->kartei.karteKopiert);
        l.taste(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 1"));

        // Ja answers the question that mnuStandard asks before saving the default.
        l.t.dialoge.Antwort(Knopf::Ja);
        l.haupt->befehl(QStringLiteral("mnuStandard"))->trigger();
        QFile dat(l.pfad(QStringLiteral("merkwerk.dat")));
        QVERIFY(dat.open(QIODevice::ReadOnly));
        // merkwerk.dat holds the file name followed by CRLF.
        QCOMPARE(dat.readAll(), QByteArray("Latein.mdb\r\n"));
        l.Beenden();

        // Second start of the same run reads merkwerk.dat and opens Latein.mdb.
        QVERIFY(l.Starten());
        QCOMPARE(l.p->kartei.name, QStringLiteral("Latein.mdb"));
        QCOMPARE(l.zeilen(), QStringList{"   Neue Karte"});
    }
};

// QTEST_MAIN supplies main(); the moc include is needed for the Q_OBJECT class in this .cpp.
QTEST_MAIN(TestKartenbefehle)
#include "tst_kartenbefehle.moc"
