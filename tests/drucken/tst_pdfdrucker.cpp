/*
 * Prints through the real system printer class in its PDF mode and checks the file on disk: the
 * PDF text read back with the poppler tools pdfinfo and pdftotext, replacement of an older PDF,
 * failure handling when writing or creating the file, the rules that turn report names into file
 * names, and font and twip measurements. PdfLauf owns a temporary folder, a source whose cards get
 * fixed field values, and the front-side report; Drucken runs one print and stores the path that
 * the printer reports.
 */
#include "plattform/codepage1252.h"
#include "plattform/systemdrucker.h"
#include "testquelle.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// A 4 x 2 grid with no printer offsets; each cell shows a tree field, the rich-text term, the
// source, and the capture date with a running number, plus a page label on the sheet.
const QStringList kVorderseite = {
    QStringLiteral("11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;"),
    QStringLiteral("0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;"),
    QStringLiteral("0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;"),
    QStringLiteral("0;2041;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Quelle;"),
    QStringLiteral(
        "0;2494;4909;227;0;0;0;2;0;120;10;0;0;0;0;0;0;Arial;(DatumErfasst) *40*(Laufnummer)*41*;"),
    QStringLiteral("5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;Seite: *P* von *S*;"),
};

// Returns an empty string when the program does not finish within 60 s, so a hung tool fails the
// checks instead of blocking.
QString Ausgabe(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct PdfLauf {
    TestDienste t;
    QTemporaryDir ordner;
    TestQuelle quelle;
    Reportdefinition report = Report(kVorderseite);
    QString name = QStringLiteral("Vorderseite");
    QString pfad;

    explicit PdfLauf(int karten) : quelle(TestQuelle::MitKarten(karten)) {
        for (auto& [nr, k] : quelle.karten) {
            // The card number goes into the value, so each card's text can be found in the PDF.
            k.felder[QStringLiteral("Quelle")] = QStringLiteral("Quelle %1").arg(nr);
            k.felder[QStringLiteral("DatumErfasst")] = QStringLiteral("12.03.98");
        }
        quelle.aktuell = 1;
    }

    void Drucken() {
        // A fresh printer for each run, writing into the run's folder under the current name.
        Systemdrucker drucker(ordner.path(), name, Systemdrucker::Ziel::Pdf);
        Druck d(report, drucker, quelle, Druckprogramm::Merkwerk);
        const int letzter = int(quelle.eintraege.size());
        KartenDrucken(d, {1, letzter, false, true, SeitenGesamt(1, letzter, d.zellen)});
        // Stays empty when the print failed, as fehlerImLauf checks.
        pfad = drucker.PdfPfad();
    }
    // Fixed to the default name "Vorderseite"; langerName changes the name and lists the folder
    // instead.
    QString Ziel() const { return ordner.filePath(QStringLiteral("Vorderseite.pdf")); }
    QStringList Dateien() const {
        // Hidden files are included, so a leftover temporary file would show up in the list.
        return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

class TestPdfdrucker : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A run on a machine without printer: the PDF holds every card, one
    // sheet per eight cards, and replaces an older PDF of the same report.
    void lauf() {
        PdfLauf l(10);
        // An older PDF of the same name, which the run has to replace.
        QFile alt(l.Ziel());
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();

        l.Drucken();
        QCOMPARE(l.pfad, l.Ziel());
        // Only the final file remains, with no temporary file beside it.
        QCOMPARE(l.Dateien(), QStringList{"Vorderseite.pdf"});
        QVERIFY(Inhalt(l.pfad).startsWith("%PDF"));
        QVERIFY(l.t.dialoge.texte().isEmpty());

        QVERIFY(Ausgabe(QStringLiteral("pdfinfo"), {l.pfad})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
        const QString text = Ausgabe(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), l.pfad, QStringLiteral("-")});
        for (int i = 1; i <= 10; ++i) {
            QVERIFY2(text.contains(QStringLiteral("Begriff %1").arg(i)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Quelle %1").arg(i)));
            QVERIFY(text.contains(QStringLiteral("12.03.98 (%1)").arg(i)));
            QVERIFY(text.contains(QStringLiteral("Pfad %1").arg(i)));
        }
        QVERIFY(text.contains(QStringLiteral("Seite: 1 von 2")));
        QVERIFY(text.contains(QStringLiteral("Seite: 2 von 2")));
    }

    // A device that fails while the run goes on is reported once; the
    // older PDF stays and no partial file is left.
    void fehlerImLauf() {
        // 200 cards make a PDF larger than the 40000-byte file-size limit set below, so writing
        // fails partway through the run.
        PdfLauf l(200);
        QFile alt(l.Ziel());
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();

        l.t.dialoge.Antwort(Knopf::Ignorieren);
        rlimit vorher{};
        getrlimit(RLIMIT_FSIZE, &vorher);
        // With SIGXFSZ ignored, going over the limit makes the write fail instead of killing the
        // test process.
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher;
        grenze.rlim_cur = 40000;
        setrlimit(RLIMIT_FSIZE, &grenze);
        l.Drucken();
        // The limit and the signal handler are restored right after the run, so the later checks
        // and tests are not affected.
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signal);

        QCOMPARE(l.t.dialoge.texte().size(), 1);
        QVERIFY2(l.t.dialoge.texte()[0].startsWith(
                     QStringLiteral("Error in Module: 3_113\r\nError-Code: "
                                    "PDF kann nicht geschrieben werden: ")),
                 qPrintable(l.t.dialoge.texte()[0]));
        QVERIFY(l.t.dialoge.texte()[0].endsWith(QStringLiteral(" (482)")));
        // A failed run reports no path, and the older file keeps its "alt" content.
        QCOMPARE(l.pfad, QString());
        QCOMPARE(Inhalt(l.Ziel()), QByteArray("alt"));
        QCOMPARE(l.Dateien(), QStringList{"Vorderseite.pdf"});
    }

    // A PDF that cannot be created is reported once for the whole run.
    void ordnerFehlt() {
        PdfLauf l(20);
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        // A folder that does not exist, so the PDF cannot even be created.
        Systemdrucker drucker(l.ordner.filePath(QStringLiteral("fehlt")), QStringLiteral("x"),
                              Systemdrucker::Ziel::Pdf);
        Druck d(l.report, drucker, l.quelle, Druckprogramm::Merkwerk);
        // A page total of 3 is passed directly: 20 cards at 8 per sheet round up to 3.
        KartenDrucken(d, {1, 20, false, true, 3});
        QCOMPARE(l.t.dialoge.texte().size(), 1);
        QVERIFY(l.t.dialoge.texte()[0].startsWith(QStringLiteral(
            "Error in Module: 3_115\r\nError-Code: PDF kann nicht angelegt werden: ")));
        QVERIFY(l.t.dialoge.texte()[0].endsWith(QStringLiteral(" (75)")));
        QCOMPARE(drucker.PdfPfad(), QString());
        QVERIFY(l.Dateien().isEmpty());
    }

    void dateiname_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("datei");
        QTest::newRow("normal") << QStringLiteral("Vorderseite")
                                << QStringLiteral("Vorderseite.pdf");
        QTest::newRow("Umlaut") << QStringLiteral("Rückseite") << QStringLiteral("Rückseite.pdf");
        // As the row shows, slashes become "_" and the leading dots are dropped, so the name
        // cannot step out of the folder.
        QTest::newRow("Pfad") << QStringLiteral("../../etc/passwd")
                              << QStringLiteral("_.._etc_passwd.pdf");
        QTest::newRow("Backslash") << QStringLiteral("..\\a") << QStringLiteral("_a.pdf");
        QTest::newRow("Zeichen") << QStringLiteral(" a:b*c? ") << QStringLiteral("a_b_c_.pdf");
        // A name left empty by these rules falls back to "Report", as does an empty name.
        QTest::newRow("Punkte") << QStringLiteral("..") << QStringLiteral("Report.pdf");
        // Control characters, whether typed or read as the bytes that code
        // page 1252 leaves undefined, become "_" like the others.
        QTest::newRow("1252, undefiniert") // the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
            << cp1252::Dekodieren("A\201B\215C\217D\220E\235F")
            << QStringLiteral("A_B_C_D_E_F.pdf");
        QTest::newRow("1252, definiert")
            << cp1252::Dekodieren("\x80 \x85 \x9F") << QStringLiteral("\u20AC \u2026 \u0178.pdf");
        QTest::newRow("C0, DEL, C1")
            << QStringLiteral("a\tb\177c\u0085d\u009Be") << QStringLiteral("a_b_c_d_e.pdf");
        QTest::newRow("leer") << QString() << QStringLiteral("Report.pdf");
        // A name is cut to 248 bytes, room for the temporary file's suffix;
        // never inside a character.
        QTest::newRow("lang") << QString(40000, u'x') << QString(244, u'x') + ".pdf";
        // "ü" takes 2 bytes in UTF-8, so 122 fit in 244 bytes.
        QTest::newRow("lang, Umlaute") << QString(40000, u'ü') << QString(122, u'ü') + ".pdf";
        const QString note = QStringLiteral("\U0001D11E");
        // This character takes 4 bytes in UTF-8, so 61 of them fill 244 bytes; a 62nd would go
        // past the limit and is not cut in half.
        QTest::newRow("lang, Notenschluessel") << note.repeated(100) << note.repeated(61) + ".pdf";
    }
    void dateiname() {
        QFETCH(QString, report);
        QFETCH(QString, datei);
        QCOMPARE(Systemdrucker::PdfDateiname(report), datei);
    }

    // A report name longer than a file name may be still gives its PDF.
    void langerName() {
        PdfLauf l(3);
        // Far longer than a file name may be; the PDF still appears under the cut name without any
        // dialog.
        l.name = QString(40000, u'R');
        l.Drucken();
        QCOMPARE(l.t.dialoge.texte(), QStringList());
        QCOMPARE(l.Dateien(), QStringList{QString(244, u'R') + ".pdf"});
        QCOMPARE(l.pfad, l.ordner.filePath(l.Dateien().value(0)));
        QVERIFY(Inhalt(l.pfad).startsWith("%PDF"));
    }

    // Fonts by their old names, refusal of unknown names and sizes, and
    // measurements in twips.
    void schriften() {
        QTemporaryDir ordner;
        Systemdrucker d(ordner.path(), QStringLiteral("x"), Systemdrucker::Ziel::Pdf);
        // 1440 units per inch means the printer measures in twips.
        QCOMPARE(d.PixelJeZoll(), 1440);
        QCOMPARE(d.Schriften().value(0), QStringLiteral("Arial"));
        d.Schriftname(QStringLiteral("Arial"));
        d.Schriftname(QStringLiteral("times new roman"));
        // Error 380 is expected both for an unknown font and for an empty name.
        for (const QString& name : {QStringLiteral("Gibtsnicht"), QString()}) {
            try {
                d.Schriftname(name);
                QFAIL("unknown font accepted");
            } catch (const Fehler& f) {
                QCOMPARE(f.nummer, 380);
            }
        }
        try {
            d.Schriftgroesse(0);
            QFAIL("size 0 accepted");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, 380);
        }
        d.Schriftname(QStringLiteral("Arial"));
        d.Schriftgroesse(10);
        const int breite = d.TextBreite(QStringLiteral("Hallo"));
        // "Hallo" at 10 pt is expected between 400 and 500 twips.
        QVERIFY2(breite > 400 && breite < 500, qPrintable(QString::number(breite)));
        d.Schriftgroesse(20);
        // Twice the size gives twice the width and ascent, within rounding.
        QVERIFY(qAbs(d.TextBreite(QStringLiteral("Hallo")) - 2 * breite) <= 2);
        QVERIFY(qAbs(d.Oberlaenge() - 2 * 181) < 4);
        d.PositionSetzen(100, 200);
        d.Text(QStringLiteral("Hallo"));
        // Printing moves the position right by the text width and leaves Y unchanged.
        QCOMPARE(d.X(), 100 + d.TextBreite(QStringLiteral("Hallo")));
        QCOMPARE(d.Y(), 200);
        d.DokumentBeenden();
        QVERIFY(QFile::exists(d.PdfPfad()));
    }
};

QTEST_MAIN(TestPdfdrucker)
#include "tst_pdfdrucker.moc"
