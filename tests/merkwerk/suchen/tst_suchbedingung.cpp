// Search conditions: each condition is run through the engine's search
// cursor on a small card file, so the test sees which cards it finds.

#include "merkwerk/kartei.h"
#include "merkwerk/suchen/ersetzen.h"
#include "merkwerk/suchen/suchbedingung.h"
#include "merkwerk/suchen/suchwerte.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Taken once at start-up. Card 2 is stored with this date, and every condition is built with it as
// today, so the "heute" and "." rows find card 2 and match the DatumText column.
const QDate kHeute = QDate::currentDate();

using Werte = std::map<QString, QVariant>;

// Keys 1 to 6.
const std::vector<Werte> kKarten = {
    {{"Begriff", "Haustür"},
     {"Quelle", "Duden, S. 12"},
     {"Siehe", "Tür"},
     {"DatumErfasst", QDate(1998, 2, 1)},
     {"Teststufe", 2},
     {"TestQuote", 33.3},
     {"Markiert", true},
     {"TestAktiv", false}},
    {{"Begriff", "Rathaus"},
     {"Quelle", "DUDEN"},
     {"DatumErfasst", kHeute},
     {"Teststufe", 0},
     {"TestQuote", 0.5},
     {"Markiert", false},
     {"TestAktiv", true}},
    {{"Begriff", "O'Brien"},
     {"Quelle", "Lexikon; 100% _x_"},
     {"Siehe", "*NULL*"},
     {"DatumErfasst", QDate(2026, 12, 1)}},
    {{"Begriff", "haus*stern"},
     {"Quelle", "Zitat \"Haus\""},
     {"Siehe", "x' OR '1'='1"},
     {"Teststufe", 20}},
    {{"Begriff", "SELECT * FROM Merkwerk"},
     {"Quelle", "DROP TABLE Baum"},
     {"Siehe", ""},
     {"Teststufe", -3},
     {"Markiert", true}},
    {{"Begriff", "Straße"}, {"Siehe", "Haus"}, {"Teststufe", 2}, {"Markiert", false}},
};

// Builds the Suchfeld for a field name from the record's own field list: the name as the record
// reports it, the field's position and its type.
Suchfeld Feld(Datensatz& d, const QString& name) {
    const int pos = d.FeldPosition(name);
    return {d.FeldInfo(pos).name, pos, d.FeldInfo(pos).typ};
}

} // namespace

