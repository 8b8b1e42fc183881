/*
 * Tests that loading a program folder's report files and writing the default report files give the
 * expected list and the exact bytes on disk. Each test slot makes its own TestDienste and
 * temporary folder, so no state passes between tests. Each writes files or leaves the folder
 * empty, calls ReportsLaden or StandardReportsSchreiben, and compares names, texts and file
 * contents. The default files are held byte for byte as constants, and Report builds the smallest
 * file that loads.
 */
#include "drucken/reports.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened yields "<fehlt>" rather than an empty array, so a missing file
// fails the comparison with a readable value.
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// WriteOnly truncates, so whatever the file held before is gone once the new bytes are written.
void Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Names come in list order, so comparing the result also checks the order of the reports.
QStringList Namen(const Reportliste& l) {
    QStringList n;
    for (const Reporteintrag& r : l.reports)
        n << r.name;
    return n;
}

// The default files as they must lie on disk: Windows-1252, CR LF.
const QByteArray kRep0 = "Merkwerk\r\n"
                         "R\xFC"
                         "ckseite\r\n"
                         "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;1;1;;\r\n"
                         "0;0;4909;3020;0;0;0;0;0;110;10;0;0;0;0;0;0;Arial;DefinitionRTF;\r\n"
                         "0;0;4909;3020;0;0;0;3;0;0;0;0;0;0;0;0;0;Arial;*G*;\r\n";
const QByteArray kRep1 =
    "Merkwerk\r\n"
    "Vorderseite\r\n"
    "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;\r\n"
    "0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;\r\n"
    "0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;\r\n"
    "0;2041;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Quelle;\r\n"
    "0;2268;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Siehe;\r\n"
    "0;2494;4909;227;0;0;0;2;0;120;10;0;0;0;0;0;0;Arial;(DatumErfasst) *40*(Laufnummer)*41*;\r\n";
const QByteArray kRep2 = "Merkwerk\r\n"
                         "Inhaltsverzeichnis\r\n"
                         "11905;16838;1134;1134;1134;1247;0;0;72;1;0;0;0;0;0;0;;\r\n"
                         "0;0;9637;180;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*TITEL*;\r\n"
                         "5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;Seite: *P* von "
                         "*S* - Datum: *D*;\r\n";

// A valid report file whose text is its page line only.
QByteArray Report(const QByteArray& name) {
    // Three lines: the identifier, the name and a page line. The "ohne Seitenzeile" row shows that
    // a file lacking the third line does not load. For example, Report("A") gives
    // "Merkwerk\r\nA\r\n11905;…".
    return "Merkwerk\r\n" + name + "\r\n11905;16838;0;0;0;0;0;0;1;1;0;0;0;0;0;0;;\r\n";
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // An empty program folder gets the three default files, byte for byte,
    // and lists them in the folder's order; their texts are the lines after
    // the name.
    void standardreports() {
        // TestDienste records dialog texts; the checks at the end of a test rely on it to prove
        // that nothing was shown.
        TestDienste t;
        QTemporaryDir dir;
        Reportliste l;
        // The folder is always passed with a trailing slash.
        ReportsLaden(l, dir.path() + QLatin1Char('/'));
        // The name-sorted listing proves that exactly these three files, and no others, were
        // created.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({"rep0.rpt", "rep1.rpt", "rep2.rpt"}));
        QCOMPARE(Lesen(dir.filePath("rep0.rpt")), kRep0);
        QCOMPARE(Lesen(dir.filePath("rep1.rpt")), kRep1);
        QCOMPARE(Lesen(dir.filePath("rep2.rpt")), kRep2);
        QCOMPARE(Namen(l), QStringList({"Rückseite", "Vorderseite", "Inhaltsverzeichnis"}));
        // indexOf("11905") finds the start of the page line, so the expected text is everything
        // after the name line.
        QCOMPARE(l.reports[1].text, QString::fromLatin1(kRep1.mid(kRep1.indexOf("11905"))));
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // Writing the defaults again replaces longer files of the same names.
    void standardreportsErsetzen() {
        TestDienste t;
        QTemporaryDir dir;
        // 2000 bytes is longer than any default, so any old bytes left past the new end would make
        // the comparisons fail.
        for (const char* name : {"rep0.rpt", "rep1.rpt", "rep2.rpt"})
            Schreiben(dir.filePath(name), QByteArray(2000, 'x'));
        StandardReportsSchreiben(dir.path() + QLatin1Char('/'));
        QCOMPARE(Lesen(dir.filePath("rep0.rpt")), kRep0);
        QCOMPARE(Lesen(dir.filePath("rep1.rpt")), kRep1);
        QCOMPARE(Lesen(dir.filePath("rep2.rpt")), kRep2);
    }

    // A folder that already holds one valid report gets no defaults: both the list and the folder
    // hold that file alone.
    void einReportOhneStandards() {
        TestDienste t;
        QTemporaryDir dir;
        Schreiben(dir.filePath("karten.rpt"), Report("Karteikarten"));
        Reportliste l;
        ReportsLaden(l, dir.path() + QLatin1Char('/'));
        QCOMPARE(Namen(l), QStringList{"Karteikarten"});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"karten.rpt"});
    }

    // 25 valid files are written, but only the first 21 in folder order are expected in the list.
    void hoechstens21() {
        TestDienste t;
        QTemporaryDir dir;
        QStringList erwartet;
        for (int i = 0; i < 25; ++i) {
            const QByteArray name = "Report " + QByteArray::number(i).rightJustified(2, '0');
            // Zero padding makes "r05.rpt" sort before "r10.rpt", so folder order matches i.
            Schreiben(dir.filePath(QStringLiteral("r%1.rpt").arg(i, 2, 10, QLatin1Char('0'))),
                      Report(name));
            if (i < 21) erwartet << QString::fromLatin1(name);
        }
        Reportliste l;
        ReportsLaden(l, dir.path() + QLatin1Char('/'));
        QCOMPARE(Namen(l), erwartet);
    }

    // A file that is no report file is passed over without a word; the
    // reports after it keep their names and texts.
    void ungueltigeDatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        // The identifier is matched with its case, so lower case does not load.
        QTest::newRow("Kennung klein") << QByteArray("merkwerk\r\nB\r\n1;1;\r\n");
        QTest::newRow("ohne Seitenzeile") << QByteArray("Merkwerk\r\nB\r\n");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("fremd") << QByteArray("[Druck]\r\nB=1\r\nC=2\r\n");
    }
    void ungueltigeDatei() {
        QFETCH(QByteArray, inhalt);
        TestDienste t;
        QTemporaryDir dir;
        // The names a, b, c put the invalid file between two valid ones in folder order.
        Schreiben(dir.filePath("a.rpt"), Report("A"));
        Schreiben(dir.filePath("b.rpt"), inhalt);
        const QByteArray c = "Merkwerk\r\nC\r\n1;2;3;\r\n0;0;1440;360;0;0;0;1;0;120;12;0;0;0;0;0;0;"
                             "Arial;Text;\r\n";
        Schreiben(dir.filePath("c.rpt"), c);
        Reportliste l;
        ReportsLaden(l, dir.path() + QLatin1Char('/'));
        QCOMPARE(Namen(l), QStringList({"A", "C"}));
        // 13 skips "Merkwerk\r\n" (10 bytes) plus "C\r\n" (3), so the text starts at the page
        // line.
        QCOMPARE(l.reports[1].text, QString::fromLatin1(c.mid(13)));
        // The invalid file is skipped silently, without any dialog.
        QVERIFY(t.dialoge.texte().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
