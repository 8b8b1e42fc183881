/*
 * Qt Test suite for the card-file functions: splitting and normalising paths, file and free-space
 * checks, creating the database schema, opening and validating a file, switching files, writing
 * and reading the default-file setting, and clearing leftovers at start. Each test builds a
 * TestDienste, whose dialog stub records every message text and replays the answers queued with
 * Antwort, so the tests compare exactly which texts were shown. Files live in a QTemporaryDir that
 * is removed when the test ends. main also serves as a child process: with --kind-festlegen it
 * runs the KindFestlegen loop, which abbruchBeimFestlegen starts and kills at random moments.
 */
#include "gemeinsam/dateien.h"
#include "merkwerk/kartei.h"
#include "testsupport/testdienste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The text every rejected opening ends with; oeffnenUngueltigerDateien, oeffnenPrueftFelder and
// wechselnUndZurueck compare against it.
const QString kKeineKartei =
    QStringLiteral("Gewählte Datei ist keine Merkwerk-Datenbank oder Datenbank defekt!");
// The text expected when KarteiErstellen, or KarteiWechseln with creation, meets a name that is
// already taken.
const QString kBesteht = QStringLiteral("Datenbank kann nicht erstellt werden, da unter diesem "
                                        "Namen bereits eine Datenbank/Datei besteht!");

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// If the open fails, QVERIFY records the failure and returns from this helper only; the calling
// test keeps running.
void Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database with the card table only.
void OhneBaum(const QString& pfad) {
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    // The card table gets only an auto-numbered Laufnummer field and no Baum table is added, so
    // the result is a real database that opening must still refuse.
    TabellenDefinition t{QStringLiteral("Merkwerk"), {}};
    FeldDefinition f;
    f.name = QStringLiteral("Laufnummer");
    f.typ = FeldTyp::Integer32;
    f.autoWert = true;
    t.felder.push_back(f);
    db->TabelleAnfuegen(t);
    // The Laufnummer index is built with the same arguments used for the card table at 333.
    db->IndexAnfuegen(t.name, {f.name, f.name, true, true});
    // The handle is closed here so that the code under test can open the file afterwards.
    db->Schliessen();
}
// Makes the card file of the settings line the default again and again,
// until killed; says when it starts.
int KindFestlegen(const QString& programmordner, const QString& kartenordner) {
    // Inside the child, this stub answers the question, so no real dialog can block the loop.
    TestDienste t;
    KarteiZustand k;
    k.programmordner = programmordner;
    k.ordner = kartenordner;
    k.name = StandardKartei;
    // The parent's waitForReadyRead waits for this line. The kill therefore comes only once the
    // loop is about to run, and the flush makes sure the line is not held in the buffer.
    std::printf("bereit\n");
    std::fflush(stdout);
    for (;;) {
        // An answer is queued before every call because each call asks once; alsStandardFestlegen
        // shows three questions for three calls.
        t.dialoge.Antwort(Knopf::Ja);
        AlsStandardFestlegen(k);
        // Any text besides the one question means a failure was shown. The child then exits
        // normally, which the parent rejects, because it expects CrashExit.
        if (t.dialoge.texte().size() > 1) return 1;
        // The texts are cleared so that each round is judged on its own texts alone.
        t.dialoge.leeren();
    }
}

