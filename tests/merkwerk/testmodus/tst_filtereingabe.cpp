// What the filter panels make of typed text.

#include "merkwerk/testmodus/filtereingabe.h"

#include <QTest>

namespace {
const QDate kHeute(2026, 3, 15);
const QString kDatumFehlt = QStringLiteral("Bitte ein gültiges Datum eingeben (tt.mm.jj)!");

// The filter as text, or the message.
QString Text(const Eingabe<Datumsfilter>& e) {
    // With no parsed value the error message is returned instead, so one "erwartet" column holds
    // either outcome. A null QDate prints as an empty ISO string, so NieGetestet with no date, 0
    // days and no span reads "1  0  ".
    if (!e.wert) return e.fehler;
    const Datumsfilter& f = *e.wert;
    // The final two-argument arg fills %4 and %5 in one call.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(int(f.art))
        .arg(f.datum.toString(Qt::ISODate))
        .arg(f.tage)
        .arg(f.von.toString(Qt::ISODate), f.bis.toString(Qt::ISODate));
}
} // namespace

class TestFiltereingabe : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void datum_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("tage");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("erwartet");
        // The expected strings begin with int(f.art), so these rows pin NieGetestet to 1,
        // NichtGetestetSeit to 2, NichtGetestetSeitTagen to 3 and ErfasstZwischen to 4.
        const int nie = int(Datumsart::NieGetestet), seit = int(Datumsart::NichtGetestetSeit),
                  tage = int(Datumsart::NichtGetestetSeitTagen),
                  erfasst = int(Datumsart::ErfasstZwischen);
        // For NieGetestet the other texts are not read: "x" everywhere still yields a filter with
        // no date and 0 days rather than an error.
        QTest::newRow("nie getestet, Felder egal") << nie << "x"
                                                   << "x"
                                                   << "x"
                                                   << "x"
                                                   << "1  0  ";
        QTest::newRow("seit dem") << seit << "1.2.26"
                                  << ""
                                  << ""
                                  << ""
                                  << "2 2026-02-01 0  ";
        // An empty date field resolves to the day passed in, here kHeute, 2026-03-15.
        QTest::newRow("seit dem, leer ist heute") << seit << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "2 2026-03-15 0  ";
        // A date that does not exist, such as 30 February, gets the same message as text that is
        // no date at all.
        QTest::newRow("seit dem, kein Tag") << seit << "30.2.26"
                                            << ""
                                            << ""
                                            << "" << kDatumFehlt;
        QTest::newRow("seit dem, Unsinn") << seit << "1.2.3.4"
                                          << ""
                                          << ""
                                          << "" << kDatumFehlt;
        // Blanks around the number are accepted: " 14 " reads as 14.
        QTest::newRow("Tage") << tage << ""
                              << " 14 "
                              << ""
                              << ""
                              << "3  14  ";
        QTest::newRow("Tage 0") << tage << ""
                                << "0"
                                << ""
                                << ""
                                << "3  0  ";
        // The day count must be a whole number from 0 to 9999. Negative, fractional, empty and
        // 10000 all get this one message.
        const QString tageFehlt = QStringLiteral("Bitte eine Anzahl Tage von 0 bis 9999 eingeben!");
        QTest::newRow("Tage negativ") << tage << ""
                                      << "-1"
                                      << ""
                                      << "" << tageFehlt;
        QTest::newRow("Tage gebrochen") << tage << ""
                                        << "1,5"
                                        << ""
                                        << "" << tageFehlt;
        QTest::newRow("Tage leer") << tage << ""
                                   << ""
                                   << ""
                                   << "" << tageFehlt;
        QTest::newRow("Tage zu viele") << tage << ""
                                       << "10000"
                                       << ""
                                       << "" << tageFehlt;
        QTest::newRow("erfasst") << erfasst << ""
                                 << ""
                                 << "1.1.26"
                                 << "31.1.26"
                                 << "4  0 2026-01-01 2026-01-31";
        // A date written without a year ("5.3.") is expected to read as 2026-03-05. Equal ends are
        // accepted as a one-day span.
        QTest::newRow("erfasst an einem Tag") << erfasst << ""
                                              << ""
                                              << "5.3."
                                              << "5.3.26"
                                              << "4  0 2026-03-05 2026-03-05";
        // Only a reversed span gets its own message. An invalid end date, as in the next row,
        // falls back to the general date message.
        QTest::newRow("erfasst verkehrt") << erfasst << ""
                                          << ""
                                          << "2.1.26"
                                          << "1.1.26"
                                          << "Das erste Datum liegt nach dem zweiten!";
        QTest::newRow("erfasst, bis kein Datum") << erfasst << ""
                                                 << ""
                                                 << "1.1.26"
                                                 << "1.13.26" << kDatumFehlt;
    }
    void datum() {
        QFETCH(int, art);
        QFETCH(QString, datum);
        QFETCH(QString, tage);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        // Art and the four raw texts go in as one braced input, and today is passed separately so
        // the result does not depend on the clock.
        QTEST(Text(DatumsfilterLesen({Datumsart(art), datum, tage, von, bis}, kHeute)), "erwartet");
    }

    void stufen_data() {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("erwartet");
        // The bounds in the message are the 16-bit signed range. The "über 16 Bit" row shows that
        // 32768 is refused.
        const QString keineZahl =
            QStringLiteral("Bitte als Teststufe eine ganze Zahl von -32768 bis 32767 eingeben!");
        QTest::newRow("Bereich") << "1"
                                 << "3"
                                 << "1-3";
        QTest::newRow("eine Stufe") << "0"
                                    << "0"
                                    << "0-0";
        // "2,0" is accepted as 2 while "1.5" is refused, so only whole values pass, whatever their
        // notation. The output "-2-2" reads as von -2, bis 2.
        QTest::newRow("negativ") << "-2"
                                 << "2,0"
                                 << "-2-2";
        QTest::newRow("verkehrt") << "3"
                                  << "1"
                                  << "Die erste Teststufe ist grösser als die zweite!";
        QTest::newRow("leer") << ""
                              << "3" << keineZahl;
        QTest::newRow("gebrochen") << "1.5"
                                   << "3" << keineZahl;
        QTest::newRow("über 16 Bit") << "0"
                                     << "32768" << keineZahl;
        QTest::newRow("Text") << "zwei"
                              << "3" << keineZahl;
    }
    void stufen() {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        const Eingabe<Stufenbereich> e = StufenLesen(von, bis);
        QTEST(e.wert ? QStringLiteral("%1-%2").arg(e.wert->von).arg(e.wert->bis) : e.fehler,
              "erwartet");
    }

    void quote_data() {
        QTest::addColumn<QString>("text");
        // Valid rates are 0 to 100, so a negative expected value cannot be confused with a real
        // one.
        QTest::addColumn<double>("wert"); // -1: refused
        QTest::newRow("ganz") << "50" << 50.0;
        // Comma and dot both work as decimal separators.
        QTest::newRow("Komma") << "33,3" << 33.3;
        QTest::newRow("Punkt") << " 66.7 " << 66.7;
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("100") << "100" << 100.0;
        QTest::newRow("über 100") << "100,1" << -1.0;
        QTest::newRow("negativ") << "-1" << -1.0;
        QTest::newRow("leer") << "" << -1.0;
        // Text after the number, such as a percent sign, makes the whole input invalid.
        QTest::newRow("Prozentzeichen") << "50 %" << -1.0;
    }
    void quote() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        const Eingabe<double> e = QuoteLesen(text);
        if (wert < 0) {
            QVERIFY(!e.wert);
            QCOMPARE(e.fehler, QStringLiteral("Bitte eine Trefferquote von 0 bis 100 eingeben!"));
        } else {
            QVERIFY(e.wert);
            // QCOMPARE on double compares fuzzily, so 33.3 read from "33,3" matches the literal.
            QCOMPARE(*e.wert, wert);
        }
    }

    void felder() {
        // Dates are shown as dd.mm.yy with leading zeros.
        QCOMPARE(DatumFeld(QDate(2026, 3, 8)), QStringLiteral("08.03.26"));
        QCOMPARE(QuoteFeld(33.3), QStringLiteral("33,3"));
        // A whole rate is shown without a decimal part.
        QCOMPARE(QuoteFeld(50), QStringLiteral("50"));
        // What a field shows reads back as the same value.
        QCOMPARE(*QuoteLesen(QuoteFeld(66.7)).wert, 66.7);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no widgets needed.
QTEST_GUILESS_MAIN(TestFiltereingabe)
#include "tst_filtereingabe.moc"
