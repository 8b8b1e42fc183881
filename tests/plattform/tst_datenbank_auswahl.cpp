// Card file engine: the rows that meet a condition, read in one walk.

#include "tst_datenbank_hilfe.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace hilfe;

class TstDatenbankAuswahl : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    std::unique_ptr<Datenbank> m_db;

    // Keys and the values read, one line per row: "1:Karte 1:1".
    QStringList Zeilen(const QStringList& felder, const QString& bedingung,
                       const QVariantList& werte = {}) {
        // Each row arrives as a list of values in the order of `felder`, is joined with ':' and
        // has a null shown as "-". For example, Teststufe 1, Laufnummer 1 and an empty TestDatum
        // become "1:1:-". The callback always returns true, so the walk covers every matching row.
        QStringList zeilen;
        m_db->Auswahl(QStringLiteral("Merkwerk"), felder, bedingung, werte,
                      [&](const QVariantList& z) {
                          QStringList teile;
                          for (const QVariant& v : z)
                              teile << (v.isNull() ? QStringLiteral("-") : v.toString());
                          zeilen << teile.join(QLatin1Char(':'));
                          return true;
                      });
        return zeilen;
    }

  private slots:
    // Slots run in declaration order and share this table. Later tests therefore see the six cards
    // made here, with row 2 changed and, after gespeicherteDaten, row 3's date too.
    void initTestCase() {
        m_db = KarteiErstellen(m_ordner.filePath(QStringLiteral("auswahl.mdb")));
        KartenAnfuegen(*m_db, 6);
        auto t = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        // Row 2 alone gets a date and the active flag, so each bound-value row below expects
        // exactly one hit, "2".
        t->Seek(2);
        t->Edit();
        t->SetzeWert(QStringLiteral("TestDatum"), QDate(2026, 3, 5));
        t->SetzeWert(QStringLiteral("TestAktiv"), true);
        t->Update();
    }

    void zeilen_data() {
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QVariantList>("werte");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList laufnummer{QStringLiteral("Laufnummer")};
        // Fields come back in the order asked, not the table's order. A date reads back through
        // toString as "2026-03-05", and the five undated rows show "-".
        QTest::newRow("ohne Bedingung, Feldfolge wie verlangt")
            << QStringList{"Teststufe", "Laufnummer", "TestDatum"} << QString() << QVariantList()
            << QStringList{"1:1:-", "2:2:2026-03-05", "3:3:-", "4:4:-", "0:5:-", "1:6:-"};
        // The value is bound, not pasted into the text: Teststufe 1 matches only rows 1 and 6 of
        // the expected list.
        QTest::newRow("Wert gebunden")
            << laufnummer << "[Teststufe] = ?" << QVariantList{1} << QStringList{"1", "6"};
        QTest::newRow("Datum gebunden") << laufnummer << "[TestDatum] < ?"
                                        << QVariantList{QDate(2026, 3, 6)} << QStringList{"2"};
        // A bound true must find the row where initTestCase stored true, whatever form the engine
        // keeps it in.
        QTest::newRow("ja als -1")
            << laufnummer << "[TestAktiv] = ?" << QVariantList{true} << QStringList{"2"};
        // The quote-laden text stays a single bound value, so it matches no Begriff and the result
        // is empty.
        QTest::newRow("Text bleibt Wert")
            << laufnummer << "[Begriff] = ?" << QVariantList{"x' OR '1'='1"} << QStringList();
    }
    void zeilen() {
        QFETCH(QStringList, felder);
        QFETCH(QString, bedingung);
        QFETCH(QVariantList, werte);
        QTEST(Zeilen(felder, bedingung, werte), "erwartet");
    }

    // Dates stored as text by another program: only a real day reads as a
    // date.
    void gespeicherteDaten_data() {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QVariant>("gelesen");
        QTest::newRow("ISO") << "2026-03-05" << QVariant(QDate(2026, 3, 5));
        QTest::newRow("Schaltag") << "2024-02-29" << QVariant(QDate(2024, 2, 29));
        QTest::newRow("kein Tag") << "2026-02-30" << QVariant(QStringLiteral("2026-02-30"));
        QTest::newRow("Leerzeichen") << "2026-03- 5" << QVariant(QStringLiteral("2026-03- 5"));
        QTest::newRow("Jahr 0") << "0000-01-01" << QVariant(QStringLiteral("0000-01-01"));
    }
    void gespeicherteDaten() {
        QFETCH(QString, gespeichert);
        // Written straight through SQLite, bypassing the engine, so the cell holds plain text.
        // SQLITE_TRANSIENT makes SQLite copy the bytes before `text` goes away.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db->Handle(), "UPDATE Merkwerk SET TestDatum = ?1 WHERE rowid = 3", -1,
                           &st, nullptr);
        const QByteArray text = gespeichert.toUtf8();
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        QVariant wert;
        // The read selects Laufnummer 3 while the write used rowid 3, so the test counts on both
        // naming the same row.
        m_db->Auswahl(QStringLiteral("Merkwerk"), {QStringLiteral("TestDatum")},
                      QStringLiteral("[Laufnummer] = 3"), {}, [&](const QVariantList& z) {
                          wert = z[0];
                          return true;
                      });
        QTEST(wert, "gelesen");
    }

    // The callback's false ends the walk: the first call gives 1 < 2 (go on), the second 2 < 2
    // (stop), so exactly two rows are seen out of six.
    void anhalten() {
        int gesehen = 0;
        m_db->Auswahl(QStringLiteral("Merkwerk"), {QStringLiteral("Laufnummer")}, {}, {},
                      [&](const QVariantList&) { return ++gesehen < 2; });
        QCOMPARE(gesehen, 2);
        // The statement was left clean: the next walk sees every row.
        QCOMPARE(Zeilen({QStringLiteral("Laufnummer")}, {}).size(), 6);
    }

    void fehler_data() {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QVariantList>("werte");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Tabelle unbekannt")
            << "Fehlt"
            << "Laufnummer" << QString() << QVariantList() << int(DbFehler::ObjektNichtGefunden);
        QTest::newRow("Feld unbekannt")
            << "Merkwerk"
            << "Fehlt" << QString() << QVariantList() << int(DbFehler::ElementNichtGefunden);
        QTest::newRow("Bedingung falsch")
            << "Merkwerk"
            << "Laufnummer"
            << "[Teststufe] = = 1" << QVariantList() << int(DbFehler::UngueltigeBedingung);
        // The condition tries to close the bracket and start a second statement; it must be
        // refused as a bad condition rather than run.
        QTest::newRow("zweite Anweisung") << "Merkwerk"
                                          << "Laufnummer"
                                          << "1); DELETE FROM Merkwerk; SELECT (1" << QVariantList()
                                          << int(DbFehler::UngueltigeBedingung);
        // One placeholder with no values to bind is a bad condition, not a match against null.
        QTest::newRow("Werte fehlen")
            << "Merkwerk"
            << "Laufnummer"
            << "[Teststufe] = ?" << QVariantList() << int(DbFehler::UngueltigeBedingung);
        // Compiles, and fails only on the first row it looks at.
        QTest::newRow("Fehler beim Lesen")
            << "Merkwerk"
            << "Laufnummer"
            << "json([Begriff]) IS NULL" << QVariantList() << int(DbFehler::UngueltigeBedingung);
    }
    void fehler() {
        QFETCH(QString, tabelle);
        QFETCH(QString, feld);
        QFETCH(QString, bedingung);
        QFETCH(QVariantList, werte);
        QFETCH(int, nummer);
        ERWARTE_FEHLER(nummer, m_db->Auswahl(tabelle, {feld}, bedingung, werte,
                                             [](const QVariantList&) { return true; }));
        // After every failure a plain walk still sees all six rows, so nothing was deleted and the
        // failed call left nothing open that would block the next one.
        QCOMPARE(Zeilen({QStringLiteral("Laufnummer")}, {}).size(), 6);
    }
};

QTEST_GUILESS_MAIN(TstDatenbankAuswahl)
#include "tst_datenbank_auswahl.moc"