// Hidden entries are listed too, so a leftover temporary file is counted even when its name starts
// with a dot.
QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class TestKartei : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The rows show that surrounding blanks are trimmed, that the folder keeps its trailing slash,
    // that the name keeps its case, and that a path ending in a slash gives an empty name.
    void pfadZerlegen_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("name");
        QTest::newRow("nur Name") << "latein.mdb"
                                  << ""
                                  << "latein.mdb";
        QTest::newRow("Ordner und Name") << "/home/a/Latein.MDB"
                                         << "/home/a/"
                                         << "Latein.MDB";
        QTest::newRow("Blanks") << "  /daten/x.mdb  "
                                << "/daten/"
                                << "x.mdb";
        QTest::newRow("nur Ordner") << "/daten/"
                                    << "/daten/"
                                    << "";
    }
    void pfadZerlegen() {
        QFETCH(QString, pfad);
        QFETCH(QString, ordner);
        QFETCH(QString, name);
        // PfadZerlegen returns the folder and the name as a pair, in that order.
        const auto [o, n] = PfadZerlegen(pfad);
        QCOMPARE(o, ordner);
        QCOMPARE(n, name);
    }

    // An empty input and a one-character input both give an empty result, the root stays "/", and
    // otherwise the input is trimmed and given a trailing slash exactly once.
    void ordnerNormalisieren_data() {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("ein Zeichen") << "a"
                                     << "";
        QTest::newRow("Wurzel") << "/"
                                << "/";
        QTest::newRow("Schrägstrich fehlt") << " /Home/Karten "
                                            << "/Home/Karten/";
        QTest::newRow("Schrägstrich da") << "/tmp/"
                                         << "/tmp/";
    }
    void ordnerNormalisieren() {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        QCOMPARE(OrdnerNormalisieren(ein), aus);
    }

    void testDateiUndPlatz() {
        TestDienste t;
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("x.txt"));
        Schreiben(datei, "x");
        // By default only a regular file passes. A folder passes only with DateiOrdner, and a
        // missing path or an empty string always fails.
        QVERIFY(TestDatei(datei));
        QVERIFY(!TestDatei(dir.path()));
        QVERIFY(TestDatei(dir.path(), DateiOrdner));
        QVERIFY(!TestDatei(dir.filePath(QStringLiteral("fehlt"))));
        QVERIFY(!TestDatei(QString()));

        // With 1000 bytes the check passes and shows no message.
        QVERIFY(PlatzPruefen(dir.path(), 1000, true));
        // 1 << 62 bytes is about 4.6e18, beyond any disk. The target lies in folders that do not
        // exist, yet the only text shown is the space message.
        QVERIFY(
            !PlatzPruefen(dir.filePath(QStringLiteral("neu/tief/x.mdb")), qint64(1) << 62, true));
        QCOMPARE(t.dialoge.texte(),
                 QStringList(QStringLiteral("Nicht genügend Speicher vorhanden!")));
    }

    void erstellenLegtSchemaAn() {
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("Neu.mdb"));
        QVERIFY(KarteiErstellen(pfad));
        QVERIFY(t.dialoge.texte().isEmpty());
        // After a successful creation, no file with the .neu suffix is left beside the card file.
        QVERIFY(!QFile::exists(pfad + QStringLiteral(".neu")));

        auto db = Datenbank::Oeffnen(pfad);
        QCOMPARE(db->Gebietsschema(), KarteiGebietsschema);
        QStringList tabellen = db->Tabellen();
        tabellen.sort();
        // The list is sorted first because the order in which Tabellen returns the tables is not
        // tested.
        QCOMPARE(tabellen, QStringList({QStringLiteral("Baum"), QStringLiteral("Merkwerk")}));

        struct Soll {
            const char* name;
            FeldTyp typ;
            int groesse;
        };
        // The expected fields are listed in stored order. Memo fields have size 0; fixed types
        // have their byte width (Datum 8, Integer16 2, Single 4, JaNein 1); text fields have their
        // character limit.
        const Soll karten[] = {
            {"Begriff", FeldTyp::Text, 125},         {"Definition", FeldTyp::Memo, 0},
            {"Quelle", FeldTyp::Text, 50},           {"Siehe", FeldTyp::Text, 50},
            {"Grafik", FeldTyp::Text, 50},           {"DatumErfasst", FeldTyp::Datum, 8},
            {"Teststufe", FeldTyp::Integer16, 2},    {"TestAnzahl", FeldTyp::Integer16, 2},
            {"TestRichtige", FeldTyp::Integer16, 2}, {"TestFalsche", FeldTyp::Integer16, 2},
            {"TestQuote", FeldTyp::Single, 4},       {"TestAktiv", FeldTyp::JaNein, 1},
            {"TestDatum", FeldTyp::Datum, 8},        {"Markiert", FeldTyp::JaNein, 1},
            {"Laufnummer", FeldTyp::Integer32, 4},   {"BegriffRTF", FeldTyp::Memo, 0},
            {"DefinitionRTF", FeldTyp::Memo, 0},
        };
        const TabellenDefinition def = db->Definition(QStringLiteral("Merkwerk"));
        // The count must match exactly, so an extra field or a missing one fails here before the
        // loop.
        QCOMPARE(def.felder.size(), std::size(karten));
        for (size_t i = 0; i < std::size(karten); ++i) {
            const FeldDefinition& f = def.felder[i];
            QCOMPARE(f.name, QString::fromLatin1(karten[i].name));
            QCOMPARE(f.typ, karten[i].typ);
            QCOMPARE(f.groesse, karten[i].groesse);
            // Each field's position must equal its index in the list, so reordered fields fail
            // even when their names and types match.
            QCOMPARE(f.position, int(i));
            QCOMPARE(f.autoWert, f.name == QStringLiteral("Laufnummer"));
        }

        QStringList indizes;
        // Every index is named after the field it covers, and only Laufnummer is unique and
        // primary.
        for (const IndexDefinition& i : db->Indizes(QStringLiteral("Merkwerk"))) {
            QCOMPARE(i.feld, i.name);
            QCOMPARE(i.eindeutig, i.name == QStringLiteral("Laufnummer"));
            QCOMPARE(i.primaer, i.name == QStringLiteral("Laufnummer"));
            indizes << i.name;
        }
        // There are 13 indexes, listed with Laufnummer first. Definition, Siehe, BegriffRTF and
        // DefinitionRTF have none.
        QCOMPARE(indizes,
                 QString("Laufnummer Begriff Quelle DatumErfasst Markiert Grafik Teststufe "
                         "TestAnzahl TestRichtige TestFalsche TestQuote TestAktiv TestDatum")
                     .split(QLatin1Char(' ')));

        // The tree table has three fields: Name as text of size 50 with a non-unique index, a memo
        // field in the middle (named Inhalt, see oeffnenPrueftFelder), and an auto-numbered
        // Laufnummer that is the primary index.
        const TabellenDefinition baum = db->Definition(QStringLiteral("Baum"));
        QCOMPARE(baum.felder.size(), size_t(3));
        QCOMPARE(baum.felder[0].name, QStringLiteral("Name"));
        QCOMPARE(baum.felder[0].groesse, 50);
        QCOMPARE(baum.felder[1].typ, FeldTyp::Memo);
        QCOMPARE(baum.felder[2].name, QStringLiteral("Laufnummer"));
        QVERIFY(baum.felder[2].autoWert);
        const auto baumIndizes = db->Indizes(QStringLiteral("Baum"));
        QCOMPARE(baumIndizes.size(), size_t(2));
        QCOMPARE(baumIndizes[0].name, QStringLiteral("Name"));
        QVERIFY(!baumIndizes[0].eindeutig);
        QCOMPARE(baumIndizes[1].name, QStringLiteral("Laufnummer"));
        QVERIFY(baumIndizes[1].primaer);

        // A new card has null in every field it does not set.
        auto karte = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // The Laufnummer index is chosen so that MoveLast reaches the card just added.
        karte->IndexSetzen(QStringLiteral("Laufnummer"));
        karte->AddNew();
        karte->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("x"));
        karte->Update();
        karte->MoveLast();
        // In a fresh file, auto numbering starts at 1.
        QCOMPARE(karte->Wert(QStringLiteral("Laufnummer")).toInt(), 1);
        QVERIFY(karte->Wert(QStringLiteral("Quelle")).isNull());
        // TestAktiv reads as null, not as false, so the schema gives the yes/no field no default
        // value.
        QVERIFY(karte->Wert(QStringLiteral("TestAktiv")).isNull());
    }

    // A name that is taken, by a card file or by any other file, changes nothing.
    void erstellenUeberBestehendeDatei() {
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("text.mdb"));
        // This file is not a database. Creation must refuse it just as it would refuse an existing
        // card file.
        Schreiben(pfad, "kein Inhalt einer Kartei");
        QVERIFY(!KarteiErstellen(pfad));
        QCOMPARE(t.dialoge.texte(), QStringList(kBesteht));
        // The content is unchanged byte for byte, so the refused creation did not truncate or
        // overwrite the file.
        QCOMPARE(Inhalt(pfad), QByteArray("kein Inhalt einer Kartei"));
    }

    void erstellenInFehlendemOrdner() {
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("fehlt/neu.mdb"));
        // The missing folder is not created. Creation fails with the general error instead of
        // kBesteht, and no file is left.
        QVERIFY(!KarteiErstellen(pfad));
        QCOMPARE(t.dialoge.texte(),
                 QStringList(QStringLiteral("Fehler beim Erstellen der Datenbank!")));
        QVERIFY(!QFile::exists(pfad));
    }

    void oeffnenUngueltigerDateien_data() {
        QTest::addColumn<QByteArray>("inhalt");
        // ohneBaum writes a real database without the tree table in place of raw bytes. handler
        // tells whether the engine's failure reaches the error handler before the final message.
        QTest::addColumn<bool>("ohneBaum");
        QTest::addColumn<bool>("handler");
        QTest::newRow("keine Datenbank")
            << QByteArray("Hallo, ich bin keine Datenbank.\n") << false << true;
        QTest::newRow("leere Datei") << QByteArray() << false << true;
        // The engine opens this file without error, so the content check alone rejects it and only
        // kKeineKartei appears.
        QTest::newRow("ohne Baum") << QByteArray() << true << false;
    }
    void oeffnenUngueltigerDateien() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, ohneBaum);
        QFETCH(bool, handler);
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("x.mdb"));
        if (ohneBaum)
            OhneBaum(pfad);
        else
            Schreiben(pfad, inhalt);
        const QByteArray vorher = Inhalt(pfad);

        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        // Both flags are set beforehand to show that a failed opening clears them.
        k.karteKopiert = k.karteGeaendert = true;
        // Ignorieren is queued for each prompt of the error handler, so the run can go on to the
        // final message.
        for (int i = 0; i < 3; ++i)
            t.dialoge.Antwort(Knopf::Ignorieren);
        QVERIFY(!KarteiOeffnen(k, pfad));
        QVERIFY(!k.offen());
        QVERIFY(!k.karteKopiert && !k.karteGeaendert);
        QCOMPARE(t.dialoge.texte().last(), kKeineKartei);
        // An engine failure goes through the handler under its location first.
        QCOMPARE(t.dialoge.texte().size(), handler ? 2 : 1);
        // The handler's text begins with its module heading followed by CR LF.
        if (handler) QVERIFY(t.dialoge.texte().first().startsWith("Error in Module: 2_42\r\n"));
        // The file is byte for byte as before, so a refused opening does not rewrite or repair it.
        QCOMPARE(Inhalt(pfad), vorher);
    }

    // Tables whose fields the program cannot work with fail the opening
    // with one message; text and memo count alike, further fields do no harm.
    void oeffnenPrueftFelder_data() {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("typ"); // -1: the field is missing
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("ohne Definition") << "Merkwerk"
                                         << "Definition" << -1 << false;
        QTest::newRow("ohne DefinitionRTF") << "Merkwerk"
                                            << "DefinitionRTF" << -1 << false;
        QTest::newRow("Begriff als Zahl") << "Merkwerk"
                                          << "Begriff" << int(FeldTyp::Integer32) << false;
        QTest::newRow("TestDatum als Text") << "Merkwerk"
                                            << "TestDatum" << int(FeldTyp::Text) << false;
        QTest::newRow("Teststufe als Zahl mit Komma")
            << "Merkwerk"
            << "Teststufe" << int(FeldTyp::Single) << false;
        QTest::newRow("Baum ohne Inhalt") << "Baum"
                                          << "Inhalt" << -1 << false;
        QTest::newRow("Inhalt als Zahl") << "Baum"
                                         << "Inhalt" << int(FeldTyp::Integer32) << false;
        QTest::newRow("Begriff als Memo") << "Merkwerk"
                                          << "Begriff" << int(FeldTyp::Memo) << true;
        QTest::newRow("Markiert als Zahl") << "Merkwerk"
                                           << "Markiert" << int(FeldTyp::Integer16) << true;
        QTest::newRow("Baum ohne eigenen Schluessel") << "Baum"
                                                      << "Laufnummer" << -1 << true;
    }
    void oeffnenPrueftFelder() {
        QFETCH(QString, tabelle);
        QFETCH(QString, feld);
        QFETCH(int, typ);
        QFETCH(bool, gueltig);
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("x.mdb"));
        {
            auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
            // Each definition is copied by the loop variable. Only the table named by the row is
            // changed: its field is dropped for -1, or given the row's type.
            for (TabellenDefinition def : {KartenDefinition(), BaumDefinition()}) {
                if (def.name == tabelle) {
                    auto f = std::find_if(def.felder.begin(), def.felder.end(),
                                          [&](const FeldDefinition& d) { return d.name == feld; });
                    QVERIFY(f != def.felder.end());
                    if (typ < 0)
                        def.felder.erase(f);
                    else
                        f->typ = FeldTyp(typ);
                }
                // An extra memo field is added to both tables; the valid rows show that such a
                // field does no harm.
                def.felder.push_back({QStringLiteral("Eigenes"), FeldTyp::Memo});
                db->TabelleAnfuegen(def);
            }
            // Only the card table gets its Laufnummer index here. The block ends the lifetime of
            // db before KarteiOeffnen reads the file.
            db->IndexAnfuegen(
                QStringLiteral("Merkwerk"),
                {QStringLiteral("Laufnummer"), QStringLiteral("Laufnummer"), true, true});
        }
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        QCOMPARE(KarteiOeffnen(k, pfad), gueltig);
        QCOMPARE(k.offen(), gueltig);
        // A valid file gives no text. An invalid one gives exactly one kKeineKartei, with no
        // handler message before it.
        QCOMPARE(t.dialoge.texte(), gueltig ? QStringList() : QStringList{kKeineKartei});
    }

    // A missing file offers the default card file; Yes creates it.
    void fehlendeDateiUndStandard() {
        TestDienste t;
        QTemporaryDir dir;
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        // With Nein the opening fails. With Ja it switches to the default card file, creates it in
        // the program folder and succeeds; the same question is asked both times.
        t.dialoge.Antwort(Knopf::Nein);
        QVERIFY(!KarteiOeffnen(k, dir.filePath(QStringLiteral("weg.mdb"))));
        t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(KarteiOeffnen(k, dir.filePath(QStringLiteral("weg.mdb"))));
        QCOMPARE(t.dialoge.texte(),
                 QStringList(
                     2, QStringLiteral("Datenbank nicht vorhanden! Standarddatenbank verwenden?")));
        QCOMPARE(k.name, StandardKartei);
        // The default card file lives in the program folder, so k.ordner takes that folder.
        QCOMPARE(k.ordner, k.programmordner);
        QVERIFY(QFile::exists(dir.filePath(StandardKartei)));
    }

    void wechselnUndZurueck() {
        TestDienste t;
        QTemporaryDir dir;
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        QStringList ablauf;
        // The three callbacks append to one list, so the test can check the order in which saving,
        // loading and status messages happen.
        k.vorDemSchliessen = [&] { ablauf << "sichern " + k.name; };
        k.nachDemWechsel = [&] { ablauf << "laden " + k.name; };
        k.meldungSetzen = [&](const QString& m) { ablauf << "meldung " + m; };
        QVERIFY(KarteiErstellen(dir.filePath(StandardKartei)));
        QVERIFY(KarteiOeffnen(k, dir.filePath(StandardKartei)));

        // A new card file under a taken name: the message, then the old one again.
        QVERIFY(!KarteiWechseln(k, dir.filePath(StandardKartei), true));
        QCOMPARE(t.dialoge.texte(), QStringList(kBesteht));
        QVERIFY(k.offen());
        QCOMPARE(k.name, StandardKartei);
        // The order: the status message is set, the old file is saved before it closes, it is
        // loaded again after reopening, and the status is cleared with an empty text.
        QCOMPARE(ablauf, QStringList({"meldung Datenbank wird erstellt... Bitte warten...",
                                      "sichern merkwerk.mdb", "laden merkwerk.mdb", "meldung "}));

        // A database without the tree table: refused, the old one is open again.
        t.dialoge.leeren();
        const QString ohne = dir.filePath(QStringLiteral("Ohne.mdb"));
        OhneBaum(ohne);
        // false opens an existing file. The file is rejected after its contents are checked, and
        // the standard card file is open again.
        QVERIFY(!KarteiWechseln(k, ohne, false));
        QCOMPARE(t.dialoge.texte(), QStringList(kKeineKartei));
        QCOMPARE(k.name, StandardKartei);

        // A new one, in capitals: the name keeps its case.
        QVERIFY(KarteiWechseln(k, dir.filePath(QStringLiteral("Latein.MDB")), true));
        QCOMPARE(k.name, QStringLiteral("Latein.MDB"));
        // A file in the program folder is shown by its name alone.
        QCOMPARE(KarteiBezeichnung(k), QStringLiteral("Latein.MDB"));
    }

    void gesperrteDateiNurMitHandler() {
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(StandardKartei);
        QVERIFY(KarteiErstellen(pfad));
        // This second handle holds the file exclusively until the test ends, so KarteiOeffnen
        // cannot get access.
        auto sperre = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        t.dialoge.Antwort(Knopf::Ignorieren);
        QVERIFY(!KarteiOeffnen(k, pfad));
        // Only the handler's text appears, ending with the number 3050 in parentheses; no
        // kKeineKartei follows it.
        QCOMPARE(t.dialoge.texte().size(), 1);
        QVERIFY(t.dialoge.texte()[0].endsWith(QStringLiteral(" (3050)")));
    }

    void alsStandardFestlegen() {
        TestDienste t;
        QTemporaryDir dir;
        QTemporaryDir anderer;
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        k.ordner = k.programmordner;
        k.name = QStringLiteral("Übung.mdb");
        const QString einstellung = dir.filePath(Einstellungsdatei);

        t.dialoge.Antwort(Knopf::Nein);
        AlsStandardFestlegen(k);
        // Nein writes nothing, not even an empty settings file.
        QVERIFY(!QFile::exists(einstellung));

        t.dialoge.Antwort(Knopf::Ja);
        AlsStandardFestlegen(k);
        // The setting is the name alone followed by CR LF. The non-ASCII first letter is stored as
        // a single byte, not as UTF-8.
        QCOMPARE(Inhalt(einstellung), QByteArray("\xDC"
                                                 "bung.mdb\r\n"));
        QCOMPARE(EinstellungLesen(k.programmordner), k.name);

        k.ordner = OrdnerNormalisieren(anderer.path());
        t.dialoge.Antwort(Knopf::Ja);
        AlsStandardFestlegen(k);
        // When the card file lies outside the program folder, the full path is stored in place of
        // the name alone.
        QCOMPARE(EinstellungLesen(k.programmordner), k.ordner + k.name);
        // Each of the three calls asks once, including the one that was declined.
        QCOMPARE(t.dialoge.texte(),
                 QStringList(3, QStringLiteral("Soll diese Kartei beim Programmstart jeweils "
                                               "automatisch geladen werden?")));
    }

    // Only a regular file is read as the settings file: a pipe or a folder
    // of that name gives no setting, and at once.
    void einstellungKeineDatei_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("Pipe") << true;
        QTest::newRow("Ordner") << false;
    }
    void einstellungKeineDatei() {
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        const QString ordner = OrdnerNormalisieren(dir.path());
        const QByteArray pfad = QFile::encodeName(ordner + Einstellungsdatei);
        // A FIFO or a folder is created under the settings file's name, so the read meets
        // something that is not a regular file.
        QCOMPARE(pipe ? ::mkfifo(pfad.constData(), 0600) : ::mkdir(pfad.constData(), 0700), 0);
        // The read runs on its own thread, so an open that blocks on the FIFO cannot hang the test
        // runner; it gets 10 seconds.
        auto lesen = std::async(std::launch::async, [&] { return EinstellungLesen(ordner); });
        const bool fertig = lesen.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!fertig) {
            // Lets a reader go that waits for someone to write.
            const int fd = ::open(pfad.constData(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        }
        QVERIFY(fertig);
        // An empty string means that no setting was found.
        QCOMPARE(lesen.get(), QString());
    }

    // The start clears leftovers of killed runs from the program folder, but
    // never the card file it is about to open, even when its name looks
    // like one of those leftovers.
    void startLaesstKarteiMitMusterNamen() {
        TestDienste t;
        QTemporaryDir dir;
        const QString ordner = OrdnerNormalisieren(dir.path());
        // The card file's name carries the same ".mwtmp-" suffix as a leftover, so the start has
        // to tell them apart by path.
        const QString kartei = ordner + QStringLiteral("alt.mdb.mwtmp-Ab3xY9");
        // A leftover next to the settings file, with half-written content.
        const QString rest = ordner + QStringLiteral("merkwerk.dat.mwtmp-Qw8rT2");
        QVERIFY(KarteiErstellen(kartei));
        Schreiben(rest, "halb");
        // The setting holds the card file's full path, so the start opens exactly this file.
        Schreiben(ordner + Einstellungsdatei, QFile::encodeName(kartei) + "\r\n");

        KarteiZustand k;
        k.programmordner = ordner;
        QVERIFY(KarteiBeimStartOeffnen(k));
        QVERIFY(k.offen());
        QCOMPARE(k.name, QStringLiteral("alt.mdb.mwtmp-Ab3xY9"));
        KarteiSchliessen(k);
        QVERIFY(QFile::exists(kartei));
        QVERIFY(!QFile::exists(rest));
        QCOMPARE(t.dialoge.texte(), QStringList());
    }

    // Killed while it writes the settings file, the program leaves at most
    // a temporary file beside it, which the next start removes; the
    // settings file is whole every time.
    void abbruchBeimFestlegen() {
        TestDienste t;
        QTemporaryDir dir;
        const QString ordner = OrdnerNormalisieren(dir.path());
        // The card file lies in a subfolder, so the setting holds a full path and not a name
        // alone.
        const QString karten = ordner + QStringLiteral("karten/");
        QVERIFY(QDir().mkdir(karten));
        QVERIFY(KarteiErstellen(karten + StandardKartei));
        // A fixed seed makes the sequence of kill delays the same on every run.
        QRandomGenerator zufall(4321);
        int hinterlassen = 0;
        for (int runde = 0; runde < 20; ++runde) {
            QProcess kind;
            // The test binary itself is started as the child; main sends it to KindFestlegen.
            kind.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--kind-festlegen"), ordner, karten});
            QVERIFY(kind.waitForReadyRead(10000));
            // The bounds give a wait of 5 to 59 ms, so the kill hits the write loop at varying
            // points.
            QThread::msleep(zufall.bounded(5, 60));
            kind.kill();
            QVERIFY(kind.waitForFinished(5000));
            // Still writing when killed: no failure ended it before.
            QCOMPARE(kind.exitStatus(), QProcess::CrashExit);
            // Apart from "karten" and the settings file, any entry is a leftover temporary file.
            // It is counted, not treated as a failure.
            if (Eintraege(ordner).size() > 2) ++hinterlassen;
            // Wherever the kill hit, the settings file always holds the whole path.
            QCOMPARE(EinstellungLesen(ordner), karten + StandardKartei);

            KarteiZustand k;
            k.programmordner = ordner;
            QVERIFY(KarteiBeimStartOeffnen(k));
            KarteiSchliessen(k);
            // After the next start, only the subfolder and the settings file remain, so every
            // leftover was removed.
            QCOMPARE(Eintraege(ordner), (QStringList{"karten", Einstellungsdatei}));
        }
        // Prints how many of the 20 kills left a temporary file; the count varies and is not
        // asserted.
        qInfo("20 Abbrueche beim Festlegen: %d hinterliessen eine Zwischendatei", hinterlassen);
        QCOMPARE(t.dialoge.texte(), QStringList());
    }
};

int main(int argc, char** argv) {
    // The application object is created before either branch, because both the child loop and the
    // tests depend on it.
    QCoreApplication app(argc, argv);
    // Only when the flag is first and both folders follow does the process act as the child;
    // otherwise it runs the tests.
    if (argc >= 4 && std::strcmp(argv[1], "--kind-festlegen") == 0)
        return KindFestlegen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestKartei test;
    // Records this source file's location, so Qt Test can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kartei.moc"
