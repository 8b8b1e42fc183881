// The RTF export without a window: the control-word rewriting, the document
// of a small card file byte for byte, and how the run treats the files
// around it (the old document, aborts, pictures, missing cards).

#include "exportlauf.h"
#include "format/formatkette.h"
#include "merkwerk/export/kontrollwoerter.h"
#include "merkwerk/export/rtfdokument.h"
#include "testsupport/fremdesperre.h"

#include <QRegularExpression>

namespace {

const QString kAbbrechen = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");
const QString kFehlt = QStringLiteral("Karte konnte nicht gefunden werden!");

QString Vorbereitet(int eintrag) {
    return QStringLiteral("Karte '%1' wird vorbereitet! (Abbruch durch Mausklick auf diese Region)")
        .arg(eintrag);
}
QString Exportiert(int eintrag) {
    return QStringLiteral("Karte '%1' wird exportiert! (Abbruch durch Mausklick auf diese Region)")
        .arg(eintrag);
}

// "1:2,10:3" as font numbers and their replacements.
QHash<int, int> Schriften(const QString& text) {
    QHash<int, int> h;
    for (const QString& paar : text.split(u',', Qt::SkipEmptyParts))
        h.insert(paar.section(u':', 0, 0).toInt(), paar.section(u':', 1, 1).toInt());
    return h;
}

void BildAnlegen(Exportlauf& l, const QString& name, const QByteArray& inhalt) {
    DateiSchreiben(l.pfad(QStringLiteral("grafiken/") + name), inhalt);
}

QStringList Zwischendateien(const Exportlauf& l) {
    return l.dateien().filter(QStringLiteral(".mwtmp-"));
}

} // namespace

