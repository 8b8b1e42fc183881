// Card file engine: the pattern match of the search and search cursors.

#include "tst_datenbank_hilfe.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace hilfe;

// Most tests share one card file, built once in initTestCase, and only read its seven cards; the
// tests that change rows or add a table create their own file in the same temporary folder, so the
// shared keys 1 to 7 stay as the data rows expect.
class TstDatenbankSuche : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // m_ordner is declared before m_db, so members are destroyed in reverse order and the
    // connection closes before the temporary folder and its file are removed.
    std::unique_ptr<Datenbank> m_db;

    // Keys 1 to 7.
    void KartenSchreiben() {
        // siehe as nullptr means the field is never set, which the "null" rows rely on (cards 2,
        // 4, 6, 7); stufe and datum are QVariant so a card can pass an empty value instead of a
        // number or date.
        struct Karte {
            const char* begriff;
            const char* siehe;
            QVariant stufe;
            QVariant datum;
            bool markiert;
        };
        // The order fixes the keys: Haustür 1, Bratäpfel 2, Rathaus 3, STRASSE 4, Straße 12 5, the
        // quoted text 6, Hausaufgabe 7. Card 6 holds text shaped like an SQL fragment so the
        // injection rows can show it is only ever matched as a value.
        const Karte karten[] = {
            {"Haustür", "Tür", 2, QDate(1998, 2, 1), true},
            {"Bratäpfel", nullptr, 1, QDate(2001, 3, 4), false},
            {"Rathaus", "Haus", 2, QVariant(), true},
            {"STRASSE", nullptr, QVariant(), QDate(1998, 2, 1), false},
            {"Straße 12", "Weg", 3, QVariant(), false},
            {"x' OR '1'='1", nullptr, 4, QVariant(), false},
            {"Hausaufgabe", nullptr, 2, QVariant(), true},
        };
        auto t = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        for (const Karte& k : karten) {
            // Each card is a new record filled field by field and stored by Update; Markiert goes
            // in as a bool, which the "ja" row later finds with the value -1.
            t->AddNew();
            t->SetzeWert(QStringLiteral("Begriff"), QString::fromUtf8(k.begriff));
            if (k.siehe) t->SetzeWert(QStringLiteral("Siehe"), QString::fromUtf8(k.siehe));
            t->SetzeWert(QStringLiteral("Teststufe"), k.stufe);
            t->SetzeWert(QStringLiteral("DatumErfasst"), k.datum);
            t->SetzeWert(QStringLiteral("Markiert"), k.markiert);
            t->Update();
        }
    }

    // Collects the Laufnummer of every match, from the first one forward until NoMatch, so the
    // result is in the cursor's walking order; each FindNext continues from the previous match.
    static QList<int> AlleVorwaerts(Schnappschuss& s, const QString& bedingung,
                                    const QVariantList& werte) {
        QList<int> gefunden;
        for (s.FindFirst(bedingung, werte); !s.NoMatch(); s.FindNext(bedingung, werte))
            gefunden << s.Wert(QStringLiteral("Laufnummer")).toInt();
        return gefunden;
    }

  private slots:
    // Runs once before all tests, so the seven cards written here serve every row of muster,
    // likeInSql, finden and the other shared-file tests.
    void initTestCase() {
        m_db = KarteiErstellen(m_ordner.filePath(QStringLiteral("suche.mdb")));
        KartenSchreiben();
    }

    // A pattern must match the whole text, not a part: "Haus" fails on "Haustür" while "haus*"
    // passes. Star takes any run, empty included; ? one character; # one digit; brackets a class
    // or range, with ! to negate; letters match regardless of case.
    void muster_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("passt");
        QTest::newRow("stern alles") << "Haus"
                                     << "*" << true;
        QTest::newRow("stern leer") << ""
                                    << "*" << true;
        // An empty pattern matches only empty text, so "a" fails.
        QTest::newRow("leer muster") << "a"
                                     << "" << false;
        QTest::newRow("ganzer wert") << "Haustür"
                                     << "Haus" << false;
        QTest::newRow("anfang") << "Haustür"
                                << "haus*" << true;
        QTest::newRow("teil") << "Rathaus"
                              << "*HAUS*" << true;
        // The pattern is anchored at the end too: "*haus" needs the text to end in "haus", and
        // "Hausaufgabe" does not.
        QTest::newRow("ende verankert") << "Hausaufgabe"
                                        << "*haus" << false;
        QTest::newRow("fragezeichen") << "Rad"
                                      << "r?d" << true;
        QTest::newRow("fragezeichen fehlt") << "Rd"
                                            << "r?d" << false;
        QTest::newRow("raute ziffer") << "Straße 12"
                                      << "*##" << true;
        QTest::newRow("raute keine ziffer") << "Straße 1a"
                                            << "*##" << false;
        QTest::newRow("klasse") << "Bad"
                                << "[bcd]ad" << true;
        QTest::newRow("klasse gross") << "BAD"
                                      << "[b]ad" << true;
        QTest::newRow("bereich") << "m"
                                 << "[a-z]" << true;
        QTest::newRow("bereich gross") << "M"
                                       << "[a-z]" << true;
        QTest::newRow("bereich nicht") << "5"
                                       << "[a-z]" << false;
        QTest::newRow("negiert") << "x"
                                 << "[!abc]" << true;
        QTest::newRow("negiert trifft") << "B"
                                        << "[!abc]" << false;
        // Inside brackets * and # are plain characters, so "a[*]b" accepts "a*b" but not "axb",
        // and "[#]#" needs a literal # followed by a digit.
        QTest::newRow("stern in klasse literal") << "a*b"
                                                 << "a[*]b" << true;
        QTest::newRow("stern in klasse nicht wild") << "axb"
                                                    << "a[*]b" << false;
        QTest::newRow("raute in klasse") << "#1"
                                         << "[#]#" << true;
        // A [ with no closing bracket is taken as a plain character.
        QTest::newRow("offene klammer literal") << "a[b"
                                                << "a[b" << true;
        // Per this row an empty class stands for nothing, so "a[]b" matches "ab".
        QTest::newRow("leere klasse") << "ab"
                                      << "a[]b" << true;
        QTest::newRow("umlaut klein gross") << "BRATÄPFEL"
                                            << "*äpfel" << true;
        // Case-insensitive comparison reaches beyond ASCII: Ö falls in [ä-ü], capital ẞ matches ß,
        // and Greek capitals match their small letters.
        QTest::newRow("umlaut bereich") << "Ö"
                                        << "[ä-ü]" << true;
        QTest::newRow("eszett versal") << "STRAẞE"
                                       << "straße" << true;
        QTest::newRow("griechisch") << "ΩΜΈΓΑ"
                                    << "ωμέγα" << true;
        // The emoji is two UTF-16 units but one character, so ? consumes it whole.
        QTest::newRow("emoji ein zeichen") << "a😀b"
                                           << "a?b" << true;
        // The first "abc" is followed by "abc", not "abd", so the match must give back what the
        // star took and try the later "abc abd".
        QTest::newRow("zurueckgehen") << "abcabcabd"
                                      << "*abc*abd" << true;
        // Two hundred a's with no b, against six stars: every split of the stars fails, and the
        // answer must still be false.
        QTest::newRow("viele sterne") << QString(200, u'a') << "*a*a*a*a*a*b" << false;
        QTest::newRow("sternenreihe") << "Haustuer***"
                                      << "****************haus*" << true;
    }

    // Calls the matcher directly, without SQL, so a wrong answer here points at the pattern logic
    // alone.
    void muster() {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, passt);
        QCOMPARE(MusterPasst(text, muster), passt);
    }

    // The same rules hold for LIKE on this connection. ESCAPE makes the following * literal; a
    // two-character escape is an error and yields no row; the number 12 is matched as text against
    // "1#"; NULL LIKE gives NULL; _ is no wildcard.
    void likeInSql_data() {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QVariant>("ergebnis");
        QTest::newRow("escape macht stern literal")
            << QByteArray("'a*b' LIKE 'a!*b' ESCAPE '!'") << QVariant(1);
        QTest::newRow("escape kein joker")
            << QByteArray("'axb' LIKE 'a!*b' ESCAPE '!'") << QVariant(0);
        QTest::newRow("escape zu lang") << QByteArray("'a' LIKE 'a' ESCAPE '!!'") << QVariant();
        QTest::newRow("zahl") << QByteArray("12 LIKE '1#'") << QVariant(1);
        QTest::newRow("null") << QByteArray("NULL LIKE '*'") << QVariant(QStringLiteral("null"));
        // The cast gives four characters a, NUL, b, NUL; "a?b?" matches only if the text is not
        // cut at the first NUL.
        QTest::newRow("nul im text")
            << QByteArray("CAST(x'61006200' AS TEXT) LIKE 'a?b?'") << QVariant(1);
        QTest::newRow("unterstrich kein joker") << QByteArray("'ab' LIKE 'a_'") << QVariant(0);
    }

    // Runs "SELECT" plus the expression on the shared connection and turns the one column into a
    // QVariant: int for a result, the string "null" for SQL NULL, and an invalid QVariant when
    // stepping gives no row.
    void likeInSql() {
        QFETCH(QByteArray, sql);
        QFETCH(QVariant, ergebnis);
        sqlite3_stmt* s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(m_db->Handle(), "SELECT " + sql, -1, &s, nullptr), SQLITE_OK);
        const int rc = sqlite3_step(s);
        QVariant ist;
        if (rc == SQLITE_ROW)
            ist = sqlite3_column_type(s, 0) == SQLITE_NULL ? QVariant(QStringLiteral("null"))
                                                           : QVariant(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
        QCOMPARE(ist, ergebnis); // an error gives no row: invalid QVariant
    }

    // Expected keys are listed ascending, the order AlleVorwaerts yields. "stra*e*" finds STRASSE
    // (star takes SS) and Straße 12 (star takes ß, the last star " 12"). 2.0 matches the stored 2,
    // and -1 the marked cards.
    void finden_data() {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QVariantList>("werte");
        QTest::addColumn<QList<int>>("gefunden");
        QTest::newRow("teil des feldes")
            << "[Begriff] LIKE ?" << QVariantList{"*haus*"} << QList<int>{1, 3, 7};
        QTest::newRow("feldanfang")
            << "[Begriff] LIKE ?" << QVariantList{"haus*"} << QList<int>{1, 7};
        QTest::newRow("umlaut") << "[Begriff] LIKE ?" << QVariantList{"*ÄPFEL"} << QList<int>{2};
        QTest::newRow("eszett und ss")
            << "[Begriff] LIKE ?" << QVariantList{"stra*e*"} << QList<int>{4, 5};
        QTest::newRow("null") << "[Siehe] IS NULL" << QVariantList{} << QList<int>{2, 4, 6, 7};
        QTest::newRow("nicht null")
            << "[Siehe] IS NOT NULL" << QVariantList{} << QList<int>{1, 3, 5};
        QTest::newRow("zahl als double")
            << "[Teststufe] = ?" << QVariantList{2.0} << QList<int>{1, 3, 7};
        QTest::newRow("datum") << "[DatumErfasst] = ?" << QVariantList{QDate(1998, 2, 1)}
                               << QList<int>{1, 4};
        QTest::newRow("ja") << "[Markiert] = ?" << QVariantList{-1} << QList<int>{1, 3, 7};
        // "*rat*" matches Bratäpfel (2) and Rathaus (3); "weg" matches the whole Siehe value "Weg"
        // of card 5, regardless of case.
        QTest::newRow("oder") << "[Begriff] LIKE ? OR [Siehe] LIKE ?"
                              << QVariantList{"*rat*", "weg"} << QList<int>{2, 3, 5};
        // A search text is a value, never SQL.
        QTest::newRow("injektion")
            << "[Begriff] LIKE ?" << QVariantList{"x' OR '1'='1'"} << QList<int>{};
        QTest::newRow("injektion genau")
            << "[Begriff] = ?" << QVariantList{"x' OR '1'='1"} << QList<int>{6};
        QTest::newRow("injektion drop")
            << "[Begriff] LIKE ?" << QVariantList{"'; DROP TABLE Merkwerk; --"} << QList<int>{};
    }

    // Runs each search both ways; the backward walk prepends, so it must give the same ascending
    // list. The row count afterwards shows no search text changed the table.
    void finden() {
        QFETCH(QString, bedingung);
        QFETCH(QVariantList, werte);
        QFETCH(QList<int>, gefunden);
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        QCOMPARE(AlleVorwaerts(*s, bedingung, werte), gefunden);

        QList<int> rueckwaerts;
        for (s->FindLast(bedingung, werte); !s->NoMatch(); s->FindPrevious(bedingung, werte))
            rueckwaerts.prepend(s->Wert(QStringLiteral("Laufnummer")).toInt());
        QCOMPARE(rueckwaerts, gefunden);
        QCOMPARE(m_db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(), 7L);
    }

    // "*aus*" finds 1, then 3. A failed FindNext sets NoMatch but leaves the cursor on 3, so the
    // next "*aus*" search continues from there to 7, Hausaufgabe.
    void keinTrefferBehaeltPosition() {
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        const QString b = QStringLiteral("[Begriff] LIKE ?");
        s->FindFirst(b, {"*aus*"});
        s->FindNext(b, {"*aus*"});
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(3));
        s->FindNext(b, {"*fenster*"});
        QVERIFY(s->NoMatch());
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(3));
        s->FindNext(b, {"*aus*"});
        QVERIFY(!s->NoMatch());
        QCOMPARE(s->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Hausaufgabe"));
    }

    // Each condition is rejected with UngueltigeBedingung: an unfinished expression, an unknown
    // field, two values for one placeholder, no value for one, a text trying to close the
    // parentheses and run a DELETE, and a function call. The row count shows the DELETE never ran.
    void bedingungFehler() {
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung,
                       s->FindFirst(QStringLiteral("[Begriff] LIKE")));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung, s->FindFirst(QStringLiteral("[Preis] = 1")));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung,
                       s->FindFirst(QStringLiteral("[Begriff] = ?"), {"a", "b"}));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung,
                       s->FindFirst(QStringLiteral("[Begriff] = ?")));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung,
                       s->FindFirst(QStringLiteral("1); DELETE FROM Merkwerk; SELECT (1")));
        ERWARTE_FEHLER(DbFehler::UngueltigeBedingung,
                       s->FindFirst(QStringLiteral("json([Begriff]) IS NULL")));
        QCOMPARE(m_db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(), 7L);
    }

    // The snapshot is opened before the table changes. Its keys are fixed then: the new card is
    // not seen, card 3, deleted since, is skipped, and card 5 is read with its new text.
    void schnappschussStand() {
        // Its own file: this test changes the rows.
        auto db = KarteiErstellen(m_ordner.filePath(QStringLiteral("stand.mdb")));
        KartenAnfuegen(*db, 5, QStringLiteral("Haus "));
        auto s = db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Haus neu"));
        t->Update();
        t->Seek(3);
        t->Delete();
        t->Seek(5);
        t->Edit();
        t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Haus geändert"));
        t->Update();

        const QString b = QStringLiteral("[Begriff] LIKE ?");
        QCOMPARE(AlleVorwaerts(*s, b, {"haus*"}), (QList<int>{1, 2, 4, 5}));
        s->FindLast(b, {"haus*"});
        QCOMPARE(s->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Haus geändert"));
        s->MoveFirst();
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(1));
        s->MoveLast();
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(5));

        // The row under the cursor goes away: Find continues from its place.
        s->FindFirst(b, {"haus 2"});
        t->Seek(2);
        t->Delete();
        ERWARTE_FEHLER(DbFehler::DatensatzGeloescht, s->Wert(0));
        s->FindNext(b, {"haus*"});
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(4));
        s->FindPrevious(b, {"haus*"});
        QCOMPARE(s->Wert(QStringLiteral("Laufnummer")), QVariant(1));
    }

    // Names c, b, a, b give the index order 3, 2, 4, 1; walking by key must still give 1, 2, 3, 4,
    // and MoveLast must stop on 4, where index order would end on 1.
    void schnappschussInSchluesselfolge() {
        // An index whose order runs against the keys: the snapshot still
        // walks and finds in key order.
        auto db = KarteiErstellen(m_ordner.filePath(QStringLiteral("folge.mdb")));
        QCOMPARE(sqlite3_exec(
                     db->Handle(),
                     "CREATE TABLE Folge (Nr INTEGER PRIMARY KEY, Name TEXT, Text TEXT);"
                     "CREATE INDEX Folge_Name ON Folge (Name);"
                     "INSERT INTO Folge (Nr, Name) VALUES (1, 'c'), (2, 'b'), (3, 'a'), (4, 'b');",
                     nullptr, nullptr, nullptr),
                 SQLITE_OK);
        auto s = db->SchnappschussOeffnen(QStringLiteral("Folge"));
        // A freshly opened snapshot stands on the smallest key.
        QCOMPARE(s->Wert(QStringLiteral("Nr")), QVariant(1));
        const QString b = QStringLiteral("[Name] <> ?");
        QList<int> vorwaerts;
        for (s->FindFirst(b, {"x"}); !s->NoMatch(); s->FindNext(b, {"x"}))
            vorwaerts << s->Wert(QStringLiteral("Nr")).toInt();
        QCOMPARE(vorwaerts, (QList<int>{1, 2, 3, 4}));
        s->FindLast(QStringLiteral("[Name] = ?"), {"b"});
        QCOMPARE(s->Wert(QStringLiteral("Nr")), QVariant(4));
        s->MoveLast();
        QCOMPARE(s->Wert(QStringLiteral("Nr")), QVariant(4));
    }
};

QTEST_GUILESS_MAIN(TstDatenbankSuche)
#include "tst_datenbank_suche.moc"
