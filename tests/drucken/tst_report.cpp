/*
 * Reads, writes and checks report definitions: splitting a report file into program, name and
 * text, parsing the page line and up to 50 object lines into values, writing them back byte for
 * byte, reading numbers, splitting off lines, and computing cell sizes from the page values. kRep0
 * to kRep2 are complete example files; kSeite and kObjekt are the page and object lines of a new
 * report. Missing fields read as -1, which shows through in several of the expected numbers.
 */
#include "drucken/report.h"
#include "plattform/codepage1252.h"
#include "testsupport/testdienste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The name line is in code page 1252; read from disk it yields "Rückseite", as dateiVonPlatte
// checks.
const QByteArray kRep0 = "Merkwerk\r\n"
                         "R\xfc"
                         "ckseite\r\n"
                         "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;1;1;;\r\n"
                         "0;0;4909;3020;0;0;0;0;0;110;10;0;0;0;0;0;0;Arial;DefinitionRTF;\r\n"
                         "0;0;4909;3020;0;0;0;3;0;0;0;0;0;0;0;0;0;Arial;*G*;\r\n";
const QByteArray kRep1 = "Merkwerk\r\n"
                         "Vorderseite\r\n"
                         "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;\r\n"
                         "0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;\r\n"
                         "0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;\r\n"
                         "0;2041;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Quelle;\r\n"
                         "0;2268;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Siehe;\r\n"
                         "0;2494;4909;227;0;0;0;2;0;120;10;0;0;0;0;0;0;Arial;(DatumErfasst) "
                         "*40*(Laufnummer)*41*;\r\n";
// 72 rows in one column, with a page label that also carries the date placeholder.
const QByteArray kRep2 =
    "Merkwerk\r\n"
    "Inhaltsverzeichnis\r\n"
    "11905;16838;1134;1134;1134;1247;0;0;72;1;0;0;0;0;0;0;;\r\n"
    "0;0;9637;180;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*TITEL*;\r\n"
    "5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;Seite: *P* von *S* - "
    "Datum: *D*;\r\n";

const QString kObjekt =
    QStringLiteral("0;0;1440;360;0;0;0;1;0;120;12;0;0;0;0;0;0;Arial;Neues Objekt;");
// The page line written for a new report; it ends in ";;", while NeuerReportText has a single ";".
const QString kSeite = QStringLiteral("11906;16838;1134;1134;1134;1134;0;0;1;1;0;0;0;0;0;0;;");

