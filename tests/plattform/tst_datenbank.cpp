// Card file engine: definitions, values and their checks, table cursors.

#include "tst_datenbank_hilfe.h"

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace hilfe;

// Tests of the card file engine. Every file is made in one temporary folder that lasts as long as
// the test object. Tests that run once use fixed names through Pfad, while data-driven tests take
// a fresh name from NeuerPfad for each row.
class TstDatenbank : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // Counts the names NeuerPfad has handed out. It is never reset, so every call in every test
    // and row gets a name no earlier call used.
    int m_dateien = 0;
    // Fixed file names, for tests that run exactly once; a second run with the same name would
    // open the file left by the first.
    QString Pfad(const char* name) const { return m_ordner.filePath(name); }
    // Pre-increment, so the first call yields f1.mdb, the next f2.mdb, and so on; each data row of
    // schreibpruefung and bytesGenau writes its own file.
    QString NeuerPfad() { return m_ordner.filePath(QStringLiteral("f%1.mdb").arg(++m_dateien)); }

  private slots:
    // QtTest calls this after every test function and every data row, so the locale a
    // schreibpruefung row set for number and date parsing does not carry over into later rows or
    // tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Creates a card file, closes it and opens it again, so every definition checked here must
    // come from the file and not from the object that wrote it.
    void definitionenUeberlebenWiederoeffnen() {
        const QString pfad = Pfad("def.mdb");
        KarteiErstellen(pfad)->Schliessen();
        auto db = Datenbank::Oeffnen(pfad);

        QCOMPARE(db->Tabellen(), (QStringList{"Merkwerk", "Baum"}));
        QCOMPARE(db->Gebietsschema(), QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));

        const TabellenDefinition soll = KartenTabelle();
        // Asked for in lower case, the table still reports its stored name "Merkwerk": table names
        // match without regard to case.
        const TabellenDefinition ist = db->Definition(QStringLiteral("merkwerk"));
        QCOMPARE(ist.name, QStringLiteral("Merkwerk"));
        QCOMPARE(ist.felder.size(), soll.felder.size());
        // Expected stored size for each fixed-width type; a Memo reports 0, and a Text field keeps
        // the size KartenTabelle declared for it.
        const std::map<FeldTyp, int> groesse{{FeldTyp::JaNein, 1},    {FeldTyp::Integer16, 2},
                                             {FeldTyp::Integer32, 4}, {FeldTyp::Single, 4},
                                             {FeldTyp::Datum, 8},     {FeldTyp::Memo, 0}};
        for (size_t i = 0; i < soll.felder.size(); ++i) {
            const FeldDefinition& s = soll.felder[i];
            const FeldDefinition& f = ist.felder[i];
            QCOMPARE(f.name, s.name);
            QCOMPARE(f.typ, s.typ);
            // For example, an Integer16 field must report 2 and a Single 4, while a Text field is
            // compared against its own declared size.
            QCOMPARE(f.groesse, s.typ == FeldTyp::Text ? s.groesse : groesse.at(s.typ));
            QCOMPARE(f.position, int(i));
            // Only Laufnummer is an auto value, and every field allows empty values.
            QCOMPARE(f.autoWert, s.name == u"Laufnummer");
            QVERIFY(f.leerErlaubt);
        }

        // Indexes come back in the order of KartenIndizes. Each is named after the field it
        // covers, and only the first is both primary and unique.
        const auto indizes = db->Indizes(QStringLiteral("Merkwerk"));
        QCOMPARE(int(indizes.size()), KartenIndizes().size());
        for (size_t i = 0; i < indizes.size(); ++i) {
            QCOMPARE(indizes[i].name, KartenIndizes()[int(i)]);
            QCOMPARE(indizes[i].feld, KartenIndizes()[int(i)]);
            QCOMPARE(indizes[i].primaer, i == 0);
            QCOMPARE(indizes[i].eindeutig, i == 0);
        }
        // Index names are per table: both tables have "Laufnummer".
        const auto baum = db->Indizes(QStringLiteral("Baum"));
        // Baum has two indexes, and its second uses the name "Laufnummer", the same as an index of
        // Merkwerk.
        QCOMPARE(baum.size(), size_t(2));
        QCOMPARE(baum[1].name, QStringLiteral("Laufnummer"));
        QVERIFY(baum[1].primaer);

        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // Seventeen fields at positions 0 to 16. Field lookup ignores case ("testquote" finds
        // position 10), and a name that is only a prefix of a field ("Begrif") is not accepted.
        QCOMPARE(t->FeldAnzahl(), 17);
        QCOMPARE(t->FeldInfo(16).name, QStringLiteral("DefinitionRTF"));
        QCOMPARE(t->FeldPosition(QStringLiteral("testquote")), 10);
        ERWARTE_FEHLER(DbFehler::ElementNichtGefunden, t->FeldPosition(QStringLiteral("Begrif")));
    }

    void werteUeberlebenWiederoeffnen() {
        const QString pfad = Pfad("werte.mdb");
        {
            auto db = KarteiErstellen(pfad);
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            t->AddNew();
            // Greek letters, an emoji outside the Basic Multilingual Plane and ß, to show text
            // that is not Latin-1 survives the round trip.
            t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Ωμέγα 😀 Straße"));
            t->SetzeWert(QStringLiteral("Definition"), QStringLiteral("123")); // stays text
            t->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("007"));
            t->SetzeWert(QStringLiteral("DatumErfasst"), QDate(1998, 2, 1));
            t->SetzeWert(QStringLiteral("TestDatum"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
            // The lowest 16-bit value, stored at the very edge of the range.
            t->SetzeWert(QStringLiteral("Teststufe"), -32768);
            t->SetzeWert(QStringLiteral("TestQuote"), 66.5);
            t->SetzeWert(QStringLiteral("TestAktiv"), true);
            t->SetzeWert(QStringLiteral("Markiert"), false);
            // An empty but not null string; after reopening it must still read back as non-null.
            t->SetzeWert(QStringLiteral("BegriffRTF"), QString());
            t->Update();
        }
        auto db = Datenbank::Oeffnen(pfad);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // A freshly opened cursor stands on the single row written above.
        QVERIFY(!t->Eof());
        const auto wert = [&](const char* feld) { return t->Wert(QString::fromLatin1(feld)); };
        QCOMPARE(wert("Begriff"), QVariant(QStringLiteral("Ωμέγα 😀 Straße")));
        QCOMPARE(wert("Definition"), QVariant(QStringLiteral("123")));
        QCOMPARE(wert("Quelle"), QVariant(QStringLiteral("007")));
        QCOMPARE(wert("DatumErfasst"), QVariant(QDate(1998, 2, 1)));
        QCOMPARE(wert("TestDatum"), QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
        QCOMPARE(wert("Teststufe"), QVariant(-32768));
        QCOMPARE(wert("TestQuote"), QVariant(66.5));
        QCOMPARE(wert("TestAktiv"), QVariant(true));
        QCOMPARE(wert("Markiert"), QVariant(false));
        // Never set by the test, yet it reads 1: the first row gets auto value 1.
        QCOMPARE(wert("Laufnummer"), QVariant(1));
        // Empty text is not null; an unset field is.
        QVERIFY(!wert("BegriffRTF").isNull());
        QCOMPARE(wert("BegriffRTF").toString(), QString());
        // Fields that were never set read back as null, unlike BegriffRTF.
        QVERIFY(wert("Siehe").isNull());
        QVERIFY(wert("DefinitionRTF").isNull());
        QVERIFY(wert("TestAnzahl").isNull());

        // Readable by any SQLite client: text is UTF-8, yes/no is -1/0.
        sqlite3_stmt* s = nullptr;
        // Reads the same row through the raw SQLite handle, bypassing the cursor, to show how
        // values are stored.
        sqlite3_prepare_v2(
            db->Handle(),
            "SELECT Begriff, TestAktiv, DatumErfasst, typeof(Definition) FROM Merkwerk", -1, &s,
            nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                 QStringLiteral("Ωμέγα 😀 Straße"));
        // A true yes/no value is stored as the integer -1.
        QCOMPARE(sqlite3_column_int(s, 1), -1);
        // Dates are stored as ISO text, so 1 February 1998 is stored as "1998-02-01".
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))),
                 QByteArray("1998-02-01"));
        // Although "123" looks like a number, SQLite's typeof reports text, so the value was not
        // turned into an integer.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))),
                 QByteArray("text"));
        // Frees the prepared statement.
        sqlite3_finalize(s);
    }

    // Columns: the field to write, the value, the locale used to parse it, the expected error
    // number or 0 for success, and the value read back after a successful write.
    void schreibpruefung_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("gebiet");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QVariant>("gelesen");
        const QString de = QStringLiteral("de_DE"), en = QStringLiteral("en_US");
        // A null placeholder for rows that expect an error; their read-back column is never used.
        const QVariant kein;

        // 125 characters fit Begriff and 126 do not; Quelle rejects 51 with the same number.
        QTest::newRow("text passt")
            << "Begriff" << QVariant(QString(125, u'x')) << de << 0 << QVariant(QString(125, u'x'));
        QTest::newRow("text zu lang")
            << "Begriff" << QVariant(QString(126, u'x')) << de << 3163 << kein;
        QTest::newRow("quelle zu lang")
            << "Quelle" << QVariant(QString(51, u'x')) << de << 3163 << kein;
        // A Memo has no length limit; 70000 characters are stored whole.
        QTest::newRow("memo ohne grenze") << "Definition" << QVariant(QString(70000, u'y')) << de
                                          << 0 << QVariant(QString(70000, u'y'));
        // Integer16 accepts -32768 to 32767; one past either end is rejected.
        QTest::newRow("16 bit oben")
            << "Teststufe" << QVariant(32767) << de << 0 << QVariant(32767);
        QTest::newRow("16 bit ueber") << "Teststufe" << QVariant(32768) << de << 3349 << kein;
        QTest::newRow("16 bit unter") << "Teststufe" << QVariant(-32769) << de << 3349 << kein;
        // Text holding a whole number is converted; text that is not a number, including the empty
        // string, is rejected.
        QTest::newRow("16 bit text") << "Teststufe" << QVariant("-12") << de << 0 << QVariant(-12);
        QTest::newRow("16 bit keine zahl") << "Teststufe" << QVariant("12a") << de << 3421 << kein;
        QTest::newRow("16 bit leer") << "Teststufe" << QVariant("") << de << 3421 << kein;
        // Halves round to the even neighbour: "2,5" gives 2, "3,5" gives 4, and -2.5 gives -2.
        QTest::newRow("komma de 2,5 gerade")
            << "Teststufe" << QVariant("2,5") << de << 0 << QVariant(2);
        QTest::newRow("komma de 3,5 gerade")
            << "Teststufe" << QVariant("3,5") << de << 0 << QVariant(4);
        QTest::newRow("double -2,5") << "Teststufe" << QVariant(-2.5) << de << 0 << QVariant(-2);
        // "32767,5" rounds to 32768 and only then fails the range check, so rounding comes before
        // the bounds test.
        QTest::newRow("rundung vor grenze")
            << "Teststufe" << QVariant("32767,5") << de << 3349 << kein;
        // Parsing follows the default locale: under en_US "2.5" reads as 2.5 and rounds to 2,
        // while "2,5" is rejected.
        QTest::newRow("punkt en") << "Teststufe" << QVariant("2.5") << en << 0 << QVariant(2);
        QTest::newRow("komma en") << "Teststufe" << QVariant("2,5") << en << 3421 << kein;
        // A true written to a 16-bit field is stored as -1.
        QTest::newRow("ja/nein zu 16 bit")
            << "Teststufe" << QVariant(true) << de << 0 << QVariant(-1);
        // Zahl32 exists only in the Zusatz table that schreibpruefung adds; its range is that of a
        // signed 32-bit integer, whether the value comes as a number or as text.
        QTest::newRow("32 bit oben")
            << "Zahl32" << QVariant(2147483647) << de << 0 << QVariant(2147483647);
        QTest::newRow("32 bit ueber")
            << "Zahl32" << QVariant(Q_INT64_C(2147483648)) << de << 3349 << kein;
        QTest::newRow("32 bit text ueber")
            << "Zahl32" << QVariant("-2147483649") << de << 3349 << kein;
        // Single fields take German decimal commas; 1e39 is beyond the largest float value and is
        // rejected.
        QTest::newRow("single de") << "TestQuote" << QVariant("66,5") << de << 0 << QVariant(66.5);
        QTest::newRow("single ueber") << "TestQuote" << QVariant(1e39) << de << 3349 << kein;
        QTest::newRow("single text") << "TestQuote" << QVariant("viel") << de << 3421 << kein;
        // A two-digit year is read as 1998 for "98", 2029 for "29" and 1930 for "30", so 29 is the
        // last year placed in the 2000s.
        QTest::newRow("datum kurz")
            << "DatumErfasst" << QVariant("1.2.98") << de << 0 << QVariant(QDate(1998, 2, 1));
        QTest::newRow("jahr 29") << "DatumErfasst" << QVariant("01.02.29") << de << 0
                                 << QVariant(QDate(2029, 2, 1));
        QTest::newRow("jahr 30") << "DatumErfasst" << QVariant("01.02.30") << de << 0
                                 << QVariant(QDate(1930, 2, 1));
        QTest::newRow("datum lang")
            << "DatumErfasst" << QVariant("29.02.2024") << de << 0 << QVariant(QDate(2024, 2, 29));
        // ISO dates are accepted even under the German locale.
        QTest::newRow("datum iso")
            << "DatumErfasst" << QVariant("2024-02-29") << de << 0 << QVariant(QDate(2024, 2, 29));
        // An impossible day such as 31 February is rejected, not rolled over into March.
        QTest::newRow("datum ungueltig")
            << "DatumErfasst" << QVariant("31.02.2024") << de << 3421 << kein;
        QTest::newRow("datum kein") << "DatumErfasst" << QVariant("morgen") << de << 3421 << kein;
        QTest::newRow("ja/nein wahr") << "TestAktiv" << QVariant(true) << de << 0 << QVariant(true);
        // The text "-1" and any nonzero number mean true, "0" means false, and other words are
        // rejected.
        QTest::newRow("ja/nein -1") << "TestAktiv" << QVariant("-1") << de << 0 << QVariant(true);
        QTest::newRow("ja/nein 0") << "TestAktiv" << QVariant("0") << de << 0 << QVariant(false);
        QTest::newRow("ja/nein 5") << "TestAktiv" << QVariant(5) << de << 0 << QVariant(true);
        QTest::newRow("ja/nein wort")
            << "TestAktiv" << QVariant("vielleicht") << de << 3421 << kein;
        // A null value is accepted and reads back as null.
        QTest::newRow("null") << "Teststufe" << QVariant() << de << 0 << QVariant();
        // Writing to the auto-value field is refused.
        QTest::newRow("auto-wert") << "Laufnummer" << QVariant(7) << de << 3164 << kein;
    }

    // Writes one value to a new row of a fresh file, then either expects the error of the row or
    // reads the value back.
    void schreibpruefung() {
        QFETCH(QString, feld);
        QFETCH(QVariant, wert);
        QFETCH(QString, gebiet);
        QFETCH(int, fehler);
        QFETCH(QVariant, gelesen);
        // Sets the locale that parses text values; cleanup restores the C locale afterwards.
        QLocale::setDefault(QLocale(gebiet));

        const QString pfad = NeuerPfad();
        {
            auto db = KarteiErstellen(pfad);
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            // Writes one row first, so the table is not empty and MoveLast below must find the new
            // row rather than the only one.
            t->AddNew();
            t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("vorher"));
            t->Update();
            // Zusatz is KartenTabelle renamed, with its fields replaced by the single Integer32
            // field Zahl32.
            auto zusatz = KartenTabelle();
            zusatz.name = QStringLiteral("Zusatz");
            zusatz.felder = {{QStringLiteral("Zahl32"), FeldTyp::Integer32, 0, false, true, 0}};
            db->TabelleAnfuegen(zusatz);
        }
        auto db = Datenbank::Oeffnen(pfad);
        // Only Zahl32 lives in Zusatz; every other field of the data is in Merkwerk.
        auto t = db->TabelleOeffnen(feld == u"Zahl32" ? QStringLiteral("Zusatz")
                                                      : QStringLiteral("Merkwerk"));
        // Row count before the new row, to show that Update adds exactly one row even after a
        // rejected value.
        const long vorher = t->RecordCount();
        t->AddNew();
        if (fehler) {
            // SetzeWert must throw the expected number.
            ERWARTE_FEHLER(fehler, t->SetzeWert(feld, wert));
            t->Update(); // the rejected value is not written
            t->MoveLast();
            // The auto field is skipped because Update fills it in anyway; every other field must
            // still be null after the rejected write.
            if (!t->FeldInfo(t->FeldPosition(feld)).autoWert) QVERIFY(t->Wert(feld).isNull());
            QCOMPARE(t->RecordCount(), vorher + 1);
            return;
        }
        // On success, the value read from the last row must equal the converted one, for example
        // "3,5" read back as 4.
        t->SetzeWert(feld, wert);
        t->Update();
        t->MoveLast();
        QCOMPARE(t->Wert(feld), gelesen);
    }

    // The message names the field in quotes, and both its text and its number are checked.
    void fehlermeldungTextGenau() {
        auto db = KarteiErstellen(Pfad("meldung.mdb"));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->AddNew();
        try {
            t->SetzeWert(QStringLiteral("Quelle"), QString(51, u'q'));
            // Reached only if SetzeWert did not throw.
            QFAIL("kein Fehler");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, 3163);
            QCOMPARE(f.text, QStringLiteral("Das Feld 'Quelle' ist zu klein für die Daten."));
        }
    }

    void bedienfehler() {
        auto db = KarteiErstellen(Pfad("bedien.mdb"));
        KartenAnfuegen(*db, 6); // levels 1 2 3 4 0 1
        // Unknown table names fail, and so do the engine's own table mw_indizes and SQLite's
        // sqlite_master, which are not offered as tables.
        ERWARTE_FEHLER(DbFehler::ObjektNichtGefunden, db->TabelleOeffnen(QStringLiteral("Karten")));
        ERWARTE_FEHLER(DbFehler::ObjektNichtGefunden,
                       db->TabelleOeffnen(QStringLiteral("mw_indizes")));
        ERWARTE_FEHLER(DbFehler::ObjektNichtGefunden,
                       db->Definition(QStringLiteral("sqlite_master")));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // Definition has no index, so it cannot become the current index.
        ERWARTE_FEHLER(DbFehler::KeinIndex, t->IndexSetzen(QStringLiteral("Definition")));
        ERWARTE_FEHLER(DbFehler::ElementNichtGefunden, t->Wert(QStringLiteral("Preis")));
        // Positions run from 0 to 16, so 17 is out of range.
        ERWARTE_FEHLER(DbFehler::ElementNichtGefunden, t->Wert(17));
        // Update, and SetzeWert too, need a pending AddNew or Edit; both fail with the same error.
        ERWARTE_FEHLER(DbFehler::UpdateOhneAddNew, t->Update());
        ERWARTE_FEHLER(DbFehler::UpdateOhneAddNew, t->SetzeWert(0, QStringLiteral("x")));
        // MoveNext from the last row goes to Eof, where reading, Edit, Delete and a further
        // MoveNext all fail.
        t->MoveLast();
        t->MoveNext();
        QVERIFY(t->Eof());
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->Wert(0));
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->Edit());
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->Delete());
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->MoveNext());

        // Definitions.
        ERWARTE_FEHLER(DbFehler::TabelleExistiert, db->TabelleAnfuegen(KartenTabelle()));
        // Index names match without regard to case, so "begriff" collides with the existing index
        // even though it would cover another field.
        ERWARTE_FEHLER(DbFehler::IndexExistiert,
                       db->IndexAnfuegen("Merkwerk", {"begriff", "Siehe", false, false}));
        // An index on a field that does not exist.
        ERWARTE_FEHLER(DbFehler::ElementNichtGefunden,
                       db->IndexAnfuegen("Merkwerk", {"Preis", "Preis", false, false}));
        // A table may have only one primary index.
        ERWARTE_FEHLER(DbFehler::PrimaerschluesselExistiert,
                       db->IndexAnfuegen("Merkwerk", {"Haupt", "Siehe", true, true}));
        // An index on a table that does not exist.
        ERWARTE_FEHLER(DbFehler::ObjektNichtGefunden,
                       db->IndexAnfuegen("Karten", {"Haupt", "Siehe", true, true}));
        // "A" and "a" are the same field name, because field names also ignore case.
        TabellenDefinition doppelt{QStringLiteral("Doppelt"),
                                   {{QStringLiteral("A"), FeldTyp::Memo, 0, false, true, 0},
                                    {QStringLiteral("a"), FeldTyp::Memo, 0, false, true, 0}}};
        ERWARTE_FEHLER(DbFehler::FeldExistiert, db->TabelleAnfuegen(doppelt));
        // The name mw_felder is refused for a new table.
        ERWARTE_FEHLER(DbFehler::UngueltigerName,
                       db->TabelleAnfuegen({"mw_felder", doppelt.felder}));
        // A table needs at least one field.
        ERWARTE_FEHLER(DbFehler::KeineFelder, db->TabelleAnfuegen({"Leer", {}}));
        // A failed definition leaves nothing behind.
        QCOMPARE(db->Tabellen(), (QStringList{"Merkwerk", "Baum"}));

        // Unique indexes: on existing duplicates, and on writing one.
        ERWARTE_FEHLER(DbFehler::DoppelterSchluessel,
                       db->IndexAnfuegen("Merkwerk", {"StufeEindeutig", "Teststufe", true, false}));
        // Begriff values are distinct, so this unique index is built; the duplicate "Karte 1" is
        // then caught at Update, not at SetzeWert.
        db->IndexAnfuegen("Merkwerk", {"BegriffEindeutig", "Begriff", true, false});
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Karte 1"));
        ERWARTE_FEHLER(DbFehler::DoppelterSchluessel, t->Update());
        // CancelUpdate drops the pending row, so the count stays at 6.
        t->CancelUpdate();
        QCOMPARE(t->RecordCount(), 6L);

        // Cursors outlive a closed database without crashing.
        db->Schliessen();
        // After the database is closed, cursor calls throw ObjektUngueltig instead of reaching the
        // closed handle.
        ERWARTE_FEHLER(DbFehler::ObjektUngueltig, t->MoveFirst());
        ERWARTE_FEHLER(DbFehler::ObjektUngueltig, t->Wert(0));
        ERWARTE_FEHLER(DbFehler::ObjektUngueltig, t->RecordCount());
    }

    // Seek on an integer key and on a text index, with hits, misses and movement after a hit.
    void seekUndNoMatch() {
        auto db = KarteiErstellen(Pfad("seek.mdb"));
        KartenAnfuegen(*db, 5);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // Seek needs a current index, so it fails before IndexSetzen.
        ERWARTE_FEHLER(DbFehler::Allgemein, t->Seek(3)); // no current index yet
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        QCOMPARE(t->IndexName(), QStringLiteral("Laufnummer"));

        t->Seek(3);
        QVERIFY(!t->NoMatch());
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Karte 3"));
        // The text "5" finds the integer key 5.
        t->Seek(QStringLiteral("5")); // a key as text, as the program writes it
        QVERIFY(!t->NoMatch());
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(5));
        // Keys 0 and 6 lie outside 1 to 5, and 2 to the power 40 does not fit in 32 bits. Each
        // miss sets NoMatch and leaves the cursor at Eof with no current row.
        for (const QVariant& fehlt : {QVariant(0), QVariant(6), QVariant(Q_INT64_C(1) << 40)}) {
            t->Seek(fehlt);
            QVERIFY(t->NoMatch());
            QVERIFY(t->Eof());
            ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->Wert(0));
        }
        // After a Seek, MoveNext follows the index, going from key 2 to key 3.
        t->Seek(2);
        t->MoveNext();
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(3));

        // A text index, and the index of the other table of the same name.
        t->IndexSetzen(QStringLiteral("Begriff"));
        t->Seek(QStringLiteral("Karte 4"));
        QVERIFY(!t->NoMatch());
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(4));
        t->Seek(QStringLiteral("Karte 9"));
        QVERIFY(t->NoMatch());
        // Baum has its own index named Laufnummer; Seek(1) finds no row there, so the index is
        // taken from the cursor's table and not from Merkwerk.
        auto baum = db->TabelleOeffnen(QStringLiteral("Baum"));
        baum->IndexSetzen(QStringLiteral("Laufnummer"));
        baum->Seek(1);
        QVERIFY(baum->NoMatch());
    }

    void addNewUpdateMoveLast() {
        auto db = KarteiErstellen(Pfad("neu.mdb"));
        KartenAnfuegen(*db, 3);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        // Stands on key 2 before AddNew, to show that Update does not move the cursor.
        t->Seek(2);
        t->AddNew();
        // The buffer of a new row starts out null, and a value set in it can be read before
        // Update.
        QVERIFY(t->Wert(QStringLiteral("Begriff")).isNull());
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Neu"));
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Neu"));
        t->Update();
        // Keys 1 to 3 are in use, so the new row gets 4.
        QCOMPARE(t->LetzterNeuerSchluessel(), Q_INT64_C(4));
        // The row current before AddNew stays current.
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(2));
        t->MoveLast();
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(4));
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Neu"));
        QVERIFY(t->Wert(QStringLiteral("Definition")).isNull());
        QCOMPARE(t->RecordCount(), 4L);

        // A key once given out is never given again, even after the last
        // card was deleted and the file reopened: the tree may still hold it.
        t->Delete();
        // The cursor is released before the database is closed and reopened at the same path.
        t.reset();
        db->Schliessen();
        db = Datenbank::Oeffnen(Pfad("neu.mdb"));
        t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->AddNew();
        t->Update();
        // The deleted row had key 4, yet the reopened file hands out 5.
        QCOMPARE(t->LetzterNeuerSchluessel(), Q_INT64_C(5));
    }

    void bewegungenInIndexfolge() {
        auto db = KarteiErstellen(Pfad("folge.mdb"));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // An empty table is at both Bof and Eof.
        QVERIFY(t->Eof() && t->Bof());
        t->MoveFirst(); // on an empty table: no error
        t->MoveLast();
        QVERIFY(t->Eof() && t->Bof());
        // With no rows, MoveNext has no current record to leave.
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->MoveNext());

        // Keys 1..6 with these levels: equal values and nulls.
        const QVariantList stufen{3, QVariant(), 1, 3, QVariant(), 2};
        for (const QVariant& s : stufen) {
            t->AddNew();
            t->SetzeWert(QStringLiteral("Teststufe"), s);
            t->Update();
        }
        t->IndexSetzen(QStringLiteral("Teststufe"));
        // Index order puts nulls first (keys 2 and 5), then level 1 (key 3), level 2 (key 6) and
        // level 3 (keys 1 and 4); equal values stay in key order.
        const QList<int> soll{2, 5, 3, 6, 1, 4};
        QList<int> vor, zurueck;
        for (t->MoveFirst(); !t->Eof(); t->MoveNext())
            vor << t->Wert(QStringLiteral("Laufnummer")).toInt();
        QCOMPARE(vor, soll);
        // Walking backwards and prepending must give the same list.
        for (t->MoveLast(); !t->Bof(); t->MovePrevious())
            zurueck.prepend(t->Wert(QStringLiteral("Laufnummer")).toInt());
        QCOMPARE(zurueck, soll);
        // At Bof, a further MovePrevious fails.
        ERWARTE_FEHLER(DbFehler::KeinAktuellerDatensatz, t->MovePrevious());

        // Without an index: key order; Seek on a null key finds the nulls.
        t->Seek(QVariant());
        // Key 2 is the first of the null rows in index order.
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(2));
        // A second cursor with no index set walks in key order.
        auto ohne = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        QList<int> schluessel;
        for (; !ohne->Eof(); ohne->MoveNext())
            schluessel << ohne->Wert(QStringLiteral("Laufnummer")).toInt();
        QCOMPARE(schluessel, (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    void editUndDelete() {
        auto db = KarteiErstellen(Pfad("edit.mdb"));
        KartenAnfuegen(*db, 4);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // A second cursor on the same table stands on key 2, to check that it sees the first
        // cursor's changes.
        auto zweiter = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        zweiter->IndexSetzen(QStringLiteral("Laufnummer"));
        zweiter->Seek(2);

        t->Seek(2);
        t->Edit();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("geändert"));
        // Sets Quelle to null within the same edit.
        t->SetzeWert(QStringLiteral("Quelle"), QVariant());
        t->Update();
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("geändert"));
        // Another cursor on the same row sees the change.
        QCOMPARE(zweiter->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("geändert"));
        // A field the edit did not touch keeps its old value.
        QCOMPARE(zweiter->Wert(QStringLiteral("Definition")).toString(),
                 QStringLiteral("Definition 2"));

        // Edit dropped by a move leaves the row as it was.
        t->Edit();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("verworfen"));
        // Moving away without Update discards the pending edit.
        t->MoveNext();
        t->Seek(2);
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("geändert"));

        // Deletes key 2. Both cursors then report DatensatzGeloescht rather than
        // KeinAktuellerDatensatz.
        t->Delete();
        ERWARTE_FEHLER(DbFehler::DatensatzGeloescht, t->Wert(0));
        ERWARTE_FEHLER(DbFehler::DatensatzGeloescht, zweiter->Wert(QStringLiteral("Definition")));
        ERWARTE_FEHLER(DbFehler::DatensatzGeloescht, zweiter->Edit());
        // MoveNext from a deleted row goes on to the next key, 3.
        t->MoveNext();
        QCOMPARE(t->Wert(QStringLiteral("Laufnummer")), QVariant(3));
        QCOMPARE(t->RecordCount(), 3L);
        t->Seek(2);
        QVERIFY(t->NoMatch());
    }

    void bytesGenau_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QByteArray>("bytes");
        // alle holds the bytes 0 to 255 in order; rueckwaerts holds them in reverse.
        QByteArray alle, rueckwaerts;
        for (int i = 0; i < 256; ++i) {
            alle.append(char(i));
            rueckwaerts.prepend(char(i));
        }
        QTest::newRow("alle 256 memo") << "Definition" << alle;
        // Three copies of the reversed bytes, 768 bytes in all.
        QTest::newRow("alle 256 rueckwaerts memo") << "BegriffRTF" << rueckwaerts.repeated(3);
        QTest::newRow("nur NUL memo") << "DefinitionRTF" << QByteArray(5000, '\0');
        // NUL bytes at both ends of a text field; the length 6 is given because the literal
        // contains NULs.
        QTest::newRow("NUL am rand text") << "Begriff" << QByteArray("\0a\0\0b\0", 6);
        // The last 50 bytes, which fill Quelle exactly to its limit.
        QTest::newRow("hohe bytes text") << "Quelle" << alle.right(50);
        // Empty but not null; the check below requires the read-back to be non-null too.
        QTest::newRow("leer memo") << "Definition" << QByteArray("");
    }

    void bytesGenau() {
        QFETCH(QString, feld);
        QFETCH(QByteArray, bytes);
        const QString pfad = NeuerPfad();
        {
            auto db = KarteiErstellen(pfad);
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            t->AddNew();
            t->SetzeBytes(feld, bytes);
            t->Update();
        }
        auto db = Datenbank::Oeffnen(pfad);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        const QByteArray gelesen = t->Bytes(feld);
        // Comparing sizes first shows truncation at an embedded NUL.
        QCOMPARE(gelesen.size(), bytes.size());
        QCOMPARE(gelesen, bytes);
        QVERIFY(!gelesen.isNull());
        // As text, the value equals the Latin-1 decoding of the bytes, so each byte maps to one
        // character.
        QCOMPARE(t->Wert(feld).toString(), QString::fromLatin1(bytes));
    }

    void transaktionen() {
        auto db = KarteiErstellen(Pfad("trans.mdb"));
        KartenAnfuegen(*db, 2);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        db->TransaktionBeginnen();
        // Transactions do not nest; a second begin fails.
        ERWARTE_FEHLER(DbFehler::Allgemein, db->TransaktionBeginnen());
        for (int i = 0; i < 3; ++i) {
            t->AddNew();
            t->Update();
        }
        t->MoveFirst();
        t->Edit();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("weg"));
        t->Update();
        // Two rows plus three new ones make five inside the transaction.
        QCOMPARE(t->RecordCount(), 5L);
        // The rollback removes the three rows and the edit, leaving 2.
        db->TransaktionVerwerfen();
        QCOMPARE(t->RecordCount(), 2L);
        // The cursor forgets the rolled-back value.
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Karte 1"));
        // Commit fails with no open transaction.
        ERWARTE_FEHLER(DbFehler::Allgemein, db->TransaktionBestaetigen());
    }

    void fremdeTabelle() {
        // A table made with another SQLite client opens with types read from
        // its declared types, and its key as primary index.
        const QString pfad = Pfad("fremd.mdb");
        auto db = KarteiErstellen(pfad);
        // Creates a table, an index and a row straight through SQLite, outside the engine.
        QCOMPARE(sqlite3_exec(db->Handle(),
                              "CREATE TABLE Notizen (Nr INTEGER PRIMARY KEY, Titel TEXT, "
                              "Kurz VARCHAR(10), Wert REAL); CREATE INDEX ix ON Notizen(Titel);"
                              "INSERT INTO Notizen VALUES (7, 'sieben', 'k', 1.5)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QCOMPARE(db->Tabellen(), (QStringList{"Merkwerk", "Baum", "Notizen"}));
        const auto def = db->Definition(QStringLiteral("Notizen"));
        // TEXT becomes a Memo, and VARCHAR(10) becomes a Text field of size 10.
        QCOMPARE(def.felder[1].typ, FeldTyp::Memo);
        QCOMPARE(def.felder[2].typ, FeldTyp::Text);
        QCOMPARE(def.felder[2].groesse, 10);
        const auto indizes = db->Indizes(QStringLiteral("Notizen"));
        // Two indexes: the primary key on Nr, then ix on Titel.
        QCOMPARE(indizes.size(), size_t(2));
        auto t = db->TabelleOeffnen(QStringLiteral("Notizen"));
        t->IndexSetzen(indizes[0].name);
        t->Seek(7);
        QCOMPARE(t->Wert(QStringLiteral("Titel")).toString(), QStringLiteral("sieben"));
        t->Edit();
        // The key itself can be changed through Edit; the cursor reads the new value 8 after
        // Update.
        t->SetzeWert(QStringLiteral("Nr"), 8);
        t->Update();
        QCOMPARE(t->Wert(QStringLiteral("Nr")), QVariant(8));
    }

    void ganzeZeilenInEinerAbfrage() {
        auto db = KarteiErstellen(NeuerPfad());
        KartenAnfuegen(*db, 3);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        // With whole rows on, one query per row is expected to serve every field read; the trace
        // below counts the statements.
        t->GanzeZeilenLesen();
        int abfragen = 0;
        sqlite3_trace_v2(
            db->Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* zaehler, void*, void*) {
                // zaehler points to abfragen, so each statement run adds one.
                ++*static_cast<int*>(zaehler);
                return 0;
            },
            &abfragen);
        t->Seek(2);
        QCOMPARE(t->Wert(QStringLiteral("Definition")).toString(), QStringLiteral("Definition 2"));
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Karte 2"));
        QVERIFY(t->Bytes(QStringLiteral("DefinitionRTF")).isEmpty());
        // The Seek and three reads ran a single statement, so the Seek loaded the whole row.
        QCOMPARE(abfragen, 1);

        // A change written through another cursor is read again.
        auto anderer = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        anderer->IndexSetzen(QStringLiteral("Laufnummer"));
        anderer->Seek(2);
        anderer->Edit();
        anderer->SetzeWert(QStringLiteral("Definition"), QStringLiteral("neu"));
        anderer->Update();
        // After another cursor's Update, t returns the new value and not its loaded copy.
        QCOMPARE(t->Wert(QStringLiteral("Definition")).toString(), QStringLiteral("neu"));
        // Unregisters the callback before abfragen, whose address it holds, goes out of scope.
        sqlite3_trace_v2(db->Handle(), 0, nullptr, nullptr);
    }
};

// Builds main without a GUI application and runs every private slot.
QTEST_GUILESS_MAIN(TstDatenbank)
#include "tst_datenbank.moc"
