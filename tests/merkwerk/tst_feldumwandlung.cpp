/*
 * Data-driven QtTest cases for the conversions that turn typed card input into stored text: dates,
 * numbers, yes/no words, whole field entries checked against a field's type and size, and stored
 * values turned back into text. Each test pairs a _data slot, which fills a table of named rows,
 * with a slot of the same name that fetches one row, calls the conversion and compares. The
 * date-bearing tests fix today as 13 December 2026, so rows that expect today read 13.12.26. Rows
 * with an empty expected date instead require a thrown Fehler.
 */
#include "merkwerk/feldnamen.h"
#include "merkwerk/feldpruefung.h"
#include "merkwerk/feldumwandlung.h"

#include <QTest>

class TestFeldumwandlung : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void datum_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert"); // empty: no date, error
        // Day and month get a leading zero and the year keeps two digits, so 1.2.98 is stored as
        // 01.02.98.
        QTest::newRow("kurz") << "1.2.98"
                              << "01.02.98";
        QTest::newRow("zweistellig 2000er") << "31.12.29"
                                            << "31.12.29";
        // A four-digit year is cut to its last two digits, so 1930 is stored as 30.
        QTest::newRow("vierstellig") << "3.4.1930"
                                     << "03.04.30";
        QTest::newRow("Punkt am Ende") << "24.12.26."
                                       << "24.12.26";
        // With no year given, the year of heute is filled in: 2026 gives 26.
        QTest::newRow("ohne Jahr") << "5.6"
                                   << "05.06.26";
        // Characters other than digits and points are dropped before the parts are read.
        QTest::newRow("Buchstaben fallen weg") << "am 1.2.98!"
                                               << "01.02.98";
        // Input with no digits at all, whether empty or only letters, yields the date passed as
        // heute.
        QTest::newRow("leer ist heute") << ""
                                        << "13.12.26";
        QTest::newRow("nur Buchstaben ist heute") << "gestern"
                                                  << "13.12.26";
        // February has no 31st day, so this must fail rather than roll over into March.
        QTest::newRow("kein Tag") << "31.2.98"
                                  << "";
        // A single number, four parts and an empty part between two points are each rejected.
        QTest::newRow("eine Zahl") << "12"
                                   << "";
        QTest::newRow("zu viele Teile") << "1.2.3.4"
                                        << "";
        QTest::newRow("leerer Teil") << "1..98"
                                     << "";
        // Unlike a search text, a point alone is no date here.
        QTest::newRow("nur Punkt") << "."
                                   << "";
    }
    void datum() {
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        // A fixed day instead of the clock keeps the rows that expect today stable.
        const QDate heute(2026, 12, 13);
        // An empty expected value selects the error branch: the call must throw a Fehler whose
        // nummer is 13. Returning normally, or throwing any other number, leaves fehler false and
        // fails the row.
        if (gespeichert.isEmpty()) {
            bool fehler = false;
            try {
                DatumUmwandeln(eingabe, heute);
            } catch (const Fehler& f) {
                fehler = f.nummer == 13;
            }
            QVERIFY(fehler);
        } else {
            QCOMPARE(DatumUmwandeln(eingabe, heute), gespeichert);
        }
    }

    // Columns: the typed text, the decimal separator to store, the expected value, and whether the
    // input was flagged faulty.
    void zahl_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("dezimal");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("fehlerhaft");
        // Empty input reads as 0 and is not faulty.
        QTest::newRow("leer") << ""
                              << ","
                              << "0" << false;
        QTest::newRow("ganz") << "42"
                              << ","
                              << "42" << false;
        QTest::newRow("Komma bleibt") << "1,5"
                                      << ","
                                      << "1,5" << false;
        // Either a point or a comma in the input becomes the separator given in dezimal.
        QTest::newRow("Punkt wird Komma") << "1.5"
                                          << ","
                                          << "1,5" << false;
        QTest::newRow("Komma wird Punkt") << "1,5"
                                          << "."
                                          << "1.5" << false;
        // A leading minus is kept.
        QTest::newRow("negativ") << "-3"
                                 << "."
                                 << "-3" << false;
        // On faulty input the value is what was read before the first unreadable character: 12a
        // gives 12, 1.2.3 stops at the second separator giving 1,2, and 5-3 gives 5 because a
        // minus only counts at the start.
        QTest::newRow("Buchstabe") << "12a"
                                   << ","
                                   << "12" << true;
        QTest::newRow("zweites Trennzeichen") << "1.2.3"
                                              << ","
                                              << "1,2" << true;
        QTest::newRow("Minus später") << "5-3"
                                      << "."
                                      << "5" << true;
        // With nothing readable the value falls back to 0 while still being flagged.
        QTest::newRow("nichts lesbar") << "abc"
                                       << ","
                                       << "0" << true;
        // A blank is not read as a group separator, so 1 000 stops after the 1.
        QTest::newRow("Blank") << "1 000"
                               << "."
                               << "1" << true;
    }
    void zahl() {
        QFETCH(QString, eingabe);
        QFETCH(QString, dezimal);
        bool fehlerhaft = false;
        // Only the first character of dezimal is passed. The faulty flag comes back through
        // fehlerhaft and is compared after the call.
        QTEST(ZahlPruefen(eingabe, dezimal[0], fehlerhaft), "wert");
        QTEST(fehlerhaft, "fehlerhaft");
    }

    // What a typed value becomes before it is written, by the type and size
    // of its field; the decimal separator of the system is the comma.
    void feldeingabe_data() {
        // Columns: the field number, the field type and size as ints, the typed input, and the
        // expected stored value, message and whether the value is written.
        QTest::addColumn<int>("feld");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("groesse");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("schreiben");
        const QString fehlerhaft = QStringLiteral("Fehlerhafte Eingabe!");
        const QString zuLang = QStringLiteral(u"Maximale Eingabelänge überschritten!");
        const QString begriffRtf = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\plain\\f0\\fs20\\b %1}");
        // FeldTyp values go into the table as int to match the int column; feldeingabe casts them
        // back.
        const int datum = int(FeldTyp::Datum), zahl = int(FeldTyp::Integer16),
                  single = int(FeldTyp::Single), janein = int(FeldTyp::JaNein),
                  text = int(FeldTyp::Text), memo = int(FeldTyp::Memo);
        using namespace Kartenfeld;
        QTest::newRow("Datum") << int(DatumErfasst) << datum << 8 << "1.2.98"
                               << "01.02.98"
                               << "" << true;
        QTest::newRow("Datum leer ist heute") << int(TestDatum) << datum << 8 << ""
                                              << "13.12.26"
                                              << "" << true;
        QTest::newRow("Zahl") << int(Teststufe) << zahl << 2 << "3"
                              << "3"
                              << "" << true;
        // A number with a trailing letter keeps its leading digits and is still written, but with
        // the faulty-input message.
        QTest::newRow("Zahl mit Buchstaben") << int(Teststufe) << zahl << 2 << "3a"
                                             << "3" << fehlerhaft << true;
        QTest::newRow("Dezimalpunkt wird Komma") << int(TestQuote) << single << 4 << "33.5"
                                                 << "33,5"
                                                 << "" << true;
        // A yes word in a yes/no field is stored as Ja.
        QTest::newRow("Ja-Wort") << int(TestAktiv) << janein << 1 << "j"
                                 << "Ja"
                                 << "" << true;
        // An unknown yes/no word is the only row here that is not written: the input stays as
        // typed and the message says it is faulty.
        QTest::newRow("kein Ja-Nein-Wort") << int(Markiert) << janein << 1 << "vielleicht"
                                           << "vielleicht" << fehlerhaft << false;
        QTest::newRow("Text passt") << int(Quelle) << text << 5 << "Buch1"
                                    << "Buch1"
                                    << "" << true;
        // Text longer than groesse is cut to its first 5 characters and still written with the
        // length message, so Buch 12 becomes Buch followed by a blank.
        QTest::newRow("Text zu lang") << int(Quelle) << text << 5 << "Buch 12"
                                      << "Buch " << zuLang << true;
        // The term counts its plain text, not its RTF; when it is too long,
        // the plain text the field shows is what is cut and stored.
        QTest::newRow("Begriff passt als Klartext")
            << int(BegriffRTF) << text << 5 << begriffRtf.arg("Haus") << begriffRtf.arg("Haus")
            << "" << true;
        // Hausaufgabe has 11 characters, over the size 5. The callback in feldeingabe returns
        // Gezeigter Begriff, and its first five characters, Gezei, are stored.
        QTest::newRow("Begriff zu lang")
            << int(BegriffRTF) << text << 5 << begriffRtf.arg("Hausaufgabe") << "Gezei" << zuLang
            << true;
        // A memo ignores groesse 0, and 32000 characters still fit.
        QTest::newRow("Memo passt") << int(DefinitionRTF) << memo << 0 << QString(32000, u'x')
                                    << QString(32000, u'x') << "" << true;
        // At 32001 characters the memo is cut to 32000 and a closing brace is appended after the
        // cut.
        QTest::newRow("Memo zu lang") << int(DefinitionRTF) << memo << 0 << QString(32001, u'x')
                                      << QString(32000, u'x') + u'}' << zuLang << true;
    }
    void feldeingabe() {
        QFETCH(int, feld);
        QFETCH(int, typ);
        QFETCH(int, groesse);
        QFETCH(QString, eingabe);
        // Only typ and groesse of the definition are set; the other members keep their defaults.
        FeldDefinition def;
        def.typ = FeldTyp(typ);
        def.groesse = groesse;
        // The arguments are the field number, the definition, the input, today, the comma as the
        // decimal separator, and a callback that gives the text the field shows.
        const Feldeingabe e = FeldeingabePruefen(feld, def, eingabe, QDate(2026, 12, 13), u',', [] {
            return QStringLiteral("Gezeigter Begriff");
        });
        QTEST(e.wert, "wert");
        QTEST(e.meldung, "meldung");
        QTEST(e.schreiben, "schreiben");
    }

    // An impossible date in a date field must throw through FeldeingabePruefen as well, with the
    // number Laufzeitfehler::TypenUnvertraeglich.
    void feldeingabeKeinDatum() {
        FeldDefinition def;
        def.typ = FeldTyp::Datum;
        try {
            FeldeingabePruefen(Kartenfeld::DatumErfasst, def, QStringLiteral("31.2.98"),
                               QDate(2026, 12, 13), u',', {});
            // Reached only if no Fehler was thrown.
            QFAIL("no error");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, Laufzeitfehler::TypenUnvertraeglich);
        }
    }

    void jaNein_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("wert");
        // Yes words in any letter case, in German or English, and the digits 1 and -1 all map to
        // Ja.
        for (const char* ja : {"ja", "J", "Yes", "y", "TRUE", "wahr", "1", "-1"})
            QTest::newRow(ja) << ja << "Ja";
        for (const char* nein : {"nein", "N", "no", "false", "Falsch", "0"})
            QTest::newRow(nein) << nein << "Nein";
        // Words outside both lists, and the digit 2, give no value. value_or turns that empty
        // optional into an empty string for the comparison.
        QTest::newRow("vielleicht") << "vielleicht"
                                    << "";
        QTest::newRow("grau") << "2"
                              << "";
    }
    void jaNein() {
        QFETCH(QString, eingabe);
        QFETCH(QString, wert);
        QCOMPARE(JaNeinUmwandeln(eingabe).value_or(QString()), wert);
    }

    void alsText_data() {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("text");
        // An invalid QVariant gives empty text.
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("ganz") << QVariant(-7) << "-7";
        // A float widened to double still prints as 33.3, without the float's extra digits.
        QTest::newRow("single") << QVariant(double(33.3f)) << "33.3";
        // Dates print as two-digit day, month and year, separated by points.
        QTest::newRow("datum") << QVariant(QDate(1998, 2, 1)) << "01.02.98";
        QTest::newRow("text") << QVariant(QStringLiteral("Grün")) << "Grün";
        // A bool gives empty text, unlike the Ja and Nein produced by JaNeinUmwandeln.
        QTest::newRow("ja/nein") << QVariant(true) << "";
    }
    void alsText() {
        QFETCH(QVariant, wert);
        QTEST(WertAlsText(wert), "text");
    }
};

// Runs without a GUI application, since these conversions need no widgets.
QTEST_GUILESS_MAIN(TestFeldumwandlung)
#include "tst_feldumwandlung.moc"
