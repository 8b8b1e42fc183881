// Export into another card file, driven without a window: the ranges and
// their levels, appending to the target's tree, abort and the key limit,
// fields and pictures, and the refusals and failures that must leave the
// target as it was.

#include "exportfixture.h"
#include "merkwerk/export/karteiexport.h"
#include "merkwerk/lernplan/lernplanspeicher.h"

#include <QDate>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Entry i holds card i: a branch of three levels below "Tier".
const std::vector<FixtureKarte> kQuelle = {
    {"Tier", 1},  {"Säugetier", 2}, {"Hund", 3, "bellt"}, {"Dackel", 4},
    {"Pudel", 4}, {"Katze", 3},     {"Pflanze", 1},
};
// The source's stored tree as GespeicherterBaum reads it back, one "term/level" per entry in entry
// order; rows take all of it or a slice of it as the expected tree of the target.
const QStringList kAlle = {"Tier/1",  "Säugetier/2", "Hund/3",   "Dackel/4",
                           "Pudel/4", "Katze/3",     "Pflanze/1"};

// The question the abort raises; the abort row answers it with Yes.
const QString kAbbrechen = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");
// Shown when an entry of the range points to a card that is no longer in the source.
const QString kNichtGefunden = QStringLiteral("Karte konnte nicht gefunden werden!");
// Shown when the target cannot take the export, either before any card goes over or in the middle
// of the run.
const QString kFehler = QStringLiteral("Fehler beim Exportieren der Datensätze!");
// The refusal when the target is the open card file itself, by its own path or through a symbolic
// or hard link.
const QString kOffen = QStringLiteral("Export nicht möglich in aktuell geöffnete Datenbank!");
// Appended to each "Karte 'n' wird exportiert!" status message.
const QString kHinweis = QStringLiteral(" (Abbruch durch Mausklick auf diese Region)");

// Leer is a target without cards. Gefuellt holds "Eigen A" on level 1 and "Eigen B" on level 2.
// FastVoll keeps only "Eigen A", and its key sequence is moved so that new keys reach the limit.
enum class Ziel { Leer, Gefuellt, FastVoll };