class TestRtfExport : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void kontrollwoerter_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("schriften");
        QTest::addColumn<int>("andere");
        QTest::addColumn<QList<int>>("groesse"); // from, to, new
        QTest::addColumn<bool>("absatz");
        QTest::addColumn<bool>("zeilen");
        QTest::addColumn<QString>("erwartet");
        const QList<int> keine{1, 0, 0};

        QTest::newRow("font word, not its longer relatives")
            << "\\f1\\fs1\\f10 x\\f1 y"
            << "1:2" << -1 << keine << false << false << "\\f2\\fs1\\f10 x\\f2 y";
        QTest::newRow("numbers swapped in one pass")
            << "\\f1 a\\f2 b"
            << "1:2,2:1" << -1 << keine << false << false << "\\f2 a\\f1 b";
        QTest::newRow("undeclared font becomes the default")
            << "\\f7 a\\f1 b"
            << "1:4" << 0 << keine << false << false << "\\f0 a\\f4 b";
        QTest::newRow("escaped text is no control word")
            << "\\\\f1 \\{\\f1\\} \\'f1\\'e4"
            << "1:5" << -1 << keine << false << false << "\\\\f1 \\{\\f5\\} \\'f1\\'e4";
        QTest::newRow("heading sizes 3 4 s-1 s")
            << "\\fs3 a\\fs4 b\\fs35 c\\fs36 d\\fs40 e"
            << "" << -1 << QList<int>{4, 35, 36} << false << false
            << "\\fs3 a\\fs36 b\\fs36 c\\fs36 d\\fs40 e";
        QTest::newRow("fs4 never touches fs40")
            << "\\fs4 \\fs40 \\fs400"
            << "" << -1 << QList<int>{4, 4, 9} << false << false << "\\fs9 \\fs40 \\fs400";
        QTest::newRow("definition sizes 20 21 64 65")
            << "\\fs20 a\\fs21 b\\fs64 c\\fs65 d"
            << "" << -1 << QList<int>{21, 64, 20} << false << false
            << "\\fs20 a\\fs20 b\\fs20 c\\fs65 d";
        QTest::newRow("paragraph marks become one blank")
            << "a\\par b \\par c\\par\\pard d\\pard e"
            << "" << -1 << keine << true << false << "a b c \\pard d\\pard e";
        QTest::newRow("line ends go, a word they ended keeps its end")
            << "\\b\r\nx\r\ny\\par\r\n"
            << "" << -1 << keine << true << true << "\\b xy ";
        QTest::newRow("groups stay balanced") << "}a{\\b b"
                                              << "" << -1 << keine << false << false << "a{\\b b}";
        QTest::newRow("negative numbers and a trailing backslash")
            << "\\f-1 \\fs-2 x\\"
            << "-1:3" << -1 << QList<int>{-5, 0, 8} << false << false << "\\f3 \\fs8 x";
    }

    void kontrollwoerter() {
        QFETCH(QString, rtf);
        QFETCH(QString, schriften);
        QFETCH(int, andere);
        QFETCH(QList<int>, groesse);
        QFETCH(bool, absatz);
        QFETCH(bool, zeilen);
        QFETCH(QString, erwartet);
        Kontrollwortregeln r;
        r.schriften = Schriften(schriften);
        r.andereSchrift = andere;
        r.groesseVon = groesse[0];
        r.groesseBis = groesse[1];
        r.groesseNeu = groesse[2];
        r.absatzAlsLeerzeichen = absatz;
        r.zeilenendenEntfernen = zeilen;
        QCOMPARE(KontrollwoerterUmschreiben(rtf, r), erwartet);
    }

    // Font tables from a card file may hold anything: a font that begins
    // with a brace that is text, braces without their partner, a trailing
    // backslash. Each entry stays inside its own group.
    void fremdeSchrifttabelle() {
        QByteArray codes;
        codes += char(Formatcode::Schrifttabelle);
        codes += "\x10"
                 "Brace";
        codes += char(Formatcode::Schrifttrenner);
        codes += "1\\fnil }Kaputt{";
        codes += char(Formatcode::Schrifttrenner + 1);
        codes += "2\\fnil Ende\\";
        QByteArray kette;
        FormatsatzAnfuegen(kette, codes, 0);
        Exportschriften s;
        s.Sammeln(kette);
        s.StandardFestlegen();
        QByteArray kopf;
        KopfSchreiben(kopf, s, QDate(2025, 3, 7));
        QVERIFY2(kopf.startsWith("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\{Brace;}"
                                 "{\\f1\\fnil Kaputt{};}{\\f2\\fnil Ende;}{\\f3\\fnil Arial;}}"
                                 "{\\colortbl"),
                 kopf.constData());
    }

    // The whole document of the six sample cards, compared with the one kept
    // beside the test; the picture's copy lies beside the document. Status
    // messages, busy flag and the state at the end are those of the run.
    void dokument() {
        const QByteArray bild("BM bitmap of the sample");
        Exportlauf l(Beispielkarten(),
                     [&](Exportlauf& x) { BildAnlegen(x, QStringLiteral("quelle.bmp"), bild); });
        l.k.liste.bereich = Bereich::AlleKarten;
        BereichAnwenden(l.k);
        ListeFuellen(l.k, 4, 0); // entry 4 is the current card
        QCOMPARE(AktuellerEintrag(l.k), 4);
        l.p.kartei.karten->Seek(1);

        QByteArray ist = l.Exportieren();
        ist.replace(QFile::encodeName(l.dir.path()), "ORDNER");
        const QByteArray soll = DateiLesen(QStringLiteral(TESTDATEN "/beispiel.rtf"));
        if (ist != soll) {
            const QString datei = QStringLiteral(BINAERORDNER "/beispiel.ist.rtf");
            DateiSchreiben(datei, ist);
            qWarning("written: %s", qPrintable(datei));
        }
        QCOMPARE(ist.split('\n'), soll.split('\n'));
        QCOMPARE(ist, soll);

        QCOMPARE(DateiLesen(l.pfad(QStringLiteral("expo1.bmp"))), bild);
        QCOMPARE(l.t.dialoge.texte(), QStringList());
        QStringList status;
        for (int i = 1; i <= 6; ++i)
            status << Vorbereitet(i);
        status << QString();
        for (int i = 1; i <= 6; ++i)
            status << Exportiert(i);
        status << QString();
        QCOMPARE(l.status, status);
        QVERIFY(l.nieFrei);
        QVERIFY(!l.p.befehl.beschaeftigt);
        QCOMPARE(l.k.liste.bereich, Bereich::AlleKarten);
        QCOMPARE(l.p.kartei.karten->Wert(QStringLiteral("Laufnummer")).toInt(), 4);
        QCOMPARE(Zwischendateien(l), QStringList());
    }

    // A branch whose cards name no Arial font: "fnil Arial" is added as the
    // last font and becomes the default; only the branch is exported, and
    // the range choice is back to "Alle Karten" afterwards.
    void astOhneArial() {
        Exportlauf l(Beispielkarten());
        ListeFuellen(l.k, 5, 0);
        l.k.liste.bereich = Bereich::AktuellerAst;
        BereichAnwenden(l.k);
        const QByteArray d = l.Exportieren();
        QVERIFY(d.contains("{\\fonttbl{\\f0\\fswiss Gr\\'FCn Sans;}{\\f1\\fnil Arial;}}"));
        QVERIFY(d.contains("{\\stylesheet{\\f1\\fs20\\lang1031 \\snext0 Normal;}"));
        QVERIFY(d.contains("Nr: 5"));
        QVERIFY(d.contains("Nr: 6"));
        QVERIFY(!d.contains("Nr: 1 "));
        QVERIFY(!d.contains("M\\'FCndung"));
        QCOMPARE(l.k.liste.bereich, Bereich::AlleKarten);
    }

    // The old document stays whole while the new one is written beside it,
    // and the new one takes its place at the end.
    void altesDokumentBisZumSchluss() {
        Exportlauf l(Beispielkarten());
        const QString ziel = l.pfad(QStringLiteral("export.rtf"));
        DateiSchreiben(ziel, "altes Dokument");
        QByteArray waehrend;
        QStringList zwischen;
        l.beiStatus = [&](const QString& s) {
            if (s != Exportiert(3)) return;
            waehrend = DateiLesen(ziel);
            zwischen = Zwischendateien(l);
        };
        const QByteArray d = l.Exportieren();
        QCOMPARE(waehrend, QByteArray("altes Dokument"));
        QCOMPARE(zwischen.size(), 1);
        QVERIFY(zwischen[0].startsWith(QStringLiteral("export.rtf.mwtmp-")));
        QVERIFY(d.startsWith("{\\rtf1\\ansi"));
        QVERIFY(d.endsWith("\\plain\\pard\r\n}\r\n"));
        QCOMPARE(Zwischendateien(l), QStringList());
    }

    void abbruch_data() {
        QTest::addColumn<QString>("bei");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QByteArray>("letzte"); // the last card line written; empty: no document
        QTest::newRow("preparation, yes") << Vorbereitet(2) << true << QByteArray();
        QTest::newRow("export, yes") << Exportiert(3) << true << QByteArray("Nr: 3\\par");
        QTest::newRow("export, no")
            << Exportiert(3) << false << QByteArray("Nr: 6; Quelle: Atlas; siehe: Meer\\par");
    }

    // Yes in the preparation pass leaves every file as it was; in the export
    // pass the document holds the cards up to the one being written and is
    // closed; No goes on. The end state is the same in every case.
    void abbruch() {
        QFETCH(QString, bei);
        QFETCH(bool, ja);
        QFETCH(QByteArray, letzte);
        Exportlauf l(Beispielkarten(), [](Exportlauf& x) {
            BildAnlegen(x, QStringLiteral("quelle.bmp"), "BM");
            DateiSchreiben(x.pfad(QStringLiteral("export.rtf")), "altes Dokument");
        });
        const QStringList vorher = l.dateien();
        l.AbbrechenBei(bei);
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        const QByteArray d = l.Exportieren();

        QCOMPARE(l.t.dialoge.texte(), QStringList{kAbbrechen});
        QCOMPARE(l.status.last(), QString());
        QVERIFY(!l.p.befehl.beschaeftigt);
        QCOMPARE(l.k.liste.bereich, Bereich::AlleKarten);
        QCOMPARE(Zwischendateien(l), QStringList());
        if (letzte.isEmpty()) {
            QCOMPARE(d, QByteArray("altes Dokument"));
            QCOMPARE(l.dateien(), vorher);
            QVERIFY(!l.status.contains(Exportiert(1)));
            return;
        }
        QVERIFY(d.endsWith(letzte + "\r\n\\plain\\pard\r\n}\r\n"));
    }

    // A killed run leaves its unfinished document (and picture copies)
    // under a temporary name in the document's folder; the next export
    // there removes them. A file that another program's run still writes
    // (it holds it locked), other names, folders and links stay. The run's
    // own temporary document is locked while it is written, so that such a
    // cleaner in another program leaves it alone.
    void resteImDokumentordner() {
        Exportlauf l(Beispielkarten(),
                     [](Exportlauf& x) { BildAnlegen(x, QStringLiteral("quelle.bmp"), "BM"); });
        QTemporaryDir ordner;
        const auto pfad = [&](const char* name) { return ordner.filePath(QLatin1String(name)); };
        for (const char* name :
             {"export.rtf.mwtmp-Ab3xY9", "expo1.bmp.mwtmp-000000", "export.rtf.mwtmp-h4lt3n",
              "export.rtf.mwtmp-Ab3xY9x", "notiz.mwtmp-kurz", "ziel.txt"})
            DateiSchreiben(pfad(name), QByteArray(1 << 20, 'x'));
        QVERIFY(QDir().mkdir(pfad("ordner.mwtmp-abcdef")));
        QVERIFY(QFile::link(pfad("ziel.txt"), pfad("verweis.rtf.mwtmp-abcdef")));
        FremdeSperre andererLauf(pfad("export.rtf.mwtmp-h4lt3n"));

        QStringList waehrend;
        bool gesperrt = false;
        l.beiStatus = [&](const QString& s) {
            if (s != Exportiert(3)) return;
            waehrend = QDir(ordner.path()).entryList({QStringLiteral("export.rtf.mwtmp-*")});
            waehrend.removeAll(QStringLiteral("export.rtf.mwtmp-h4lt3n"));
            waehrend.removeAll(QStringLiteral("export.rtf.mwtmp-Ab3xY9x"));
            if (waehrend.size() == 1)
                gesperrt = FremdeSperre::Gehalten(ordner.filePath(waehrend[0]));
        };
        RtfExportieren(l.p, l.k, pfad("export.rtf"), QDate(2025, 3, 7));

        QCOMPARE(waehrend.size(), 1);
        QVERIFY(gesperrt);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"expo1.bmp", "export.rtf", "export.rtf.mwtmp-Ab3xY9x",
                              "export.rtf.mwtmp-h4lt3n", "notiz.mwtmp-kurz", "ordner.mwtmp-abcdef",
                              "verweis.rtf.mwtmp-abcdef", "ziel.txt"}));
        QCOMPARE(DateiLesen(pfad("expo1.bmp")), QByteArray("BM"));
        QVERIFY(DateiLesen(pfad("export.rtf")).endsWith("}\r\n"));
        QCOMPARE(DateiLesen(pfad("export.rtf.mwtmp-h4lt3n")).size(), 1 << 20);
        QVERIFY(QFileInfo(pfad("verweis.rtf.mwtmp-abcdef")).isSymLink());
        QCOMPARE(l.t.dialoge.texte(), QStringList());
    }

    // Copies never overwrite: a foreign expo1.bmp stays and the first copy
    // is expo2.bmp; a PNG keeps its extension. Names with a folder part, a
    // "..", or an absolute path are not followed: such a card gets neither
    // a picture line nor its definition, but its card line.
    void grafiken() {
        const QString draussen = QStringLiteral("draussen.bmp");
        std::vector<Exportkarte> karten = {
            {1, QStringLiteral("Bitmap"), QStringLiteral("x"), QStringLiteral("a.bmp")},
            {1, QStringLiteral("Portable"), QStringLiteral("x"), QStringLiteral("b.png")},
            {1, QStringLiteral("Oben"), QStringLiteral("geheim"), QStringLiteral("../") + draussen},
            {1, QStringLiteral("Unterordner"), QStringLiteral("geheim"),
             QStringLiteral("unter/c.bmp")},
            {1, QStringLiteral("Absolut"), QStringLiteral("geheim"), QString()},
            {1, QStringLiteral("Fehlt"), QStringLiteral("geheim"), QStringLiteral("fehlt.bmp")},
        };
        QTemporaryDir ausserhalb;
        const QString absolut = ausserhalb.filePath(draussen);
        QVERIFY(absolut.size() <= 50);
        karten[4].grafik = absolut;
        Exportlauf l(karten, [&](Exportlauf& x) {
            BildAnlegen(x, QStringLiteral("a.bmp"), "BM a");
            BildAnlegen(x, QStringLiteral("b.png"), "PNG b");
            BildAnlegen(x, QStringLiteral("unter/c.bmp"), "BM c");
            DateiSchreiben(x.pfad(draussen), "BM draussen");
            DateiSchreiben(absolut, "BM absolut");
            DateiSchreiben(x.pfad(QStringLiteral("expo1.bmp")), "fremd");
        });
        const QByteArray d = l.Exportieren();

        const QByteArray ordner = QFile::encodeName(l.dir.path());
        QCOMPARE(d.count("Grafikdatei:["), 2);
        QVERIFY(d.contains("Grafikdatei:[" + ordner + "/expo2.bmp]\\par"));
        QVERIFY(d.contains("Grafikdatei:[" + ordner + "/expo3.png]\\par"));
        QVERIFY(!d.contains("geheim"));
        for (int n = 1; n <= 6; ++n)
            QVERIFY(d.contains("Nr: " + QByteArray::number(n) + "\\par"));
        QCOMPARE(DateiLesen(l.pfad(QStringLiteral("expo1.bmp"))), QByteArray("fremd"));
        QCOMPARE(DateiLesen(l.pfad(QStringLiteral("expo2.bmp"))), QByteArray("BM a"));
        QCOMPARE(DateiLesen(l.pfad(QStringLiteral("expo3.png"))), QByteArray("PNG b"));
        QCOMPARE(l.dateien().filter(QRegularExpression(QStringLiteral("^expo[0-9]"))),
                 (QStringList{"expo1.bmp", "expo2.bmp", "expo3.png"}));
    }

    // A document that cannot take its target's place (a folder of that
    // name) goes to the error handler; ignored, neither the document nor
    // the pictures copied for it are left.
    void dokumentNichtAnSeinenPlatz() {
        Exportlauf l(Beispielkarten(), [](Exportlauf& x) {
            BildAnlegen(x, QStringLiteral("quelle.bmp"), "BM");
            QDir(x.dir.path()).mkdir(QStringLiteral("export.rtf"));
        });
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        l.Exportieren();
        const QStringList texte = l.t.dialoge.texte();
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte[0].startsWith(QStringLiteral(
                     "Error in Module: 6_165\r\nError-Code: Fehler beim Schreiben der Datei: ")),
                 qPrintable(texte[0]));
        QVERIFY(QFileInfo(l.pfad(QStringLiteral("export.rtf"))).isDir());
        QCOMPARE(l.dateien().filter(QRegularExpression(QStringLiteral("^expo[0-9]"))),
                 QStringList());
        QCOMPARE(Zwischendateien(l), QStringList());
        QVERIFY(!l.p.befehl.beschaeftigt);
    }

    // Tree entries whose cards are gone are passed over in both passes; the
    // user hears of it once.
    void fehlendeKarten() {
        Exportlauf l(Beispielkarten(), [](Exportlauf& x) {
            auto db = Datenbank::Oeffnen(x.pfad(QStringLiteral("merkwerk.mdb")));
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            t->IndexSetzen(QStringLiteral("Laufnummer"));
            for (int nr : {2, 4}) {
                t->Seek(nr);
                t->Delete();
            }
            t.reset();
            db->Schliessen();
        });
        // The range as the panel applied it while the cards were still there.
        l.k.liste.bereichErster = 1;
        l.k.liste.bereichLetzter = 6;
        const QByteArray d = l.Exportieren();
        QCOMPARE(l.t.dialoge.texte(), QStringList{kFehlt});
        QVERIFY(d.contains("Nr: 1 "));
        QVERIFY(d.contains("Nr: 3\\par"));
        QVERIFY(!d.contains("Flie\\'DFt"));
        QVERIFY(!d.contains("M\\'FCndung"));
        QVERIFY(d.contains("Nr: 6;"));
        QVERIFY(d.endsWith("}\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestRtfExport)
#include "tst_rtfexport.moc"
