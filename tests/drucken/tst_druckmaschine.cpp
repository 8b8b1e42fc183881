/*
 * Runs the card print against a recording printer and checks what reaches it: the position and
 * text of each print, the separator lines, the sheet and document counts, and the progress and
 * dialog messages. Lauf bundles the test services, the recording printer, the card source, the
 * feedback and a report built from page and object lines. Its Drucken runs one print over every
 * entry, with the page total taken from SeitenGesamt, so each test first arranges the source,
 * feedback or printer and then inspects the recordings. Texts are compared as "sheet:x,y:text"
 * strings, which keeps the expected tables readable.
 */
#include "testquelle.h"
#include "testsupport/aufzeichnungsdrucker.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

using Art = Aufzeichnungsdrucker::Art;

// The default back-side grid (4 x 2 cells, inner margins 417/482) with
// printer offsets 100/50; every cell shows the card number, every sheet
// its page number.
QString Seitenzeile(int trennlinien, int rueckseite, int spalten = 2, int randLinks = 0,
                    int randOben = 0, int randRechts = 0) {
    // By the parameter order, fields 3 to 5 take the left, top and right margins, 15 the
    // separator-line switch and 16 the back-side switch; 10 takes the column count, which the
    // tests vary between 1 and 2.
    return QStringLiteral("11905;16837;%1;%2;%3;0;100;50;4;%4;417;482;417;482;%5;%6;")
        .arg(randLinks)
        .arg(randOben)
        .arg(randRechts)
        .arg(spalten)
        .arg(trennlinien)
        .arg(rueckseite);
}
// Placed at 0,0 of each cell; the expected tables show *N* printed as the card number, so in the
// first cell it lands at 417+100, 482+50 = 517,532.
const QString kZellText = QStringLiteral("0;0;2000;300;0;0;0;1;0;120;10;0;0;0;0;0;0;Arial;*N*;");
// Placed on the sheet rather than in a cell, so 5000,16000 plus the printer offsets gives the
// 5100,16050 seen in every expectation; *P* and *S* become the sheet number and the page total.
const QString kSeitenText =
    QStringLiteral("5000;16000;3000;300;1;0;0;1;0;120;10;0;0;0;0;0;0;Arial;Seite *P* von *S*;");
// One cell per sheet with no margins or offsets, so each card's text lands at 0,0 on a sheet of
// its own, as in "1:0,0:1".
const QString kEineZelle = QStringLiteral("11905;16837;0;0;0;0;0;0;1;1;0;0;0;0;0;0;");

struct Lauf {
    TestDienste t;
    Aufzeichnungsdrucker drucker;
    TestQuelle quelle;
    TestRueckmeldung rueckmeldung;
    Reportdefinition report;

    Lauf(int karten, const QStringList& zeilen)
        : quelle(TestQuelle::MitKarten(karten)), report(Report(zeilen)) {
        // Tests that set their own current card (7 or 4) afterwards check that the print left it
        // unchanged.
        quelle.aktuell = 1;
    }

    void Drucken(bool nurMarkierte = false, bool auchLeere = true) {
        Druck d(report, drucker, quelle, Druckprogramm::Merkwerk, &rueckmeldung);
        // The run covers entry positions 1 through letzter, and SeitenGesamt gets the same range
        // to compute the "of S" total.
        const int letzter = int(quelle.eintraege.size());
        // The fields are, in order: first entry, last entry, only marked cards, also empty cards,
        // and page total.
        KartenDrucken(d, {1, letzter, nurMarkierte, auchLeere, SeitenGesamt(1, letzter, d.zellen)});
    }

    // "sheet:x,y:text" of every text printed.
    QStringList Texte() const {
        QStringList l;
        for (const auto& e : drucker.Texte())
            l << QStringLiteral("%1:%2,%3:%4").arg(e.seite).arg(e.x).arg(e.y).arg(e.text);
        return l;
    }
    // Only line drawings on the given sheet, as "x,y,width,height"; a horizontal line has height 0
    // and a vertical one width 0.
    QStringList Linien(int seite) const {
        QStringList l;
        for (const auto& e : drucker.Zeichnungen(seite)) {
            if (e.art == Art::Linie)
                l << QStringLiteral("%1,%2,%3,%4").arg(e.x).arg(e.y).arg(e.breite).arg(e.hoehe);
        }
        return l;
    }
};