// A target whose card table has a term of five characters at most, so that
// a longer term fails when it is written; it holds one card of its own.
void KleinesZielAnlegen(const QString& pfad) {
    // The schema is built here by hand and not by KarteiSchemaAnlegen, because the first field of
    // the card table is narrowed to five characters.
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    TabellenDefinition karten = KartenDefinition();
    karten.felder[0].groesse = 5;
    db->TabelleAnfuegen(karten);
    // The export and GespeicherterBaum seek cards through this index on Laufnummer.
    db->IndexAnfuegen(karten.name, {"Laufnummer", "Laufnummer", true, true});
    // Only the card table and the tree table are created.
    db->TabelleAnfuegen(BaumDefinition());
    auto t = db->TabelleOeffnen(karten.name);
    // "Eigen" fits the five characters, so this card is written and takes key 1.
    t->Hinzufuegen([&] { t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Eigen")); });
    // A tree with one entry, card 1 on level 1, so GespeicherterBaum gives "Eigen/1". The last
    // check of abgelehnt expects exactly this after the failed run.
    BaumtexteSchreiben(
        *db,
        [] {
            Baumtexte b;
            BaumtexteAnfuegen(b, 1, 1);
            return b;
        }(),
        false);
}

} // namespace

// Each test builds its source and target card files in a fresh temporary folder through Umgebung,
// runs KarteiExportieren once, and then checks the dialog texts, the target's stored tree and the
// program state.
class TstKarteiExport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The target's tree gets the range's entries after its own ones, the
    // range's first card on level 1; every card that went over has its
    // entry.
    void exportieren_data() {
        // Holds a Ziel value cast to int.
        QTest::addColumn<int>("ziel");
        QTest::addColumn<QList<int>>("geloescht"); // source cards deleted outside
        // The entry that ListeFuellen makes current; the range is taken from it.
        QTest::addColumn<int>("start");
        // Holds a Bereich value cast to int.
        QTest::addColumn<int>("bereich");
        QTest::addColumn<int>("abbruchBei"); // entry whose status raises the abort
        QTest::addColumn<QStringList>("baum");
        QTest::addColumn<QStringList>("texte");
        using L = QList<int>;
        const int leer = int(Ziel::Leer);
        // Start at entry 1 with range 1 sends all seven cards, and the levels stay as they are.
        QTest::newRow("leeres ziel") << leer << L{} << 1 << 1 << 0 << kAlle << QStringList{};
        QTest::newRow("gefuelltes ziel")
            << int(Ziel::Gefuellt) << L{} << 1 << 1 << 0
            << QStringList{"Eigen A/1", "Eigen B/2"} + kAlle << QStringList{};
        // Range 3 from Hund (entry 3, level 3) takes Hund and its children. The levels shift so
        // that the first card is on level 1: 3 becomes 1 and 4 becomes 2.
        QTest::newRow("aktueller ast auf ebene 3")
            << leer << L{} << 3 << 3 << 0 << QStringList{"Hund/1", "Dackel/2", "Pudel/2"}
            << QStringList{};
        // Range 2 from Dackel (entry 4) takes the whole branch under its root Tier, which is
        // entries 1 to 6. Pflanze is left out, and the levels stay because Tier is already on
        // level 1.
        QTest::newRow("gesamter ast")
            << leer << L{} << 4 << 2 << 0 << kAlle.mid(0, 6) << QStringList{};
        // The status for entry 3 raises the abort. The target still keeps entries 1 to 3, so card
        // 3 itself goes over.
        QTest::newRow("abbruch") << leer << L{} << 1 << 1 << 3 << kAlle.mid(0, 3)
                                 << QStringList{kAbbrechen};
        // The second new card would get the key 32001: it goes again, and
        // the cards before it keep their entries.
        QTest::newRow("kartennummer ueber 32000")
            << int(Ziel::FastVoll) << L{} << 1 << 1 << 0 << QStringList{"Eigen A/1", "Tier/1"}
            << QStringList{};
        // Säugetier (2) and Katze (6) are deleted, and one not-found message is shown for both.
        // The remaining cards keep their source levels, so Hund stays on level 3.
        QTest::newRow("fehlende karten")
            << leer << L{2, 6} << 1 << 1 << 0
            << QStringList{"Tier/1", "Hund/3", "Dackel/4", "Pudel/4", "Pflanze/1"}
            << QStringList{kNichtGefunden};
    }

    void exportieren() {
        QFETCH(int, ziel);
        QFETCH(QList<int>, geloescht);
        QFETCH(int, start);
        QFETCH(int, bereich);
        QFETCH(int, abbruchBei);
        QFETCH(QStringList, baum);
        QFETCH(QStringList, texte);
        Umgebung u;
        FixtureKarteiAnlegen(u.quelle(), kQuelle);
        // The cards are deleted by plain SQL, so the source tree still lists entries whose cards
        // are gone.
        for (int n : geloescht)
            SqlAusfuehren(u.quelle(),
                          "DELETE FROM Merkwerk WHERE Laufnummer = " + QByteArray::number(n));
        const QString zielpfad = u.pfad(QStringLiteral("ziel/ziel.mdb"));
        FixtureKarteiAnlegen(zielpfad,
                             Ziel(ziel) == Ziel::Leer
                                 ? std::vector<FixtureKarte>{}
                                 : std::vector<FixtureKarte>{{"Eigen A", 1}, {"Eigen B", 2}});
        // FastVoll drops "Eigen B" and sets the sequence to 31999. The first new card then takes
        // key 32000 and the second one would take 32001. The tree is rewritten to hold only card
        // 1.
        if (Ziel(ziel) == Ziel::FastVoll) {
            SqlAusfuehren(zielpfad, "DELETE FROM Merkwerk WHERE Laufnummer = 2;"
                                    "UPDATE sqlite_sequence SET seq = 31999 WHERE name = "
                                    "'Merkwerk'");
            BaumSchreiben(zielpfad, {{1, 1}});
        }
        u.Oeffnen(1);
        EbenenOeffnen(u.k, 255);
        ListeFuellen(u.k, start, 0);
        u.k.liste.bereich = Bereich(bereich);
        BereichAnwenden(u.k);
        // There is no entry 0, so with abbruchBei 0 this text never matches and no abort is
        // raised.
        const QString abbruchText =
            QStringLiteral("Karte '%1' wird exportiert!").arg(abbruchBei) + kHinweis;
        // Stays true only if the busy flag was set at every status message of the run.
        bool gehalten = true;
        u.beiStatus = [&](const QString& m) {
            gehalten = gehalten && u.p.befehl.beschaeftigt;
            // Raises the abort request as a click on the status region would.
            if (m == abbruchText) u.p.abbruch.gesetzt = true;
        };
        // The abort question is answered Yes only in rows that raise it. leeren then clears the
        // dialog record, so texte() holds only what the export shows.
        if (abbruchBei) u.t.dialoge.Antwort(Knopf::Ja);
        u.t.dialoge.leeren();

        KarteiExportieren(u.p, u.k, zielpfad);

        QCOMPARE(u.t.dialoge.texte(), texte);
        QCOMPARE(GespeicherterBaum(zielpfad), baum);
        // No card without an entry, and the key limit is kept.
        QCOMPARE(KartenAnzahl(zielpfad), long(baum.size()));
        // The export reports at least the start entry's card.
        QVERIFY(
            u.status.contains(QStringLiteral("Karte '%1' wird exportiert!").arg(start) + kHinweis));
        // The run ends by clearing the status line.
        QCOMPARE(u.status.last(), QString());
        // A finished run resets the range to all cards.
        QCOMPARE(u.k.liste.bereich, Bereich::AlleKarten);
        QVERIFY(gehalten);
        QVERIFY(!u.p.befehl.beschaeftigt);
        // The export leaves the source tree alone, including the entries of deleted cards.
        QCOMPARE(u.k.baum.anzahl, int(kQuelle.size()));
    }

    // The review schedule of an exported card goes along under its new key.
    void lernplanGehtMit() {
        Umgebung u;
        FixtureKarteiAnlegen(u.quelle(), {{"Eins", 1}, {"Zwei", 2}, {"Drei", 1}});
        const QDateTime gestern(QDate::currentDate().addDays(-1), QTime(9, 0));
        Planzustand zwei;
        {
            auto db = Datenbank::Oeffnen(u.quelle());
            // Records a Yes rating for card "Zwei" dated yesterday at 9:00, which gives a plan
            // with a due date.
            zwei = BewertungEintragen(*db, 2, Note::Ja, gestern, {});
        }
        const QString zielpfad = u.pfad(QStringLiteral("ziel/ziel.mdb"));
        // "Eigen" takes key 1 in the target, so "Eins", "Zwei" and "Drei" get keys 2, 3 and 4.
        FixtureKarteiAnlegen(zielpfad, {{"Eigen", 1}});
        u.Oeffnen();

        KarteiExportieren(u.p, u.k, zielpfad);

        QCOMPARE(u.t.dialoge.texte(), QStringList{});
        QCOMPARE(GespeicherterBaum(zielpfad),
                 (QStringList{"Eigen/1", "Eins/1", "Zwei/2", "Drei/1"}));
        auto ziel = Datenbank::Oeffnen(zielpfad);
        const Planlesung l = PlaeneLesen(*ziel, 1, 10, QDate::currentDate(), {});
        QCOMPARE(l.plaene.size(), size_t(1));
        QVERIFY(l.plaene.count(3)); // "Zwei" is the target's third card
        // The due date computed in the source goes over unchanged; it is not computed again.
        QCOMPARE(l.plaene.at(3).faellig, zwei.faellig);
        QCOMPARE(l.plaene.at(3).letzte, gestern);
    }

    // Every field goes over as it is, only the key is new. Pictures are
    // copied from the source's picture folder, never over a file of the same
    // name, and a name that leads out of the picture folder is not followed.
    void felderUndGrafiken() {
        Umgebung u;
        FixtureKarteiAnlegen(u.quelle(),
                             {{"Voll", 1, "Definition"}, {"Vorhanden", 2}, {"Ausserhalb", 1}});
        {
            auto db = Datenbank::Oeffnen(u.quelle());
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            t->IndexSetzen(QStringLiteral("Laufnummer"));
            t->Seek(1);
            // Fills fields of many kinds on card 1, including format bytes that hold 0x00 and
            // 0xff, so the comparison field by field covers each kind.
            t->Aendern([&] {
                t->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("Lexikon"));
                t->SetzeWert(QStringLiteral("Siehe"), QStringLiteral("Vorhanden"));
                t->SetzeWert(QStringLiteral("Grafik"), QStringLiteral("bild.bmp"));
                t->SetzeWert(QStringLiteral("Teststufe"), 3);
                t->SetzeWert(QStringLiteral("TestAnzahl"), 12);
                t->SetzeWert(QStringLiteral("TestRichtige"), 9);
                t->SetzeWert(QStringLiteral("TestFalsche"), 3);
                t->SetzeWert(QStringLiteral("TestQuote"), 75.0);
                t->SetzeWert(QStringLiteral("TestAktiv"), true);
                t->SetzeWert(QStringLiteral("TestDatum"), QDate(2025, 3, 4));
                t->SetzeWert(QStringLiteral("Markiert"), true);
                t->SetzeBytes(QStringLiteral("BegriffRTF"), QByteArray("\x00\x01\xfe\xff", 4));
                t->SetzeBytes(QStringLiteral("DefinitionRTF"), QByteArray("\x80\x9f\x00z", 4));
            });
            t->Seek(2);
            // A picture name that already exists in the target's picture folder.
            t->Aendern([&] { t->SetzeWert(QStringLiteral("Grafik"), QStringLiteral("da.bmp")); });
            t->Seek(3);
            // A name that leads one folder up, out of "grafiken".
            t->Aendern(
                [&] { t->SetzeWert(QStringLiteral("Grafik"), QStringLiteral("../geheim.bmp")); });
        }
        DateiSchreiben(u.pfad(QStringLiteral("quelle/grafiken/bild.bmp")), "neu");
        DateiSchreiben(u.pfad(QStringLiteral("quelle/grafiken/da.bmp")), "aus der Quelle");
        DateiSchreiben(u.pfad(QStringLiteral("quelle/geheim.bmp")), "geheim");
        const QString zielpfad = u.pfad(QStringLiteral("ziel/ziel.mdb"));
        FixtureKarteiAnlegen(zielpfad, {{"Eigen", 1}});
        QDir(u.pfad(QStringLiteral("ziel"))).mkpath(QStringLiteral("grafiken"));
        // This file existing in the target must survive the export with its content "alt".
        DateiSchreiben(u.pfad(QStringLiteral("ziel/grafiken/da.bmp")), "alt");
        u.Oeffnen();

        KarteiExportieren(u.p, u.k, zielpfad);

        QCOMPARE(u.t.dialoge.texte(), QStringList{});
        QCOMPARE(GespeicherterBaum(zielpfad),
                 (QStringList{"Eigen/1", "Voll/1", "Vorhanden/2", "Ausserhalb/1"}));
        auto quelle = Datenbank::Oeffnen(u.quelle());
        auto ziel = Datenbank::Oeffnen(zielpfad);
        auto q = quelle->TabelleOeffnen(QStringLiteral("Merkwerk"));
        auto z = ziel->TabelleOeffnen(QStringLiteral("Merkwerk"));
        q->IndexSetzen(QStringLiteral("Laufnummer"));
        z->IndexSetzen(QStringLiteral("Laufnummer"));
        // Source key n becomes target key n + 1, because "Eigen" holds key 1.
        for (int n = 1; n <= 3; ++n) {
            q->Seek(n);
            z->Seek(n + 1);
            QVERIFY(!z->NoMatch());
            for (const FeldDefinition& f : KartenDefinition().felder) {
                // The auto-value field, the key, is the one field that differs.
                if (f.autoWert) continue;
                QCOMPARE(z->Wert(f.name), q->Wert(f.name));
                QCOMPARE(z->Bytes(f.name), q->Bytes(f.name));
            }
        }
        QCOMPARE(DateiInhalt(u.pfad(QStringLiteral("ziel/grafiken/bild.bmp"))), "neu");
        QCOMPARE(DateiInhalt(u.pfad(QStringLiteral("ziel/grafiken/da.bmp"))), "alt");
        // Only these two files exist: da.bmp was not copied a second time under another name, and
        // geheim.bmp was not copied at all.
        QCOMPARE(QDir(u.pfad(QStringLiteral("ziel/grafiken"))).entryList(QDir::Files),
                 (QStringList{"bild.bmp", "da.bmp"}));
        QVERIFY(!QFileInfo::exists(u.pfad(QStringLiteral("ziel/geheim.bmp"))));
    }

    // Refusals and failures: the target stays byte for byte as it was, and
    // no picture goes over.
    void abgelehnt_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<bool>("beendet"); // the run went to its end
        QTest::newRow("offene kartei") << "offen" << QStringList{kOffen} << false;
        QTest::newRow("offene kartei ueber link") << "link" << QStringList{kOffen} << false;
        QTest::newRow("offene kartei ueber harten link") << "hart" << QStringList{kOffen} << false;
        QTest::newRow("ziel fehlt") << "fehlt" << QStringList{} << true;
        QTest::newRow("ohne baum") << "ohne baum" << QStringList{kFehler} << true;
        QTest::newRow("keine datenbank") << "text" << QStringList{kFehler} << true;
        QTest::newRow("gesperrt")
            << "gesperrt"
            << QStringList{QStringLiteral(
                   "Error in Module: 2_63\r\nError-Code: Die Datei '%1' ist von einem anderen "
                   "Benutzer gesperrt. (3050)")}
            << true;
        // The second card's term is too long for the target: the first
        // card, already written, goes again.
        QTest::newRow("fehler mittendrin") << "klein" << QStringList{kFehler} << true;
    }

    void abgelehnt() {
        QFETCH(QString, art);
        QFETCH(QStringList, texte);
        QFETCH(bool, beendet);
        Umgebung u;
        FixtureKarteiAnlegen(u.quelle(), kQuelle);
        // Every card names a picture, so any copy at all would create "ziel/grafiken". The last
        // checks rely on that folder's absence.
        SqlAusfuehren(u.quelle(), "UPDATE Merkwerk SET Grafik = 'bild.bmp'");
        DateiSchreiben(u.pfad(QStringLiteral("quelle/grafiken/bild.bmp")), "bild");

        QString ziel = u.pfad(QStringLiteral("ziel/ziel.mdb"));
        std::unique_ptr<Datenbank> sperre;
        // The target is the open source file itself.
        if (art == u"offen") {
            ziel = u.quelle();
        } else if (art == u"link") {
            QVERIFY(QFile::link(u.quelle(), ziel));
        } else if (art == u"hart") {
            // A hard link made with POSIX link: the same file under another name.
            QCOMPARE(::link(QFile::encodeName(u.quelle()).constData(),
                            QFile::encodeName(ziel).constData()),
                     0);
        } else if (art == u"ohne baum") {
            // A database with a card table but no tree table.
            auto db = Datenbank::Erstellen(ziel, KarteiGebietsschema);
            db->TabelleAnfuegen(KartenDefinition());
        } else if (art == u"text") {
            // A file that is not a database at all.
            DateiSchreiben(ziel, "Nur ein Text, keine Kartei.\r\n");
        } else if (art == u"gesperrt") {
            FixtureKarteiAnlegen(ziel, {{"Eigen", 1}});
            // Holds the target open in exclusive mode so the export finds it locked. The Ignore
            // answer is queued for the error dialog, and %1 is filled with the target's path.
            sperre = Datenbank::Oeffnen(ziel, Datenbank::Modus::Exklusiv);
            u.t.dialoge.Antwort(Knopf::Ignorieren);
            texte[0] = texte[0].arg(ziel);
        } else if (art == u"klein") {
            KleinesZielAnlegen(ziel);
        }
        // A byte snapshot of the target, compared after the run. For "fehlt" it is empty because
        // the file does not exist.
        const QByteArray vorher = DateiInhalt(ziel);
        u.Oeffnen();
        u.k.liste.bereich = Bereich::AktuellerAst;
        BereichAnwenden(u.k);
        u.t.dialoge.leeren();

        KarteiExportieren(u.p, u.k, ziel);

        QCOMPARE(u.t.dialoge.texte(), texte);
        QVERIFY(u.t.dialoge.alleAntwortenVerbraucht());
        // The lock is released before the target's bytes are read again.
        sperre.reset();
        QCOMPARE(DateiInhalt(ziel), vorher);
        QCOMPARE(QFileInfo::exists(ziel), art != u"fehlt");
        QVERIFY(!QFileInfo::exists(u.pfad(QStringLiteral("ziel/grafiken"))));
        QVERIFY(!u.p.befehl.beschaeftigt);
        // Refusals leave the range as it was set. Runs that reach their end, failures included,
        // reset it to all cards.
        QCOMPARE(u.k.liste.bereich, beendet ? Bereich::AlleKarten : Bereich::AktuellerAst);
        if (art == u"klein") QCOMPARE(GespeicherterBaum(ziel), QStringList{"Eigen/1"});
    }
};

// Runs the tests without a GUI application, since no window is used.
QTEST_GUILESS_MAIN(TstKarteiExport)
#include "tst_karteiexport.moc"
