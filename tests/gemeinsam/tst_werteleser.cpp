// The one reader of leading numbers and of typed dates, with the rules
// each caller asks for. The rows where the readers of the programs once
// went their own ways are the ones that matter.

#include "gemeinsam/datumleser.h"
#include "gemeinsam/zahlleser.h"
#include "plattform/fehler.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(Zahlregeln)

namespace {

const double kUnendlich = std::numeric_limits<double>::infinity();

// "k": decimal comma, "e": exponent, "u": line breaks are blanks.
Zahlregeln Regeln(const char* art) {
    const QByteArray a(art);
    return {
        .komma = a.contains('k'), .exponent = a.contains('e'), .zeilenumbruch = a.contains('u')};
}

// The date read, or no date for the error of a text that is none.
QDate Lesen(const QString& text, Heute regel) {
    try {
        return DatumLesen(text, QDate(2026, 12, 13), regel);
    } catch (const Fehler& f) {
        if (f.nummer != Laufzeitfehler::TypenUnvertraeglich) throw;
        return {};
    }
}

} // namespace

class TestWerteleser : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void zahl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Zahlregeln>("regeln");
        QTest::addColumn<double>("wert");
        QTest::newRow("Blanks, Zahl, Rest") << " \t12.5mm" << Regeln("") << 12.5;
        QTest::newRow("Vorzeichen +") << "+7x" << Regeln("") << 7.0;
        QTest::newRow("Vorzeichen -") << "-3" << Regeln("") << -3.0;
        QTest::newRow("Blank nach Vorzeichen") << "- 5" << Regeln("") << 0.0;
        QTest::newRow("nur Punkt") << "." << Regeln("ke") << 0.0;
        QTest::newRow("nur Vorzeichen") << "-" << Regeln("ke") << 0.0;
        QTest::newRow("leer") << "" << Regeln("keu") << 0.0;
        QTest::newRow("Punkt vorn") << ".5" << Regeln("") << 0.5;
        QTest::newRow("Minus Punkt") << "-.5" << Regeln("") << -0.5;
        QTest::newRow("Punkt hinten") << "5." << Regeln("") << 5.0;
        QTest::newRow("zweiter Punkt") << "1.2.3" << Regeln("") << 1.2;
        // Line breaks in front: only the level input box skips them.
        QTest::newRow("Umbruch vorn") << "\r\n 7" << Regeln("e") << 0.0;
        QTest::newRow("Umbruch vorn erlaubt") << "\r\n 7" << Regeln("eu") << 7.0;
        // The decimal comma: only the designer's boxes take it.
        QTest::newRow("Komma") << "1,5" << Regeln("") << 1.0;
        QTest::newRow("Komma erlaubt") << "1,5" << Regeln("k") << 1.5;
        QTest::newRow("Komma vorn") << ",5" << Regeln("k") << 0.5;
        QTest::newRow("Punkt und Komma") << "1.234,5" << Regeln("k") << 1.234;
        // The exponent: the search and the level input read it, report
        // files and the designer do not.
        QTest::newRow("Exponent") << "2e3" << Regeln("") << 2.0;
        QTest::newRow("Exponent erlaubt") << "2e3" << Regeln("e") << 2000.0;
        QTest::newRow("Exponent negativ") << "25E-1x" << Regeln("e") << 2.5;
        QTest::newRow("Exponent ohne Ziffern") << "2e+" << Regeln("e") << 2.0;
        QTest::newRow("nur Exponent") << "e5" << Regeln("e") << 0.0;
        QTest::newRow("Punkt und Exponent") << "5.e2" << Regeln("e") << 500.0;
        QTest::newRow("zu gross") << "1e999" << Regeln("e") << kUnendlich;
        QTest::newRow("zu gross negativ") << "-1e999" << Regeln("e") << -kUnendlich;
        QTest::newRow("zu klein ist 0") << "1e-999" << Regeln("e") << 0.0;
        QTest::newRow("400 Ziffern") << QString(400, u'9') << Regeln("") << kUnendlich;
        // Only the digits 0 to 9 are digits.
        QTest::newRow("arabische Ziffern")
            << QStringLiteral(u"\u0663\u0664") << Regeln("keu") << 0.0;
        QTest::newRow("breite Ziffern") << QStringLiteral(u"\uff11\uff12") << Regeln("keu") << 0.0;
    }
    void zahl() {
        QFETCH(QString, text);
        QFETCH(Zahlregeln, regeln);
        QFETCH(double, wert);
        QCOMPARE(FuehrendeZahl(text, regeln), wert);
    }

    // The parts, for callers that round on the digits themselves.
    void zahlTeile() {
        const QString text = QStringLiteral("  -012.50e+3 Rest");
        const Zahlfund f = ZahlFinden(text, {.exponent = true});
        QVERIFY(f.gefunden);
        QVERIFY(f.negativ);
        QCOMPARE(f.ganz.toString(), QStringLiteral("012"));
        QCOMPARE(f.bruch.toString(), QStringLiteral("50"));
        QCOMPARE(f.exponent.toString(), QStringLiteral("+3"));
        const Zahlfund nichts = ZahlFinden(QStringLiteral("-.x"));
        QVERIFY(!nichts.gefunden);
        QVERIFY(nichts.ganz.isEmpty() && nichts.bruch.isEmpty());
    }

    // Per row the date under each rule for today (13.12.26); no date: the
    // text is none.
    void datum_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("ohneZeichen");
        QTest::addColumn<QDate>("ohneZiffer");
        const QDate heute(2026, 12, 13);
        const QDate keins;
        QTest::newRow("kurz") << "1.2.98" << QDate(1998, 2, 1) << QDate(1998, 2, 1);
        QTest::newRow("Buchstaben fallen weg")
            << "am 1.2.98!" << QDate(1998, 2, 1) << QDate(1998, 2, 1);
        QTest::newRow("Punkt am Ende") << "24.12.26." << QDate(2026, 12, 24) << QDate(2026, 12, 24);
        QTest::newRow("ohne Jahr") << "5.6" << QDate(2026, 6, 5) << QDate(2026, 6, 5);
        QTest::newRow("29 ist 2029") << "31.12.29" << QDate(2029, 12, 31) << QDate(2029, 12, 31);
        QTest::newRow("30 ist 1930") << "1.1.30" << QDate(1930, 1, 1) << QDate(1930, 1, 1);
        QTest::newRow("einstelliges Jahr") << "1.2.0" << QDate(2000, 2, 1) << QDate(2000, 2, 1);
        // Four digits too go through the two-digit year the field stores.
        QTest::newRow("vierstellig") << "3.4.1930" << QDate(1930, 4, 3) << QDate(1930, 4, 3);
        QTest::newRow("vierstellig 2050") << "1.2.2050" << QDate(1950, 2, 1) << QDate(1950, 2, 1);
        QTest::newRow("Schalttag") << "29.2.2000" << QDate(2000, 2, 29) << QDate(2000, 2, 29);
        QTest::newRow("leer") << "" << heute << heute;
        QTest::newRow("nur Buchstaben") << "gestern" << heute << heute;
        // A point alone: no date in a date field, today in a search.
        QTest::newRow("nur Punkt") << "." << keins << heute;
        QTest::newRow("nur Punkte") << " .. " << keins << heute;
        QTest::newRow("arabische Ziffern")
            << QStringLiteral(u"\u0661.\u0662.\u0669\u0668") << keins << heute;
        QTest::newRow("kein Tag") << "31.2.98" << keins << keins;
        QTest::newRow("eine Zahl") << "12" << keins << keins;
        QTest::newRow("zu viele Teile") << "1.2.3.4" << keins << keins;
        QTest::newRow("leerer Teil") << "1..98" << keins << keins;
        QTest::newRow("Teil zu lang") << "1.2.19980" << keins << keins;
        QTest::newRow("Jahr 0000") << "1.1.0000" << keins << keins;
    }
    void datum() {
        QFETCH(QString, text);
        QFETCH(QDate, ohneZeichen);
        QFETCH(QDate, ohneZiffer);
        QCOMPARE(Lesen(text, Heute::OhneZeichen), ohneZeichen);
        QCOMPARE(Lesen(text, Heute::OhneZiffer), ohneZiffer);
    }

    void datumText() {
        QCOMPARE(DatumText(QDate(2005, 3, 8)), QStringLiteral("08.03.05"));
        QCOMPARE(DatumText(QDate(1999, 12, 31)), QStringLiteral("31.12.99"));
    }
};

QTEST_GUILESS_MAIN(TestWerteleser)
#include "tst_werteleser.moc"