std::optional<QString> Wert(const QString& s) {
    // Maps the table marker "<Null>" to an absent value, so a row can tell a missing field apart
    // from an empty string.
    if (s == QStringLiteral("<Null>")) return std::nullopt;
    return s;
}

} // namespace

class TestDruckmaschine : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // 10 cards on 4 x 2 cells: 8 on the first sheet, 2 on the second; with
    // back-side order the columns run right to left; one column stays as it is.
    void zellen_data() {
        QTest::addColumn<int>("rueckseite");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<QStringList>("erwartet");
        // The cell width is 11905/2 = 5952 and the row height is 16837/4 = 4209, so the second
        // column sits at 517+5952 = 6469 and the second row at 532+4209 = 4741.
        QTest::newRow("Vorderseite") << 0 << 2
                                     << QStringList{"1:5100,16050:Seite 1 von 2",
                                                    "1:517,532:1",
                                                    "1:6469,532:2",
                                                    "1:517,4741:3",
                                                    "1:6469,4741:4",
                                                    "1:517,8950:5",
                                                    "1:6469,8950:6",
                                                    "1:517,13159:7",
                                                    "1:6469,13159:8",
                                                    "2:5100,16050:Seite 2 von 2",
                                                    "2:517,532:9",
                                                    "2:6469,532:10"};
        // With back-side order, each row begins in the right column (6469) and then fills the left
        // one (517), while the rows still run top to bottom.
        QTest::newRow("Rückseite") << 1 << 2
                                   << QStringList{"1:5100,16050:Seite 1 von 2",
                                                  "1:6469,532:1",
                                                  "1:517,532:2",
                                                  "1:6469,4741:3",
                                                  "1:517,4741:4",
                                                  "1:6469,8950:5",
                                                  "1:517,8950:6",
                                                  "1:6469,13159:7",
                                                  "1:517,13159:8",
                                                  "2:5100,16050:Seite 2 von 2",
                                                  "2:6469,532:9",
                                                  "2:517,532:10"};
        // With one column, a sheet takes only 4 cards, so 10 cards need 3 sheets and the total
        // becomes "von 3".
        QTest::newRow("Rückseite, eine Spalte")
            << 1 << 1 << QStringList{"1:5100,16050:Seite 1 von 3",
                                     "1:517,532:1",
                                     "1:517,4741:2",
                                     "1:517,8950:3",
                                     "1:517,13159:4",
                                     "2:5100,16050:Seite 2 von 3",
                                     "2:517,532:5",
                                     "2:517,4741:6",
                                     "2:517,8950:7",
                                     "2:517,13159:8",
                                     "3:5100,16050:Seite 3 von 3",
                                     "3:517,532:9",
                                     "3:517,4741:10"};
    }
    void zellen() {
        QFETCH(int, rueckseite);
        QFETCH(int, spalten);
        QFETCH(QStringList, erwartet);
        Lauf l(10, {Seitenzeile(0, rueckseite, spalten), kZellText, kSeitenText});
        // Moved away from 1 so that the check below catches a print that leaves the source on
        // another card.
        l.quelle.aktuell = 7;
        l.Drucken();
        QCOMPARE(l.Texte(), erwartet);
        // 10 cards at 8 per sheet need 2 sheets; at 4 per sheet they need 3.
        const int blaetter = spalten == 2 ? 2 : 3;
        QCOMPARE(l.drucker.Seitenzahl(), blaetter);
        QCOMPARE(l.drucker.Dokumente(), 1);
        // The clock is expected to be worked once per sheet, just like the progress messages.
        QCOMPARE(l.t.uhr.verarbeitet(), blaetter);
        QCOMPARE(l.rueckmeldung.fortschritt.first(),
                 QStringLiteral("Seite 1 von %1 wird gedruckt...").arg(blaetter));
        QCOMPARE(l.rueckmeldung.fortschritt.last(),
                 QStringLiteral("Seite %1 von %1 wird gedruckt...").arg(blaetter));
        QCOMPARE(l.rueckmeldung.begonnen, 1);
        QCOMPARE(l.rueckmeldung.beendet, 1);
        QCOMPARE(l.quelle.aktuell, 7);

        // Every sheet starts with an invisible blank in 15-point bold italic.
        const auto& erstes = l.drucker.eintraege.front();
        QCOMPARE(erstes.text, QStringLiteral(" "));
        QCOMPARE(QPoint(erstes.x, erstes.y), QPoint(1500, 1500));
        QVERIFY(erstes.groesse == 15 && erstes.fett && erstes.kursiv);
    }

    // No line at the top or left edge of the grid, one after every row and
    // column; a margin under 720 twips starts the lines at 720; also on the
    // last, partly filled sheet.
    void trennlinien_data() {
        QTest::addColumn<int>("randLinks");
        QTest::addColumn<int>("randOben");
        QTest::addColumn<int>("randRechts");
        QTest::addColumn<QStringList>("linien");
        // Margins under 720 start the lines at 720+100 = 820, and they run 11905-720-720 = 10465;
        // row lines lie at k*4209+50 (4259 … 16886), and column lines at 5952+100 and 2*5952+100.
        QTest::newRow("ohne Rand")
            << 0 << 0 << 0
            << QStringList{"820,4259,10465,0",  "820,8468,10465,0", "820,12677,10465,0",
                           "820,16886,10465,0", "6052,770,0,15397", "12004,770,0,15397"};
        // Cells now split 11905-500 = 11405 into 5702 each, so the first column line moves to
        // 500+5702+100 = 6302, while the second stays at 500+2*5702+100 = 12004; the horizontal
        // lines still start at 820 because 500 is under 720.
        QTest::newRow("linker Rand 500")
            << 500 << 0 << 0
            << QStringList{"820,4259,10465,0",  "820,8468,10465,0", "820,12677,10465,0",
                           "820,16886,10465,0", "6302,770,0,15397", "12004,770,0,15397"};
        // The cell width is (11905-2000)/2 = 4952 and the row height (16837-800)/4 = 4009, so the
        // rows end at 800+4009+50 = 4859 and so on, and the horizontal lines run from 1000+100 for
        // 11905-1000-1000 = 9905.
        QTest::newRow("breite Raender")
            << 1000 << 800 << 1000
            << QStringList{"1100,4859,9905,0",  "1100,8868,9905,0", "1100,12877,9905,0",
                           "1100,16886,9905,0", "6052,850,0,15397", "11004,850,0,15397"};
    }
    void trennlinien() {
        QFETCH(int, randLinks);
        QFETCH(int, randOben);
        QFETCH(int, randRechts);
        QFETCH(QStringList, linien);
        Lauf l(10, {Seitenzeile(1, 0, 2, randLinks, randOben, randRechts), kZellText});
        l.Drucken();
        QCOMPARE(l.drucker.Seitenzahl(), 2);
        QCOMPARE(l.Linien(1), linien);
        // Sheet 2 holds only 2 of its 8 cells, yet it gets the same full set of lines as sheet 1.
        QCOMPARE(l.Linien(2), linien);
    }

    // 3 marked cards among 40 entries of a one-cell report: 3 sheets while
    // the label counts 40.
    void nurMarkierte() {
        Lauf l(40, {kEineZelle, kZellText});
        for (int nr : {5, 17, 33})
            l.quelle.karten[nr].markiert = true;
        l.Drucken(true);
        QCOMPARE(l.Texte(), (QStringList{"1:0,0:5", "2:0,0:17", "3:0,0:33"}));
        QCOMPARE(l.drucker.Seitenzahl(), 3);
        QCOMPARE(l.t.uhr.verarbeitet(), 3);
        // The "von 40" total comes from SeitenGesamt over all 40 entries at one cell per sheet,
        // not from the 3 cards actually printed.
        QCOMPARE(l.rueckmeldung.fortschritt,
                 (QStringList{"Seite 1 von 40 wird gedruckt...", "Seite 2 von 40 wird gedruckt...",
                              "Seite 3 von 40 wird gedruckt..."}));
        // The source was searched up to the last entry, so the marked filter walks the whole range
        // rather than stopping after the third hit.
        QCOMPARE(l.quelle.gesucht.back(), 40);
    }

    void leereKarten_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("grafik");
        QTest::addColumn<bool>("auchLeere");
        QTest::addColumn<bool>("gedruckt");
        // Per these rows, a card is skipped only when it has no graphic and its definition is
        // missing or just CR LF; a present but empty graphic, any text, or auchLeere keeps it.
        QTest::newRow("leer mit Grafik") << ""
                                         << "bild.bmp" << false << true;
        QTest::newRow("CR LF ohne Grafik") << "\r\n"
                                           << "<Null>" << false << false;
        QTest::newRow("Null, Grafik leer") << "<Null>"
                                           << "" << false << true;
        QTest::newRow("Null, Null") << "<Null>"
                                    << "<Null>" << false << false;
        QTest::newRow("mit Text") << "x"
                                  << "<Null>" << false << true;
        QTest::newRow("auch leere") << "\r\n"
                                    << "<Null>" << true << true;
    }
    void leereKarten() {
        QFETCH(QString, definition);
        QFETCH(QString, grafik);
        QFETCH(bool, auchLeere);
        QFETCH(bool, gedruckt);
        Lauf l(3, {kEineZelle, kZellText});
        // Only card 2 is changed; cards 1 and 3 keep the fields MitKarten gave them and are
        // printed in every row.
        auto& f = l.quelle.karten[2].felder;
        // Removed first so that a "<Null>" row leaves the field missing instead of keeping its
        // default.
        f.remove(QStringLiteral("Definition"));
        if (const auto d = Wert(definition)) f[QStringLiteral("Definition")] = *d;
        if (const auto g = Wert(grafik)) f[QStringLiteral("Grafik")] = *g;
        l.Drucken(false, auchLeere);
        const QStringList erwartet = gedruckt ? QStringList{"1:0,0:1", "2:0,0:2", "3:0,0:3"}
                                              : QStringList{"1:0,0:1", "2:0,0:3"};
        QCOMPARE(l.Texte(), erwartet);
    }

    // Nothing to print gives no sheet at all.
    void nichtsZuDrucken() {
        Lauf l(4, {kEineZelle, kZellText, kSeitenText});
        // No card is marked, so only-marked finds nothing; no sheet is started, yet the feedback
        // is still ended once.
        l.Drucken(true);
        QCOMPARE(l.drucker.Seitenzahl(), 0);
        QCOMPARE(l.rueckmeldung.beendet, 1);
    }

    // A missing card ends the run there; the sheet it stands on is finished
    // with its separator lines.
    void fehlendeKarte_data() {
        QTest::addColumn<QList<int>>("eintraege");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("linienLetztesBlatt");
        // The unknown number 99 is the 9th entry, the first of sheet 2, so only sheet 1 is
        // printed, and it keeps all 6 separator lines.
        QTest::newRow("am Blattanfang")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 99, 10}
            << QStringList{"1:517,532:1",  "1:6469,532:2",  "1:517,4741:3",  "1:6469,4741:4",
                           "1:517,8950:5", "1:6469,8950:6", "1:517,13159:7", "1:6469,13159:8"}
            << 6;
        // Here 99 is the 3rd entry, so sheet 1 holds only cards 1 and 2 but is still finished with
        // its 6 lines.
        QTest::newRow("im Blatt") << QList<int>{1, 2, 99, 4}
                                  << QStringList{"1:517,532:1", "1:6469,532:2"} << 6;
    }
    void fehlendeKarte() {
        QFETCH(QList<int>, eintraege);
        QFETCH(QStringList, texte);
        QFETCH(int, linienLetztesBlatt);
        Lauf l(10, {Seitenzeile(1, 0), kZellText});
        // Replaces the entry list, so positions no longer map to card numbers and 99 names a card
        // the source lacks.
        l.quelle.eintraege.assign(eintraege.begin(), eintraege.end());
        l.Drucken();
        QCOMPARE(l.Texte(), texte);
        QCOMPARE(l.drucker.Seitenzahl(), 1);
        QCOMPARE(l.Linien(1).size(), linienLetztesBlatt);
        QCOMPARE(l.drucker.eintraege.back().art, Art::DokumentEnde);
        // The 1-based position of 99 in the entries: 9 in the first row and 3 in the second.
        const int fehlt = int(eintraege.indexOf(99)) + 1;
        QCOMPARE(l.quelle.gesucht.back(), fehlt);
        QCOMPARE(l.rueckmeldung.beendet, 1);
    }

    // The cancel request is looked at after each sheet: Yes after sheet 2
    // ends the document with two sheets; No goes on.
    void abbrechen_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("blaetter");
        QTest::addColumn<int>("fertig");
        QTest::newRow("Ja") << true << 2 << 1;
        QTest::newRow("Nein") << false << 5 << 3;
    }
    void abbrechen() {
        QFETCH(bool, ja);
        QFETCH(int, blaetter);
        QFETCH(int, fertig);
        Lauf l(5, {kEineZelle, kZellText});
        l.quelle.aktuell = 4;
        // The feedback reports a cancel request at its second look, which per the comment above
        // comes after sheet 2.
        l.rueckmeldung.abbruchBeiBlick = 2;
        // The canned answer to the confirmation dialog decides between stopping and going on.
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        l.Drucken();
        QCOMPARE(l.t.dialoge.texte(), QStringList{"Wollen Sie den Vorgang wirklich abbrechen?"});
        QCOMPARE(l.t.dialoge.eintraege()[0].knoepfe, Knoepfe::JaNein);
        QCOMPARE(l.drucker.Seitenzahl(), blaetter);
        // The last printed text is the number of the last card, which with one cell per sheet
        // equals the sheet count: 2 after Yes, 5 after No.
        QCOMPARE(l.drucker.Texte().back().text, QString::number(blaetter));
        QCOMPARE(l.drucker.eintraege.back().art, Art::DokumentEnde);
        QCOMPARE(l.rueckmeldung.seitenFertig, fertig);
        QCOMPARE(l.rueckmeldung.fortschritt.size(), blaetter);
        QCOMPARE(l.t.uhr.verarbeitet(), blaetter);
        // The current card set to 4 before the print is the same after it, whether the run was
        // cancelled or not.
        QCOMPARE(l.quelle.aktuell, 4);
    }

    // A report file with one damaged value fails the same way on every card:
    // the user is asked once per print, and again in the next print. Code
    // page 1252's undefined bytes and NUL read as characters and print.
    void beschaedigterReport_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Feldname mit undefiniertem Byte")
            << QByteArray("0;400;2000;300;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Begriff\x81;")
            << QStringLiteral("Error in Module: 3_119\r\nError-Code: Element in dieser "
                              "Auflistung nicht gefunden (3265)");
        // The font field holds an embedded NUL; the explicit length keeps the bytes after it,
        // which a C-string constructor would drop.
        const char schrift[] = "0;400;2000;300;0;0;0;1;0;120;10;0;0;0;0;0;0;Ari\0al;x;";
        QTest::newRow("Schrift mit NUL")
            << QByteArray(schrift, sizeof schrift - 1)
            << QStringLiteral("Error in Module: 3_125\r\nError-Code: Ungültiger "
                              "Eigenschaftswert (380)");
    }
    void beschaedigterReport() {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, meldung);
        const char text[] =
            "0;0;2000;300;0;0;0;1;0;120;10;0;0;0;0;0;0;Arial;a\x81\x8d\x8f\x90\x9d\0b;";
        // The file is assembled as the program line, the name line, the one-cell page line, the
        // text object and the damaged object line, each ending in CR LF.
        const QByteArray datei = "Merkwerk\r\nKaputt\r\n" + kEineZelle.toLatin1() + "\r\n" +
                                 QByteArray(text, sizeof text - 1) + "\r\n" + zeile + "\r\n";
        const ReportDatei gelesen = ReportDateiZerlegen(datei, Druckprogramm::Merkwerk);
        QVERIFY(gelesen.gueltig);
        Lauf l(5, {});
        l.report = ReportLesen(gelesen.text).definition;
        // The damaged line still counts as an object; the failure shows only when it is printed.
        QCOMPARE(l.report.objekte.size(), size_t(2));
        // Built with QChar(0) so that the NUL stays inside the QString instead of ending the
        // literal.
        const QString erwartet =
            QStringLiteral("a\u0081\u008d\u008f\u0090\u009d") + QChar(0) + QLatin1Char('b');
        for (int lauf = 1; lauf <= 2; ++lauf) {
            l.t.dialoge.Antwort(Knopf::Ignorieren);
            // Clearing the recordings resets the text list, but not the printer's sheet numbering,
            // which the subtraction below accounts for.
            l.drucker.eintraege.clear();
            l.Drucken();
            // The dialog list keeps growing across runs, so after run n it holds the message n
            // times, one per print.
            QCOMPARE(l.t.dialoge.texte(), QStringList(lauf, meldung));
            // The printer counts sheets on from the first run.
            QList<int> gedruckt;
            for (const auto& e : l.drucker.Texte()) {
                // Run 2's sheets are numbered 6 to 10, so subtracting 5 per earlier run maps them
                // back to 1 to 5.
                if (e.text == erwartet) gedruckt << e.seite - 5 * (lauf - 1);
            }
            QCOMPARE(gedruckt, (QList<int>{1, 2, 3, 4, 5}));
        }
    }

    // The card file turns out damaged at the third card: one message, and
    // the print stops there.
    void beschaedigteKartei() {
        Lauf l(6, {kEineZelle, kZellText});
        // The source reports the card file as damaged when card 3 is requested.
        l.quelle.defektBei = 3;
        l.Drucken();
        QCOMPARE(l.t.dialoge.texte().size(), 1);
        QVERIFY(l.t.dialoge.texte()[0].contains(QStringLiteral("dbkompakt")));
        QCOMPARE(l.Texte(), (QStringList{"1:0,0:1", "2:0,0:2"}));
        // The search stopped at card 3, and cards 1 and 2 were already printed.
        QCOMPARE(l.quelle.gesucht.back(), 3);
    }

    // A printer failure goes to the error handler with the procedure's
    // location; Retry prints the step again and the run completes.
    void druckerfehler_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ort");
        QTest::newRow("Blattanfang")
            << int(Art::Text) << QStringLiteral(" ") << QStringLiteral("3_115");
        QTest::newRow("Zeile") << int(Art::Text) << QStringLiteral("2") << QStringLiteral("3_126");
        QTest::newRow("Blattende") << int(Art::SeiteEnde) << QString() << QStringLiteral("3_113");
    }
    void druckerfehler() {
        QFETCH(int, art);
        QFETCH(QString, text);
        QFETCH(QString, ort);
        Lauf l(3, {kEineZelle, kZellText});
        bool gestoert = false;
        l.drucker.stoerung = [&](const Aufzeichnungsdrucker::Eintrag& e) {
            // Fires only once, on sheet 2, at the entry that matches the kind and text of the row,
            // so the Retry print of that step succeeds.
            if (!gestoert && e.seite == 2 && int(e.art) == art && e.text == text) {
                gestoert = true;
                throw Fehler{482, QStringLiteral("Drucker nicht bereit")};
            }
        };
        // The dialog answer that makes the print repeat the failed step.
        l.t.dialoge.Antwort(Knopf::Wiederholen);
        l.Drucken();
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{
                     QStringLiteral("Error in Module: %1\r\nError-Code: Drucker nicht bereit (482)")
                         .arg(ort)});
        // After the retry, the recording shows one clean copy of each sheet's text.
        QCOMPARE(l.Texte(), (QStringList{"1:0,0:1", "2:0,0:2", "3:0,0:3"}));
        QCOMPARE(l.drucker.Seitenzahl(), 3);
    }

    // The designer's test sheet: the same captions in every cell, page 1 of
    // 1, back-side order and separator lines as in a run.
    void testseite() {
        TestDienste t;
        Aufzeichnungsdrucker drucker;
        TestQuelle quelle;
        // In test mode the captions from beschriftungen are printed in place of card data.
        quelle.testdruck = true;
        quelle.beschriftungen = QStringList{"Zelle", "Seite: *P* von *S*"};
        Reportdefinition report = Report({Seitenzeile(1, 1), kZellText, kSeitenText});
        Druck d(report, drucker, quelle, Druckprogramm::Reportgenerator);
        TestseiteDrucken(d);
        QStringList texte;
        for (const auto& e : drucker.Texte())
            texte << QStringLiteral("%1,%2:%3").arg(e.x).arg(e.y).arg(e.text);
        // Back-side order as in a run: each row starts at 6469 and then 517; "*P* von *S*" becomes
        // "1 von 1" on the single sheet.
        QCOMPARE(texte, (QStringList{"5100,16050:Seite: 1 von 1", "6469,532:Zelle", "517,532:Zelle",
                                     "6469,4741:Zelle", "517,4741:Zelle", "6469,8950:Zelle",
                                     "517,8950:Zelle", "6469,13159:Zelle", "517,13159:Zelle"}));
        QCOMPARE(drucker.Seitenzahl(), 1);
        // All drawings of the sheet are counted, including the 6 separator lines that trennlinien
        // also expects.
        QCOMPARE(drucker.Zeichnungen().size(), size_t(9 + 6));
        QCOMPARE(drucker.eintraege.back().art, Art::DokumentEnde);
    }

    void testseiteFehlerort() {
        TestDienste t;
        Aufzeichnungsdrucker drucker;
        drucker.stoerung = [](const Aufzeichnungsdrucker::Eintrag& e) {
            if (e.art == Art::Linie) throw Fehler{482, QStringLiteral("Drucker nicht bereit")};
        };
        TestQuelle quelle;
        quelle.testdruck = true;
        Reportdefinition report =
            Report({QStringLiteral("11905;16837;0;0;0;0;0;0;1;1;0;0;0;0;1;0;")});
        Druck d(report, drucker, quelle, Druckprogramm::Reportgenerator);
        // Ignore is answered once; the check below shows that the second failing line raises no
        // second dialog.
        t.dialoge.Antwort(Knopf::Ignorieren);
        TestseiteDrucken(d);
        // Both lines fail alike; once ignored, the second is not asked.
        QCOMPARE(t.dialoge.texte().size(), 1);
        QVERIFY(t.dialoge.texte()[0].startsWith(QStringLiteral("Error in Module: 2_94\r\n")));
        QCOMPARE(drucker.eintraege.back().art, Art::DokumentEnde);
    }

    void seitenGesamt_data() {
        QTest::addColumn<int>("eintraege");
        QTest::addColumn<int>("jeSeite");
        QTest::addColumn<int>("seiten");
        // 9 entries at 8 per sheet need 2 sheets; the first entry is 3, so only the length of the
        // range matters.
        QTest::newRow("9 auf 8") << 9 << 8 << 2;
        QTest::newRow("8 auf 8") << 8 << 8 << 1;
        // With no cells per sheet, the total is 1 rather than a division by zero.
        QTest::newRow("ohne Zellen") << 9 << 0 << 1;
    }
    void seitenGesamt() {
        QFETCH(int, eintraege);
        QFETCH(int, jeSeite);
        QFETCH(int, seiten);
        Zellenmasse z;
        z.jeSeite = jeSeite;
        QCOMPARE(SeitenGesamt(3, 3 + eintraege - 1, z), seiten);
    }
};

QTEST_GUILESS_MAIN(TestDruckmaschine)
#include "tst_druckmaschine.moc"