class TstSuchbedingung : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // Created in initTestCase. Each search opens its own snapshot of Merkwerk, and after setup
    // only alleFelderOhneFormatkette writes to the table, restoring what it changes.
    std::unique_ptr<Datenbank> m_db;

    // Runs the condition through a fresh snapshot. FindFirst and FindNext take the condition text
    // and its values separately, and the loop collects each found card's Laufnummer in the order
    // the snapshot meets them, until NoMatch.
    QList<int> Gefunden(const Suchbedingung& b) {
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        QList<int> keys;
        for (s->FindFirst(b.text, b.werte); !s->NoMatch(); s->FindNext(b.text, b.werte))
            keys << s->Wert(QStringLiteral("Laufnummer")).toInt();
        return keys;
    }

  private slots:
    void initTestCase() {
        m_db = Datenbank::Erstellen(m_ordner.filePath(QStringLiteral("suche.mdb")),
                                    KarteiGebietsschema);
        KarteiSchemaAnlegen(*m_db);
        auto t = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // Cards are added in kKarten order and so receive keys 1 to 6. Fields a card does not list
        // stay unset, which the null rows rely on.
        for (const Werte& karte : kKarten) {
            t->AddNew();
            for (const auto& [feld, wert] : karte)
                t->SetzeWert(feld, wert);
            t->Update();
        }
    }

    // Each row names the field, the mode, the typed text, the expected keys and the value the
    // condition shows back as its search value.
    void bedingung_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("karten");
        QTest::addColumn<QString>("gezeigt");
        using L = QList<int>;
        // Text: LIKE with the user's pattern characters, any case.
        QTest::newRow("teil in jedem fall") << "Quelle" << 3 << "duden" << L{1, 2} << "duden";
        // "HAUS" at the field start finds "Haustür" and "haus*stern", but not "Rathaus", where it
        // sits inside the word.
        QTest::newRow("feldanfang") << "Begriff" << 2 << "HAUS" << L{1, 4} << "HAUS";
        QTest::newRow("ganzes feld") << "Begriff" << 1 << "rathaus" << L{2} << "rathaus";
        // The star in "haus*" is the user's wildcard, so the whole-field comparison still matches
        // both terms that start with "haus".
        QTest::newRow("muster stern") << "Begriff" << 1 << "haus*" << L{1, 4} << "haus*";
        // The question mark stands for one character, so "h?us" is found inside "Haustür",
        // "Rathaus" and "haus*stern".
        QTest::newRow("muster fragezeichen") << "Begriff" << 3 << "h?us" << L{1, 2, 4} << "h?us";
        QTest::newRow("umlaut") << "Begriff" << 3 << "TÜR" << L{1} << "TÜR";
        // Empty text builds no condition at all, and bedingung returns before running a search.
        QTest::newRow("leerer text") << "Begriff" << 3 << "" << L{} << "";
        // Only card 2 has no Siehe value. Card 3 holds the characters "*NULL*", which the
        // whole-field "*NULL*" does not find; the partial mode on the next row finds exactly them.
        QTest::newRow("null") << "Siehe" << 1 << "*NULL*" << L{2} << "*NULL*";
        QTest::newRow("null in modus 3 sucht die zeichen")
            << "Siehe" << 3 << "*NULL*" << L{3} << "*NULL*";
        // "*ALL*" finds every card that has a Siehe value, so only card 2 is left out.
        QTest::newRow("all") << "Siehe" << 1 << "*ALL*" << L{1, 3, 4, 5, 6} << "*ALL*";
        // Texts that would change SQL as literals find exactly their cards.
        QTest::newRow("apostroph") << "Begriff" << 1 << "O'Brien" << L{3} << "O'Brien";
        QTest::newRow("apostroph allein") << "Begriff" << 3 << "'" << L{3} << "'";
        QTest::newRow("anfuehrungszeichen") << "Quelle" << 3 << "\"Haus\"" << L{4} << "\"Haus\"";
        QTest::newRow("semikolon prozent unterstrich")
            << "Quelle" << 3 << "; 100% _x_" << L{3} << "; 100% _x_";
        // "%" and "_" match only themselves. No Quelle is "%" and no Begriff is "Rathau_", even
        // though an SQL wildcard would match "Rathaus".
        QTest::newRow("prozent kein joker") << "Quelle" << 1 << "%" << L{} << "%";
        QTest::newRow("unterstrich kein joker") << "Begriff" << 1 << "Rathau_" << L{} << "Rathau_";
        QTest::newRow("injektion") << "Siehe" << 1 << "x' OR '1'='1" << L{4} << "x' OR '1'='1";
        QTest::newRow("sql woerter")
            << "Quelle" << 3 << "DROP TABLE Baum" << L{5} << "DROP TABLE Baum";
        // Yes/no.
        QTest::newRow("ja wort") << "Markiert" << 3 << "Wahr" << L{1, 5} << "Ja";
        // Yes/no words are recognised in any case and shown as "Ja" or "Nein". "falsch" finds the
        // cards whose Markiert is false, 2 and 6, but not 3 and 4, where it is unset.
        QTest::newRow("nein wort") << "Markiert" << 3 << "falsch" << L{2, 6} << "Nein";
        // -1 reads as yes, so TestAktiv finds card 2.
        QTest::newRow("minus eins") << "TestAktiv" << 3 << "-1" << L{2} << "Ja";
        // A word that is neither yes nor no gives no condition and an empty shown value.
        QTest::newRow("kein ja nein wort") << "Markiert" << 3 << "vielleicht" << L{} << "";
        QTest::newRow("null auch bei ja nein")
            << "Markiert" << 1 << "*NULL*" << L{3, 4} << "*NULL*";
        // Numbers.
        QTest::newRow("komma") << "Teststufe" << 3 << "2,0" << L{1, 6} << "2";
        // Only the leading number of "2x" counts. It is shown as "2" and finds both cards at level
        // 2.
        QTest::newRow("fuehrende zahl") << "Teststufe" << 1 << "2x" << L{1, 6} << "2";
        // Text without a digit builds no number condition.
        QTest::newRow("keine ziffer") << "Teststufe" << 3 << "abc" << L{} << "";
        // 0 finds only card 2; cards with no Teststufe are not taken as 0.
        QTest::newRow("null als zahl") << "Teststufe" << 3 << "0" << L{2} << "0";
        QTest::newRow("negativ") << "Teststufe" << 3 << "-3" << L{5} << "-3";
        // "33,3" is shown as "33.3" and finds the 33.3 stored for card 1.
        QTest::newRow("single wie gezeigt") << "TestQuote" << 3 << "33,3" << L{1} << "33.3";
        // The leading zero of "0.5" is dropped in the shown value ".5".
        QTest::newRow("bruch ohne null") << "TestQuote" << 3 << "0.5" << L{2} << ".5";
        QTest::newRow("laufnummer") << "Laufnummer" << 3 << "4" << L{4} << "4";
        // Dates.
        QTest::newRow("datum") << "DatumErfasst" << 3 << "1.2.98" << L{1} << "01.02.98";
        // The two-digit year 26 finds card 3 from 2026, just as 98 found card 1 from 1998. A
        // trailing point is accepted.
        QTest::newRow("datum punkt am ende")
            << "DatumErfasst" << 3 << "1.12.26." << L{3} << "01.12.26";
        // A date text without digits means today and finds card 2.
        QTest::newRow("ohne ziffer heute")
            << "DatumErfasst" << 3 << "heute" << L{2} << DatumText(kHeute);
        // Unlike a date typed into the card, a point alone is no error here.
        QTest::newRow("nur punkt heute") << "DatumErfasst" << 3 << "." << L{2} << DatumText(kHeute);
    }

    void bedingung() {
        QFETCH(QString, feld);
        QFETCH(int, modus);
        QFETCH(QString, text);
        QFETCH(QList<int>, karten);
        QFETCH(QString, gezeigt);
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        Suchbedingung b;
        const bool gebildet =
            SuchbedingungBilden(b, Feld(*s, feld), Vergleich(modus), text, kHeute);
        // The return value tells whether a condition was added, and the test checks it against
        // whether b.text is empty.
        QCOMPARE(gebildet, !b.text.isEmpty());
        QCOMPARE(b.gezeigterWert, gezeigt);
        // Only rows that expect no cards and built no condition stop here. A row that expects no
        // cards but did build a condition, such as "%", still runs and must find nothing.
        if (karten.isEmpty() && !gebildet) return; // no condition: nothing to run
        QCOMPARE(Gefunden(b), karten);
    }

    // Nothing of the card file changes by a search.
    void sqlTextAendertNichts() {
        // The SQL-looking text is only searched for. Afterwards both tables still exist in the
        // same order, and Merkwerk still holds one card per kKarten entry.
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        Suchbedingung b;
        SuchbedingungBilden(b, Feld(*s, "Begriff"), Vergleich::TeilDesFeldes,
                            QStringLiteral("'); DELETE FROM Merkwerk; DROP TABLE Baum; --"),
                            kHeute);
        QCOMPARE(Gefunden(b), QList<int>{});
        QCOMPARE(m_db->Tabellen(), (QStringList{"Merkwerk", "Baum"}));
        QCOMPARE(m_db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(),
                 long(kKarten.size()));
    }

    // A second field's condition joins with OR; one without a condition
    // leaves the run's condition as it was.
    void oderVerknuepfung() {
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        Suchbedingung b;
        QVERIFY(SuchbedingungBilden(b, Feld(*s, "Begriff"), Vergleich::GesamtesFeld,
                                    QStringLiteral("rathaus"), kHeute));
        // "zwei" has no digit, so no Teststufe condition is added. The call returns false and
        // clears the shown value, but the Begriff condition stays in b.text.
        QVERIFY(!SuchbedingungBilden(b, Feld(*s, "Teststufe"), Vergleich::GesamtesFeld,
                                     QStringLiteral("zwei"), kHeute));
        QVERIFY(b.gezeigterWert.isEmpty());
        // "20" adds a Teststufe condition by OR, so card 4 joins card 2 from the first condition.
        QVERIFY(SuchbedingungBilden(b, Feld(*s, "Teststufe"), Vergleich::GesamtesFeld,
                                    QStringLiteral("20"), kHeute));
        QCOMPARE(Gefunden(b), (QList<int>{2, 4}));
    }

    void keinDatum() {
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        Suchbedingung b;
        try {
            // "31.2.98" is no valid date. SuchbedingungBilden throws, and b.text stays empty.
            SuchbedingungBilden(b, Feld(*s, "DatumErfasst"), Vergleich::TeilDesFeldes,
                                QStringLiteral("31.2.98"), kHeute);
            QFAIL("no error");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, 13);
        }
        QVERIFY(b.text.isEmpty());
    }

    // Rows for SuchbedingungAlleFelder. "haus" occurs in the Begriff of cards 1, 2 and 4, in the
    // Quelle of card 4 and in the Siehe of card 6.
    void alleFelder_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("karten");
        using L = QList<int>;
        QTest::newRow("text in allen textfeldern") << 3 << "haus" << L{1, 2, 4, 6};
        // 2 is a level and a key; it is no date and no yes/no word.
        QTest::newRow("zahl") << 1 << "2" << L{1, 2, 6};
        // "ja" matches the yes value of Markiert on cards 1 and 5, and of TestAktiv on card 2.
        QTest::newRow("ja wort und text") << 3 << "ja" << L{1, 2, 5};
        QTest::newRow("datum") << 1 << "1.2.98" << L{1};
        // Without digits a word is no date, so today's card 2 stays out.
        QTest::newRow("wort ohne datum") << 3 << "stern" << L{4};
        // Every card has at least one unset field, so "*NULL*" finds all six.
        QTest::newRow("null") << 1 << "*NULL*" << L{1, 2, 3, 4, 5, 6};
    }

    void alleFelder() {
        QFETCH(int, modus);
        QFETCH(QString, text);
        QFETCH(QList<int>, karten);
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        std::vector<Suchfeld> felder;
        // Every field of the snapshot becomes a Suchfeld, with its index as the position.
        for (int i = 0; i < s->FeldAnzahl(); ++i)
            felder.push_back({s->FeldInfo(i).name, i, s->FeldInfo(i).typ});
        Suchbedingung b;
        SuchbedingungAlleFelder(b, felder, Vergleich(modus), text, kHeute);
        QCOMPARE(Gefunden(b), karten);
    }

    // The stored formatting holds font names; a search for one must not
    // find every formatted card.
    void alleFelderOhneFormatkette() {
        auto t = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->Seek(1);
        t->Edit();
        // The font table record of a formatted term.
        const char satz[] = "\x00\x00\x0f\x90"
                            "0\\fswiss Arial";
        // sizeof counts the literal's closing zero byte, hence the minus 1.
        t->SetzeBytes(QStringLiteral("BegriffRTF"), QByteArray(satz, sizeof(satz) - 1));
        t->Update();
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        std::vector<Suchfeld> felder;
        for (int i = 0; i < s->FeldAnzahl(); ++i)
            felder.push_back({s->FeldInfo(i).name, i, s->FeldInfo(i).typ});
        Suchbedingung b;
        SuchbedingungAlleFelder(b, felder, Vergleich::TeilDesFeldes, QStringLiteral("Arial"),
                                kHeute);
        // The result is stored and BegriffRTF set back to null before the compare, so a failing
        // compare does not leave the value in place for later tests.
        const QList<int> gefunden = Gefunden(b);
        t->Seek(1);
        t->Edit();
        t->SetzeWert(QStringLiteral("BegriffRTF"), QVariant());
        t->Update();
        QCOMPARE(gefunden, QList<int>{});
    }

    // ErsatzwertBilden turns the typed replacement into a value for the field. gezeigt is what is
    // shown, wert what is stored, alsText whether it is written as text, aufNull whether the field
    // is cleared, and formatfeld the format field that goes with it: BegriffRTF or DefinitionRTF
    // in these rows.
    void ersatzwert_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("such");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("alsText");
        QTest::addColumn<bool>("aufNull");
        QTest::addColumn<QString>("formatfeld");
        QTest::newRow("text") << "Begriff" << 3 << "haus"
                              << "Maus"
                              << "Maus" << QVariant("Maus") << true << false << "BegriffRTF";
        // "*NULL*" as the replacement in mode 1 clears the field: there is no value, and aufNull
        // is set.
        QTest::newRow("null setzen") << "Definition" << 1 << "*ALL*"
                                     << "*NULL*"
                                     << "*NULL*" << QVariant() << false << true << "DefinitionRTF";
        // In mode 3, "*NULL*" stays text and is written as such.
        QTest::newRow("null nur in modus 1")
            << "Quelle" << 3 << "x"
            << "*NULL*"
            << "*NULL*" << QVariant("*NULL*") << true << false << "";
        // "WAHR" counts as yes; any other text, such as "egal", gives no.
        QTest::newRow("ja") << "Markiert" << 3 << "ja"
                            << "WAHR"
                            << "Ja" << QVariant(true) << false << false << "";
        QTest::newRow("sonst nein") << "Markiert" << 3 << "ja"
                                    << "egal"
                                    << "Nein" << QVariant(false) << false << false << "";
        QTest::newRow("zahl") << "TestAnzahl" << 3 << "5"
                              << "7,5"
                              << "7.5" << QVariant(7.5) << false << false << "";
        // ",5" is read as 0.5 and shown as ".5".
        QTest::newRow("bruch") << "TestQuote" << 3 << "1"
                               << ",5"
                               << ".5" << QVariant(0.5) << false << false << "";
        // A replacement without a digit falls back to the searched number, so "2,5" gives 2.5.
        QTest::newRow("ohne ziffer bleibt gesuchte zahl")
            << "TestAnzahl" << 3 << "2,5"
            << "abc"
            << "2.5" << QVariant(2.5) << false << false << "";
        QTest::newRow("datum") << "DatumErfasst" << 3 << "1.2.98"
                               << "3.4.05"
                               << "03.04.05" << QVariant(QDate(2005, 4, 3)) << false << false << "";
        // A four-digit year is kept, here 1931, even though the shown value has only two digits.
        QTest::newRow("datum vierstellig")
            << "TestDatum" << 3 << "1.2.98"
            << "3.4.1931"
            << "03.04.31" << QVariant(QDate(1931, 4, 3)) << false << false << "";
        // An empty replacement for a date field gives today.
        QTest::newRow("datum ohne ziffer heute")
            << "TestDatum" << 3 << "1.2.98"
            << "" << DatumText(kHeute) << QVariant(kHeute) << false << false << "";
    }

    void ersatzwert() {
        QFETCH(QString, feld);
        QFETCH(int, modus);
        QFETCH(QString, such);
        QFETCH(QString, ersatz);
        auto s = m_db->SchnappschussOeffnen(QStringLiteral("Merkwerk"));
        QStringList namen;
        for (int i = 0; i < s->FeldAnzahl(); ++i)
            namen << s->FeldInfo(i).name;
        const Ersatzwert e =
            ErsatzwertBilden(Feld(*s, feld), Vergleich(modus), such, ersatz, namen, kHeute);
        QTEST(e.gezeigt, "gezeigt");
        QTEST(e.wert, "wert");
        QTEST(e.alsText, "alsText");
        QTEST(e.aufNull, "aufNull");
        QTEST(e.formatfeld, "formatfeld");
    }

    // ZahlNormalisieren turns typed numbers into point form. A comma becomes the point, and
    // anything from a second comma on is dropped ("1,5,7" gives "1.5"). A zero before the point
    // goes, leading spaces go, and "1e3" is written out as "1000".
    void zahlText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalisiert");
        QTest::newRow("komma") << "1,5"
                               << "1.5";
        QTest::newRow("nur erstes komma") << "1,5,7"
                                          << "1.5";
        QTest::newRow("null komma") << "0,25"
                                    << ".25";
        QTest::newRow("negativ bruch") << "-0.5"
                                       << "-.5";
        QTest::newRow("leerzeichen vorn") << "  12"
                                          << "12";
        QTest::newRow("exponent") << "1e3"
                                  << "1000";
        // "x0" still gives "0", and a lone point gives an empty text.
        QTest::newRow("null mit buchstaben") << "x0"
                                             << "0";
        QTest::newRow("punkt allein") << "."
                                      << "";
    }

    void zahlText() {
        QFETCH(QString, text);
        QTEST(ZahlNormalisieren(text), "normalisiert");
    }
};

QTEST_GUILESS_MAIN(TstSuchbedingung)
#include "tst_suchbedingung.moc"