QByteArray DateiLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The default reports read and written back give the same bytes.
    void zuruckschreiben_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("objekte");
        QTest::newRow("Rückseite") << kRep0 << 2;
        QTest::newRow("Vorderseite") << kRep1 << 5;
        QTest::newRow("Inhaltsverzeichnis") << kRep2 << 2;
    }
    void zuruckschreiben() {
        QFETCH(QByteArray, datei);
        QFETCH(int, objekte);
        TestDienste t;
        const ReportDatei gelesen = ReportDateiZerlegen(datei, Druckprogramm::Reportgenerator);
        QVERIFY(gelesen.gueltig);
        const ReportLesung r = ReportLesen(gelesen.text);
        QVERIFY(r.seitenzeile && r.objektzeile);
        // letztesObjekt is the index of the last object, so it is one less than the count.
        QCOMPARE(r.letztesObjekt, objekte - 1);
        Reportdefinition def = r.definition;
        def.name = gelesen.name;

        QTemporaryDir ordner;
        // The folder is given with a trailing "/", and schreibenKodierung passes one without; both
        // forms are accepted.
        QVERIFY(ReportDateiSchreiben(def, ordner.path() + QLatin1Char('/'),
                                     QStringLiteral("rep.rpt"), Druckprogramm::Reportgenerator));
        // The round trip has to reproduce the file exactly, line endings and empty trailing fields
        // included.
        QCOMPARE(DateiLesen(ordner.filePath(QStringLiteral("rep.rpt"))), datei);
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    void werteDerBeispiele() {
        const ReportLesung r =
            ReportLesen(QString::fromLatin1(kRep2).section(QStringLiteral("\r\n"), 2));
        const Reportdefinition& d = r.definition;
        // The seventh page field is the bottom margin, which differs from the other margins
        // (1247).
        QCOMPARE(d.seite[Seite::RandUnten], 1247);
        QCOMPARE(d.seite[Seite::Zeilen], 72);
        QCOMPARE(d.objekte[1].wert[Obj::Platzierung], 1);
        QCOMPARE(d.objekte[1].wert[Obj::Ausrichtung], 2);
        QCOMPARE(d.objekte[1].wert[Obj::Kursiv], 1);
        QCOMPARE(d.objekte[1].wert[Obj::Zusatz], -1);
        QCOMPARE(d.objekte[1].schrift, QStringLiteral("Arial"));
        QCOMPARE(d.objekte[1].inhalt, QStringLiteral("Seite: *P* von *S* - Datum: *D*"));
    }

    // The new report's page line has one ";" at its end; written back it has two.
    void neuerReport() {
        const ReportLesung r = ReportLesen(NeuerReportText());
        QVERIFY(r.seitenzeile && r.objektzeile);
        QCOMPARE(r.definition.seite[Seite::Rueckseite], 0);
        // The single ";" of the new report's page line comes back as the ";;" of kSeite.
        QCOMPARE(ReportText(r.definition), kSeite + QStringLiteral("\r\n") + kObjekt);
    }

    void lesenGrenzfaelle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("objekte");
        QTest::addColumn<QString>("inhaltErstes");
        QTest::addColumn<int>("rueckseite");
        const QString z = QStringLiteral("\r\n");
        QTest::newRow("Semikolon im Inhalt")
            << kSeite + z + QStringLiteral("0;0;1;1;0;0;0;1;0;120;10;0;0;0;0;0;0;Arial;a;b;c;") << 1
            << QStringLiteral("a") << 0;
        QTest::newRow("14 Seitenwerte")
            << QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14;") + z + kObjekt << 1
            << QStringLiteral("Neues Objekt") << -1;
        QTest::newRow("Leerzeile beendet")
            << kSeite + z + kObjekt + z + z + kObjekt << 1 << QStringLiteral("Neues Objekt") << 0;
        QTest::newRow("aussen Blanks")
            << kSeite + z + QStringLiteral("0;0;1;1;0;0;0;1;0;0;0;0;0;0;0;0;0;  Arial ;  x y ;")
            << 1 << QStringLiteral("x y") << 0;
        QTest::newRow("nur Seitenzeile") << kSeite + z << 0 << QString() << 0;
        // Empty text gives no page line and leaves the back-side value at -1.
        QTest::newRow("leer") << QString() << 0 << QString() << -1;
    }
    void lesenGrenzfaelle() {
        QFETCH(QString, text);
        QFETCH(int, objekte);
        QFETCH(QString, inhaltErstes);
        QFETCH(int, rueckseite);
        const ReportLesung r = ReportLesen(text);
        QCOMPARE(r.letztesObjekt, objekte - 1);
        QCOMPARE(r.objektzeile, objekte > 0);
        QCOMPARE(r.seitenzeile, !text.isEmpty());
        QCOMPARE(r.definition.seite[Seite::Rueckseite], rueckseite);
        if (objekte > 0) QCOMPARE(r.definition.objekte[0].inhalt, inhaltErstes);
    }

    void sechzigObjekte() {
        QStringList zeilen{kSeite};
        for (int i = 0; i < 60; ++i) {
            zeilen << QStringLiteral("%1;0;1;1;0;0;0;1;0;120;10;0;0;0;0;0;0;Arial;O%1;").arg(i);
        }
        const ReportLesung r = ReportLesen(zeilen.join(QStringLiteral("\r\n")));
        // Of 60 object lines, only the first 50 are kept (indexes 0 to 49).
        QCOMPARE(r.letztesObjekt, 49);
        QCOMPARE(r.definition.objekte[49].inhalt, QStringLiteral("O49"));
        QCOMPARE(r.definition.objekte[49].wert[Obj::Links], 49);
    }

    // A short object line keeps -1 for what it does not supply; the text
    // written back reads as the same definition.
    void kurzeObjektzeile() {
        // "abc" reads as 0, and the final "7", with no closing ";", is not taken, so the height
        // stays -1.
        const ReportLesung r = ReportLesen(kSeite + QStringLiteral("\r\n5;6;abc;7"));
        const Reportobjekt& o = r.definition.objekte.at(0);
        QCOMPARE(o.wert[Obj::Links], 5);
        QCOMPARE(o.wert[Obj::Breite], 0);
        QCOMPARE(o.wert[Obj::Hoehe], -1);
        QCOMPARE(o.schrift, QString());
        // The -1 values survive writing and reading back unchanged.
        QCOMPARE(ReportLesen(ReportText(r.definition)).definition.objekte.at(0).wert, o.wert);
    }

    void zahlen_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("wert");
        // Rounded to the nearest integer, with halves going to the even neighbour: 2.5 → 2, 3.5 →
        // 4, -2.5 → -2.
        QTest::newRow("120.6") << QStringLiteral("120.6") << 121;
        // A comma ends the number, so only the 12 is read.
        QTest::newRow("12,5") << QStringLiteral("12,5") << 12;
        QTest::newRow("Buchstaben") << QStringLiteral("abc") << 0;
        QTest::newRow("-720") << QStringLiteral("-720") << -720;
        QTest::newRow("2.5 gerade") << QStringLiteral(" 2.5") << 2;
        QTest::newRow("3.5 gerade") << QStringLiteral("3.5") << 4;
        QTest::newRow("-2.5") << QStringLiteral("-2.5") << -2;
        QTest::newRow("2.50001") << QStringLiteral("2.50001") << 3;
        // Rounded on the digits: a double would make a half of it.
        QTest::newRow("knapp über 2.5") << QStringLiteral("2.5000000000000000001") << 3;
        // No exponent is read, so "1e3" stops after the 1.
        QTest::newRow("kein Exponent") << QStringLiteral("1e3") << 1;
        QTest::newRow(".5") << QStringLiteral(".5") << 0;
        QTest::newRow("+7x") << QStringLiteral("+7x") << 7;
        QTest::newRow("leer") << QString() << 0;
        QTest::newRow("nur Zeichen") << QStringLiteral("-") << 0;
        // Values beyond the int range are clamped to its limits.
        QTest::newRow("zu gross") << QStringLiteral("99999999999999999999") << 2147483647;
        QTest::newRow("zu klein") << QStringLiteral("-99999999999") << int(-2147483647 - 1);
    }
    void zahlen() {
        QFETCH(QString, feld);
        QFETCH(int, wert);
        QCOMPARE(ZahlLesen(feld), wert);
    }

    void zeileAbtrennen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("rest");
        QTest::newRow("zwei Zeilen")
            << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a") << QStringLiteral("b\r\n");
        QTest::newRow("ohne CR LF")
            << QStringLiteral("a\rb") << QStringLiteral("a\rb") << QString();
        // A lone CR is no line break; the function returns the first line and leaves the rest in
        // text.
        QTest::newRow("nur CR LF") << QStringLiteral("\r\n") << QString() << QString();
    }
    void zeileAbtrennen() {
        QFETCH(QString, text);
        QFETCH(QString, zeile);
        QFETCH(QString, rest);
        QCOMPARE(ZeileAbtrennen(text), zeile);
        QCOMPARE(text, rest);
    }

    void dateiGueltigkeit_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<bool>("merkwerk");
        QTest::addColumn<bool>("reportgenerator");
        QTest::newRow("ohne Objektzeile")
            << QByteArray("Merkwerk\r\nN\r\n1;2;\r\n") << true << false;
        QTest::newRow("mit Objektzeile")
            << QByteArray("Merkwerk\r\nN\r\n1;2;\r\n3;4;\r\n") << true << true;
        QTest::newRow("Gross/klein")
            << QByteArray("merkwerk\r\nN\r\n1;2;\r\n3;4;\r\n") << false << false;
        QTest::newRow("zu wenig Zeilen") << QByteArray("Merkwerk\r\nN\r\n") << false << false;
        // An unterminated page line still counts for Merkwerk, but not as an object line for
        // Reportgenerator.
        QTest::newRow("letzte Zeile ohne Ende")
            << QByteArray("Merkwerk\r\nN\r\n1;2;") << true << false;
        QTest::newRow("LF allein") << QByteArray("Merkwerk\nN\n1;2;\n3;4;\n") << true << true;
        QTest::newRow("leer") << QByteArray() << false << false;
    }
    void dateiGueltigkeit() {
        QFETCH(QByteArray, datei);
        QFETCH(bool, merkwerk);
        QFETCH(bool, reportgenerator);
        QCOMPARE(ReportDateiZerlegen(datei, Druckprogramm::Merkwerk).gueltig, merkwerk);
        QCOMPARE(ReportDateiZerlegen(datei, Druckprogramm::Reportgenerator).gueltig,
                 reportgenerator);
        const ReportDatei r = ReportDateiZerlegen(datei, Druckprogramm::Merkwerk);
        if (r.gueltig) {
            QCOMPARE(r.name, QStringLiteral("N"));
            // The text starts with "1;2;" followed by CR LF, even for LF-only input and for an
            // unterminated last line.
            QVERIFY(r.text.startsWith(QStringLiteral("1;2;\r\n")));
        }
    }

    void dateiVonPlatte() {
        TestDienste t;
        QTemporaryDir ordner;
        QVERIFY(
            !ReportDateiLesen(ordner.filePath(QStringLiteral("fehlt.rpt")), Druckprogramm::Merkwerk)
                 .gueltig);
        // A folder instead of a file is just as invalid as a missing file, and neither raises a
        // dialog.
        QVERIFY(!ReportDateiLesen(ordner.path(), Druckprogramm::Merkwerk).gueltig);
        QFile f(ordner.filePath(QStringLiteral("a.rpt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kRep0);
        f.close();
        const ReportDatei r = ReportDateiLesen(f.fileName(), Druckprogramm::Merkwerk);
        QVERIFY(r.gueltig);
        QCOMPARE(r.name, QStringLiteral("Rückseite"));
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // Characters outside Windows-1252 become "?"; the name is kept as it is.
    void schreibenKodierung() {
        TestDienste t;
        QTemporaryDir ordner;
        Reportdefinition d = ReportLesen(NeuerReportText()).definition;
        d.name = QStringLiteral(" Größe € ✓ ");
        d.objekte[0].inhalt = QStringLiteral("  Grüße  ");
        QVERIFY(ReportDateiSchreiben(d, ordner.path(), QStringLiteral("k.rpt"),
                                     Druckprogramm::Reportgenerator));
        const QByteArray bytes = DateiLesen(ordner.filePath(QStringLiteral("k.rpt")));
        QVERIFY(bytes.startsWith("Merkwerk\r\n Gr\xf6\xdf"
                                 "e \x80 ? \r\n"));
        QVERIFY(bytes.endsWith(";Arial;Gr\xfc\xdf"
                               "e;\r\n"));
    }

    void schreibenFehler_data() {
        QTest::addColumn<int>("programm");
        QTest::addColumn<QString>("ort");
        QTest::newRow("merkwerk") << int(Druckprogramm::Merkwerk) << QStringLiteral("3_132");
        QTest::newRow("mw2rep") << int(Druckprogramm::Reportgenerator) << QStringLiteral("1_90");
    }
    void schreibenFehler() {
        QFETCH(int, programm);
        QFETCH(QString, ort);
        TestDienste t;
        QTemporaryDir ordner;
        const Reportdefinition d = ReportLesen(NeuerReportText()).definition;
        // An empty folder or an empty file name fails without any dialog.
        QVERIFY(
            !ReportDateiSchreiben(d, QString(), QStringLiteral("a.rpt"), Druckprogramm(programm)));
        QVERIFY(!ReportDateiSchreiben(d, ordner.path(), QString(), Druckprogramm(programm)));
        QVERIFY(t.dialoge.texte().isEmpty());

        t.dialoge.Antwort(Knopf::Ignorieren);
        // A folder that does not exist raises one dialog, and its location code depends on the
        // program.
        QVERIFY(!ReportDateiSchreiben(d, ordner.filePath(QStringLiteral("fehlt")),
                                      QStringLiteral("a.rpt"), Druckprogramm(programm)));
        QCOMPARE(t.dialoge.texte().size(), 1);
        QVERIFY(t.dialoge.texte()[0].startsWith(QStringLiteral("Error in Module: ") + ort +
                                                QStringLiteral("\r\n")));
    }

    void zellen_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QList<int>>("masse"); // breite, innen, hoehe, innen, je Seite
        QTest::newRow("Rückseite")
            << QStringLiteral("11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;1;1;")
            << QList<int>{5952, 5118, 4209, 3245, 8};
        QTest::newRow("Inhaltsverzeichnis")
            << QStringLiteral("11905;16838;1134;1134;1134;1247;0;0;72;1;0;0;0;0;0;0;")
            << QList<int>{9637, 9637, 200, 200, 72};
        QTest::newRow("negativ abgerundet")
            << QStringLiteral("100;100;151;0;0;0;0;0;1;2;0;0;0;0;0;0;")
            << QList<int>{-26, -26, 100, 100, 2};
        // Zero rows give a row height of 0 and no cells per sheet.
        QTest::newRow("keine Zeilen") << QStringLiteral("100;100;0;0;0;0;0;0;0;2;0;0;0;0;0;0;")
                                      << QList<int>{50, 50, 0, 0, 0};
        // Missing fields read as -1, so each inner size is 0 minus two inner margins of -1, which
        // gives 2.
        QTest::newRow("fehlende Werte") << QStringLiteral("100;") << QList<int>{0, 2, 0, 2, 0};
    }
    void zellen() {
        QFETCH(QString, seite);
        QFETCH(QList<int>, masse);
        const Zellenmasse z = ZellenBerechnen(ReportLesen(seite).definition.seite);
        QCOMPARE((QList<int>{z.breite, z.innenBreite, z.hoehe, z.innenHoehe, z.jeSeite}), masse);
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
