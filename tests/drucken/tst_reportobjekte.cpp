/*
 * Tests how report objects print onto a recording printer: placeholders, word wrap, height limits,
 * empty objects that pull later ones up, combined and field objects, fonts, pictures, frames and
 * rich-text runs. Each test builds a report from a sheet line plus object lines made by O::Zeile,
 * wraps it in a Druck over a TestQuelle with cards, selects card 1, runs ObjekteDrucken and
 * compares what the Aufzeichnungsdrucker recorded. TestDienste collects any error dialogs, and a
 * test can choose the button that answers them. Rich-text formats are handed in as byte records
 * built by Satz and Codes.
 */
#include "testquelle.h"
#include "testsupport/aufzeichnungsdrucker.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One row of two cells on a sheet without margins: cell 0 starts at (0, 0).
const QString kSeite = QStringLiteral("11905;16837;0;0;0;0;0;0;1;2;0;0;0;0;0;0;");

// An object line with readable defaults: a 10-point Arial text object.
struct O {
    // The seventeen numbers, in the order Zeile writes them; each becomes one semicolon-separated
    // field of the object line.
    int links = 0, oben = 0, breite = 1000, hoehe = 1000, platz = 0, leer = 0, variabel = 0,
        art = 1, ausrichtung = 0, prozent = 120, groesse = 10, fett = 0, kursiv = 0, unter = 0,
        hoch = 0, farbe = 0, zusatz = 0;
    // Font and content follow the numbers; for field objects the content names the card field to
    // print.
    QString schrift = QStringLiteral("Arial");
    QString inhalt;

    // Joins the numbers with ';', then appends font and content, each closed by ';'. The defaults
    // give "0;0;1000;1000;0;0;0;1;0;120;10;0;0;0;0;0;0;Arial;;", where the empty content leaves
    // two semicolons at the end.
    QString Zeile() const {
        QStringList f;
        for (int v : {links, oben, breite, hoehe, platz, leer, variabel, art, ausrichtung, prozent,
                      groesse, fett, kursiv, unter, hoch, farbe, zusatz}) {
            f << QString::number(v);
        }
        return f.join(QLatin1Char(';')) + QLatin1Char(';') + schrift + QLatin1Char(';') + inhalt +
               QLatin1Char(';');
    }
};

// Bundles what one test needs. Members are built in declaration order and destroyed in reverse, so
// druck goes before the report, source and printer it was made from.
struct Aufbau {
    TestDienste t;
    Aufzeichnungsdrucker drucker;
    // Three cards, so entries and card numbers other than 1 are available.
    TestQuelle quelle = TestQuelle::MitKarten(3);
    Reportdefinition report;
    std::unique_ptr<Druck> druck;

    // The sheet line must come first, then one line per object in list order. Card 1 is selected
    // last; tests then fill its fields and set printer or source flags before calling Drucken.
    explicit Aufbau(const std::vector<O>& objekte, const QString& seite = kSeite) {
        QStringList zeilen{seite};
        for (const O& o : objekte)
            zeilen << o.Zeile();
        report = Report(zeilen);
        druck = std::make_unique<Druck>(report, drucker, quelle, Druckprogramm::Merkwerk);
        quelle.KarteSuchen(1);
    }
    // Prints every object of the report for the given entry, in the InJederZelle mode.
    void Drucken(int eintrag = 1) { ObjekteDrucken(*druck, InJederZelle, eintrag); }

    // "x,y:text" of every text printed.
    QStringList Texte() const {
        // Coordinates are formatted as plain numbers, so expectations such as "350,240:ccc"
        // compare against them directly.
        QStringList l;
        for (const auto& e : drucker.Texte()) {
            l << QStringLiteral("%1,%2:%3").arg(e.x).arg(e.y).arg(e.text);
        }
        return l;
    }
};

// A format record: the position as two bytes, high byte first, then one byte holding the number of
// codes, then the codes. For example, position 5 with three codes gives the bytes 0, 5 and 3,
// followed by the codes. The count uses one byte, so it holds up to 255 codes.
QByteArray Satz(int position, const QByteArray& codes) {
    QByteArray s;
    s += char(position / 256);
    s += char(position % 256);
    s += char(codes.size());
    return s + codes;
}

// Each value is cut to one char, so codes above 127 still give the intended byte.
QByteArray Codes(std::initializer_list<int> werte) {
    QByteArray c;
    for (int w : werte)
        c += char(w);
    return c;
}

// The font table the rich-text control writes: font 2 is Arial.
QByteArray Schrifttabelle() {
    // A single record at position 0 whose three entries are each led by codes 144, 145 and 146.
    // The rich-text tests place it before their format records and select entries with kArial and
    // kSymbol.
    return Satz(0, Codes({144}) + "0\\fswiss MS Sans Serif" + Codes({145}) +
                       "1\\froman\\fcharset2 Symbol" + Codes({146}) + "2\\fswiss\\fprq2 Arial");
}

// Code bytes for the format records. In every record the tests build, kPlain comes first. Pt adds
// the point size to 160, so Pt(14) is the byte 174.
constexpr int kPlain = 255, kArial = 130, kSymbol = 129, kFett = 254, kRot = 229;
constexpr int Pt(int p) {
    return 160 + p;
}

QImage Testbild() {
    // 200 x 100 pixels at 144 dpi: 2000 x 1000 twips.
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    // 5669 dots per metre times 0.0254 is about 144 dots per inch, which gives the 2:1 picture the
    // scaling rows rely on.
    bild.setDotsPerMeterX(5669);
    bild.setDotsPerMeterY(5669);
    return bild;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows its partner reads with
// QFETCH.
class TestReportobjekte : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Rows expect *P*, *S* and *D* to give page, page total and date. A doubled star gives one
    // star, an unknown name comes out upper-cased without stars, and a lone star stays. Numbers
    // become characters, so 145 gives U+2018, while 32 vanishes and 300 stays as digits. A
    // lower-case *n* gives the card's Laufnummer.
    void platzhalter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Fusszeile") << QStringLiteral("Seite: *P* von *S* - Datum: *D*")
                                   << QStringLiteral("Seite: 2 von 5 - Datum: 12.03.98");
        QTest::newRow("zwei Sterne") << QStringLiteral("a**b") << QStringLiteral("a*b");
        QTest::newRow("Stern um Platzhalter") << QStringLiteral("**P**") << QStringLiteral("*P*");
        QTest::newRow("unbekannt") << QStringLiteral("x*abc*y") << QStringLiteral("xABCy");
        QTest::newRow("einzelner Stern")
            << QStringLiteral("5 * 3 = 15") << QStringLiteral("5 * 3 = 15");
        QTest::newRow("Code 145") << QStringLiteral("*145*") << QString(QChar(0x2018));
        QTest::newRow("Code 32") << QStringLiteral("a*32*b") << QStringLiteral("ab");
        QTest::newRow("Klammern") << QStringLiteral("*40*x*41* *(*y*)*")
                                  << QStringLiteral("(x) (y)");
        QTest::newRow("Code zu gross") << QStringLiteral("*300*") << QStringLiteral("300");
        QTest::newRow("Datensatz klein") << QStringLiteral("Nr. *n*") << QStringLiteral("Nr. 17");
        QTest::newRow("Baum") << QStringLiteral("*Baum*|*TITEL*")
                              << QStringLiteral("Pfad 3|Zeile 3");
    }
    // Page 2 of 5 and Laufnummer 17 feed the expectations. Entry 3 is passed, which the Baum row
    // expects as "Pfad 3|Zeile 3".
    void platzhalter() {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        Aufbau a({});
        a.quelle.karten[1].felder[QStringLiteral("Laufnummer")] = QStringLiteral("17");
        a.druck->seite = 2;
        a.druck->seitenGesamt = 5;
        QCOMPARE(PlatzhalterErsetzen(*a.druck, text, 3), erwartet);
    }

    // On a test print, *P*, *S* and *N* all give 1, while *BAUM* and *Titel* give the notice that
    // the field exists only in the database.
    void platzhalterTestseite() {
        Aufbau a({});
        a.quelle.testdruck = true;
        QCOMPARE(PlatzhalterErsetzen(*a.druck, QStringLiteral("*P*/*S*/*N*/*BAUM*/*Titel*"), 1),
                 QStringLiteral(
                     "1/1/1/Feld nur in Datenbank verfügbar/Feld nur in Datenbank verfügbar"));
    }

    // The rows assume each character, blank included, is 100 wide and a line is 240 high, that is
    // 10 pt × 20 twips × 120 %. Centring "ccc" in 1000 gives (1000 − 300) / 2 = 350, and right
    // alignment gives 700.
    void umbruch_data() {
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("erwartet");
        const QString abc = QStringLiteral("aaa bbb ccc");
        QTest::newRow("links") << 0 << 1000 << abc << QStringList{"0,0:aaa bbb ", "0,240:ccc"};
        QTest::newRow("mitte") << 1 << 1000 << abc << QStringList{"100,0:aaa bbb ", "350,240:ccc"};
        QTest::newRow("rechts") << 2 << 1000 << abc << QStringList{"200,0:aaa bbb ", "700,240:ccc"};
        // Ten characters are 1000 wide; centred in 3000 they start at (3000 − 1000) / 2 = 1000.
        QTest::newRow("mitte 1000 in 3000")
            << 1 << 3000 << QStringLiteral("aaaaaaaaaa") << QStringList{"1000,0:aaaaaaaaaa"};
        // A single word of 1200 is not broken, so right alignment in 1000 starts it at −200.
        QTest::newRow("rechts zu breit")
            << 2 << 1000 << QStringLiteral("aaaaaaaaaaaa") << QStringList{"-200,0:aaaaaaaaaaaa"};
        // "aaaa bbbbb " is 1100 wide, but without its trailing blank it is exactly 1000, so it
        // stays on the first line.
        QTest::newRow("Blank am Ende passt") << 0 << 1000 << QStringLiteral("aaaa bbbbb c")
                                             << QStringList{"0,0:aaaa bbbbb ", "0,240:c"};
        // "Karten-" is 700 and fits in 800, so the line breaks after the hyphen.
        QTest::newRow("Bindestrich") << 0 << 800 << QStringLiteral("Karten-Drucker")
                                     << QStringList{"0,0:Karten-", "0,240:Drucker"};
        // The empty line between the two CR LF pairs still takes its 240, so "cd" lands at 480.
        QTest::newRow("Zeilenende")
            << 0 << 1000 << QStringLiteral("ab\r\n\r\ncd") << QStringList{"0,0:ab", "0,480:cd"};
        // A first word wider than the object is still placed on the first line, with its blank.
        QTest::newRow("langes Wort zuerst")
            << 0 << 300 << QStringLiteral("aaaaa b") << QStringList{"0,0:aaaaa ", "0,240:b"};
    }
    // A field object (art 0) whose content "Quelle" names the card field that holds the row's
    // text.
    void umbruch() {
        QFETCH(int, ausrichtung);
        QFETCH(int, breite);
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        Aufbau a({O{.breite = breite,
                    .art = 0,
                    .ausrichtung = ausrichtung,
                    .inhalt = QStringLiteral("Quelle")}});
        a.quelle.karten[1].felder[QStringLiteral("Quelle")] = text;
        a.Drucken();
        QCOMPARE(a.Texte(), erwartet);
    }

    // Lines below the object's height print only with one column and the
    // variable-height flag, and then only above the sheet's bottom margin.
    void hoehe_data() {
        // A sheet height of 440 leaves no room for a second line from 240 to 480, so only one line
        // prints.
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("variabel");
        QTest::addColumn<int>("blatthoehe");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("zwei Spalten") << 2 << 1 << 16837 << 1;
        QTest::newRow("eine Spalte, fest") << 1 << 0 << 16837 << 1;
        QTest::newRow("eine Spalte, variabel") << 1 << 1 << 16837 << 2;
        QTest::newRow("variabel bis Blattende") << 1 << 1 << 440 << 1;
    }
    void hoehe() {
        QFETCH(int, spalten);
        QFETCH(int, variabel);
        QFETCH(int, blatthoehe);
        QFETCH(int, zeilen);
        // The same layout as kSeite, with the sheet height and column count put in.
        const QString seite =
            QStringLiteral("11905;%1;0;0;0;0;0;0;1;%2;0;0;0;0;0;0;").arg(blatthoehe).arg(spalten);
        // At width 400, "aaa bbb" wraps to "aaa " and "bbb" at 240. Ending at 480, the second line
        // overruns the object height of 300.
        Aufbau a({O{.breite = 400,
                    .hoehe = 300,
                    .variabel = variabel,
                    .inhalt = QStringLiteral("aaa bbb")}},
                 seite);
        a.Drucken();
        QCOMPARE(a.Texte().size(), zeilen);
        // The second line is only checked in the row that prints it.
        if (zeilen == 2) QCOMPARE(a.Texte()[1], QStringLiteral("0,240:bbb"));
    }

    // An empty object with flag 5 moves every later object of the cell up by
    // its height, also objects placed above it; a picture never does.
    void leerIgnorieren_data() {
        // The shift −500 is the empty object's height. The rows cover an empty text, an unset
        // field, a rich-text field without text, a combination of blanks only, an unknown field in
        // a combination (its lower-case name does not match "Quelle"), a missing picture and a
        // text that is not empty.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("verschiebung");
        QTest::newRow("Text leer") << 1 << QString() << 1 << -500;
        QTest::newRow("Text leer ohne Flag") << 1 << QString() << 0 << 0;
        QTest::newRow("Feld Null") << 0 << QStringLiteral("Quelle") << 1 << -500;
        QTest::newRow("Feld RTF ohne Text") << 0 << QStringLiteral("SieheRTF") << 1 << -500;
        QTest::newRow("Kombi nur Blanks") << 2 << QStringLiteral("  (Quelle)  ") << 1 << -500;
        QTest::newRow("Kombi unbekanntes Feld") << 2 << QStringLiteral("(quelle)") << 1 << -500;
        QTest::newRow("Grafik fehlt") << 3 << QStringLiteral("/gibt/es/nicht.bmp") << 1 << 0;
        QTest::newRow("Text nicht leer") << 1 << QStringLiteral("x") << 1 << 0;
    }
    void leerIgnorieren() {
        QFETCH(int, art);
        QFETCH(QString, inhalt);
        QFETCH(int, flag);
        QFETCH(int, verschiebung);
        // A precedes the empty object and keeps its place though it lies lower. B and C follow it
        // in the list, so both move up, C even though it sits above it.
        Aufbau a({O{.oben = 1000, .inhalt = QStringLiteral("A")},
                  O{.oben = 0, .hoehe = 500, .leer = flag, .art = art, .inhalt = inhalt},
                  O{.oben = 2000, .inhalt = QStringLiteral("B")},
                  O{.oben = 100, .inhalt = QStringLiteral("C")}});
        a.Drucken();
        QStringList erwartet{"0,1000:A"};
        // Only the "x" row prints the middle object itself.
        if (inhalt == QStringLiteral("x")) erwartet << "0,0:x";
        erwartet << QStringLiteral("0,%1:B").arg(2000 + verschiebung)
                 << QStringLiteral("0,%1:C").arg(100 + verschiebung);
        QCOMPARE(a.Texte(), erwartet);
        // No row, not even the unknown field or the missing picture, raises a dialog.
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    // Fields are named in parentheses, and *40* and *41* give literal parentheses. Names match
    // case-sensitively: "TestStufe" gives nothing, and the leftover trailing blank is trimmed.
    // "(Quelle,9)" takes "Lehrbuch ", and trimming leaves "Lehrbuch".
    void kombi_data() {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Beispiel") << QStringLiteral("(DatumErfasst) *40*(Laufnummer)*41*")
                                  << QStringLiteral("12.03.98 (17)");
        QTest::newRow("Teststufe")
            << QStringLiteral("Stufe (Teststufe)") << QStringLiteral("Stufe 3");
        QTest::newRow("TestStufe")
            << QStringLiteral("Stufe (TestStufe)") << QStringLiteral("Stufe");
        QTest::newRow("gekuerzt, Blanks weg")
            << QStringLiteral("  (Quelle,9)") << QStringLiteral("Lehrbuch");
        QTest::newRow("Baum") << QStringLiteral("*BAUM*: (Quelle,4)")
                              << QStringLiteral("Pfad 1: Lehr");
        QTest::newRow("Klammer zu vor auf")
            << QStringLiteral("a)b(Quelle") << QStringLiteral("a)b(Quelle");
    }
    void kombi() {
        QFETCH(QString, inhalt);
        QFETCH(QString, erwartet);
        // A width of 5000 keeps every expected result on one line.
        Aufbau a({O{.breite = 5000, .art = 2, .inhalt = inhalt}});
        auto& f = a.quelle.karten[1].felder;
        f[QStringLiteral("DatumErfasst")] = QStringLiteral("12.03.98");
        f[QStringLiteral("Laufnummer")] = QStringLiteral("17");
        f[QStringLiteral("Teststufe")] = QStringLiteral("3");
        f[QStringLiteral("Quelle")] = QStringLiteral("Lehrbuch der Physik");
        a.Drucken();
        QCOMPARE(a.Texte(), QStringList{QStringLiteral("0,0:") + erwartet});
    }

    // On a test print, a field prints its name, "(Quelle,3)" ignores its length and gives the
    // whole "Quelle", and *P* gives 1.
    void kombiTestseite() {
        Aufbau a({O{.breite = 5000,
                    .art = 2,
                    .inhalt = QStringLiteral("(Quelle,3) und (Laufnummer) *P*")}});
        a.quelle.testdruck = true;
        a.Drucken();
        QCOMPARE(a.Texte(), QStringList{"0,0:Quelle und Laufnummer 1"});
    }

    // zusatz caps the number of characters; 0 and values beyond the length print the whole value.
    void feldobjekt_data() {
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("fuenf Zeichen") << 5 << QStringLiteral("ABCDE");
        QTest::newRow("alle") << 0 << QStringLiteral("ABCDEFGHIJ");
        QTest::newRow("mehr als Wert") << 20 << QStringLiteral("ABCDEFGHIJ");
    }
    void feldobjekt() {
        QFETCH(int, zusatz);
        QFETCH(QString, erwartet);
        Aufbau a(
            {O{.breite = 5000, .art = 0, .zusatz = zusatz, .inhalt = QStringLiteral("Quelle")}});
        a.quelle.karten[1].felder[QStringLiteral("Quelle")] = QStringLiteral("ABCDEFGHIJ");
        a.Drucken();
        QCOMPARE(a.Texte(), QStringList{QStringLiteral("0,0:") + erwartet});
    }

    // A misspelled field name makes a dialog with module code 3_119 and error 3265. The answer is
    // chosen before printing, and after Ignorieren nothing is printed.
    void feldobjektUnbekanntesFeld() {
        Aufbau a({O{.art = 0, .inhalt = QStringLiteral("Quelel")}});
        a.t.dialoge.Antwort(Knopf::Ignorieren);
        a.Drucken();
        QCOMPARE(a.t.dialoge.texte(), QStringList{"Error in Module: 3_119\r\nError-Code: Element "
                                                  "in dieser Auflistung nicht gefunden (3265)"});
        QVERIFY(a.Texte().isEmpty());
    }

    // A rich-text field without formats prints in the card's default look,
    // and the object keeps that look.
    void feldobjektNurKlartext() {
        // The object asks for right-aligned 14-point bold Courier New at 200 % in colour 5. No
        // format records are set for BegriffRTF, so the card's value prints in 10-point Arial, not
        // bold and black. The object's own values are then read back as Arial, 10, 120 and 0.
        Aufbau a({O{.breite = 5000,
                    .art = 0,
                    .ausrichtung = 2,
                    .prozent = 200,
                    .groesse = 14,
                    .fett = 1,
                    .farbe = 5,
                    .schrift = QStringLiteral("Courier New"),
                    .inhalt = QStringLiteral("BegriffRTF")}});
        a.Drucken();
        QCOMPARE(a.Texte(), QStringList{"0,0:Begriff 1"});
        const auto e = a.drucker.Texte().at(0);
        QCOMPARE(e.schrift, QStringLiteral("Arial"));
        QCOMPARE(e.groesse, 10.0);
        QVERIFY(!e.fett);
        QCOMPARE(e.farbe, QColor(Qt::black));
        const Reportobjekt& o = a.report.objekte[0];
        QCOMPARE(o.schrift, QStringLiteral("Arial"));
        QCOMPARE(o.wert[Obj::Groesse], 10);
        QCOMPARE(o.wert[Obj::Prozent], 120);
        QCOMPARE(o.wert[Obj::Ausrichtung], 0);
    }

    // On a test print, with one plain record and zusatz 3, the expected text is "Obj".
    void feldobjektTestseite() {
        Aufbau a(
            {O{.breite = 5000, .art = 0, .zusatz = 3, .inhalt = QStringLiteral("BegriffRTF")}});
        a.quelle.testdruck = true;
        a.quelle.karten[1].ketten[QStringLiteral("BegriffRTF")] = Satz(0, Codes({kPlain}));
        a.Drucken();
        QCOMPARE(a.Texte(), QStringList{"0,0:Obj"});
    }

    // An unknown font makes a dialog with module 3_125 and error 380, yet the text still prints
    // after Ignorieren.
    void schriftUnbekannt() {
        Aufbau a({O{.schrift = QStringLiteral("Wingdings"), .inhalt = QStringLiteral("x")}});
        a.t.dialoge.Antwort(Knopf::Ignorieren);
        a.Drucken();
        QCOMPARE(
            a.t.dialoge.texte(),
            QStringList{"Error in Module: 3_125\r\nError-Code: Ungültiger Eigenschaftswert (380)"});
        QCOMPARE(a.Texte(), QStringList{"0,0:x"});
    }

    // The picture is 2000 × 1000 twips from 200 × 100 pixels. At 0 % it is fitted into the box
    // keeping its shape: 1000 × 500 in a 1000 box, or 200 × 100 in a 100 high box. At 50 % it
    // prints at half size, 1000 × 500. At 100 % it keeps its natural size and is cut to the box,
    // so the 1000 × 1000 box shows only the source part 100 × 100.
    void grafikSkalierung_data() {
        QTest::addColumn<int>("prozent");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QRect>("ziel");
        QTest::addColumn<QRectF>("teil");
        QTest::newRow("0 %") << 0 << 1000 << QRect(100, 200, 1000, 500) << QRectF(0, 0, 200, 100);
        QTest::newRow("100 %") << 100 << 1000 << QRect(100, 200, 1000, 1000)
                               << QRectF(0, 0, 100, 100);
        QTest::newRow("50 %") << 50 << 1000 << QRect(100, 200, 1000, 500) << QRectF(0, 0, 200, 100);
        QTest::newRow("0 % flach")
            << 0 << 100 << QRect(100, 200, 200, 100) << QRectF(0, 0, 200, 100);
    }
    void grafikSkalierung() {
        QFETCH(int, prozent);
        QFETCH(int, hoehe);
        QFETCH(QRect, ziel);
        QFETCH(QRectF, teil);
        QTemporaryDir ordner;
        // The file is saved with an upper-case extension, but the object names the lower-cased
        // path, so every row expects the picture to be found regardless of case.
        const QString pfad = ordner.filePath(QStringLiteral("Bild.PNG"));
        QVERIFY(Testbild().save(pfad));
        Aufbau a({O{.links = 100,
                    .oben = 200,
                    .breite = 1000,
                    .hoehe = hoehe,
                    .art = 3,
                    .prozent = prozent,
                    .inhalt = pfad.toLower()}});
        a.Drucken();
        const auto z = a.drucker.Zeichnungen();
        QCOMPARE(z.size(), size_t(1));
        QCOMPARE(QRect(z[0].x, z[0].y, z[0].breite, z[0].hoehe), ziel);
        QCOMPARE(z[0].quelle, teil);
    }

    // The card's picture is looked up in the picture folder only.
    void kartengrafik_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gedruckt");
        QTest::newRow("im Ordner") << QStringLiteral("bild.png") << true;
        QTest::newRow("andere Schreibung") << QStringLiteral("BILD.png") << true;
        QTest::newRow("hinauf") << QStringLiteral("../aussen.png") << false;
        QTest::newRow("Unterordner") << QStringLiteral("unter/bild.png") << false;
        QTest::newRow("Backslash") << QStringLiteral("unter\\bild.png") << false;
        QTest::newRow("absolut") << QStringLiteral("/tmp/aussen.png") << false;
        QTest::newRow("fehlt") << QStringLiteral("fehlt.png") << false;
        QTest::newRow("leer") << QString() << false;
    }
    // Files exist both outside the folder and in a subfolder, so a row that prints nothing shows
    // that the lookup refused the path, not that a file was missing.
    void kartengrafik() {
        QFETCH(QString, name);
        QFETCH(bool, gedruckt);
        QTemporaryDir wurzel;
        QDir(wurzel.path()).mkpath(QStringLiteral("grafiken/unter"));
        QVERIFY(Testbild().save(wurzel.filePath(QStringLiteral("aussen.png"))));
        QVERIFY(Testbild().save(wurzel.filePath(QStringLiteral("grafiken/bild.png"))));
        QVERIFY(Testbild().save(wurzel.filePath(QStringLiteral("grafiken/unter/bild.png"))));
        // "*G*" takes the picture name from the card's Grafik field.
        Aufbau a({O{.art = 3, .inhalt = QStringLiteral("*G*")}});
        a.quelle.grafikordner = wurzel.filePath(QStringLiteral("grafiken"));
        a.quelle.karten[1].felder[QStringLiteral("Grafik")] = name;
        a.Drucken();
        QCOMPARE(a.drucker.Zeichnungen().size(), size_t(gedruckt ? 1 : 0));
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    // On a test print, the card picture becomes an unfilled rectangle first, plus a second
    // recorded drawing, and the text "Interne Grafik".
    void kartengrafikTestseite() {
        Aufbau a({O{.breite = 3000, .hoehe = 1000, .art = 3, .inhalt = QStringLiteral("*G*")}});
        a.quelle.testdruck = true;
        a.Drucken();
        const auto z = a.drucker.Zeichnungen();
        QCOMPARE(z.size(), size_t(2));
        QCOMPARE(z[0].art, Aufzeichnungsdrucker::Art::Rechteck);
        QVERIFY(!z[0].gefuellt);
        QCOMPARE(a.Texte(), QStringList{"0,0:Interne Grafik"});
    }

    // Only 100 fills the frame; 0 and any other value draw the outline.
    void rahmen_data() {
        QTest::addColumn<int>("prozent");
        QTest::addColumn<bool>("gefuellt");
        QTest::newRow("Umriss") << 0 << false;
        QTest::newRow("gefuellt") << 100 << true;
        QTest::newRow("anderer Wert") << 50 << false;
    }
    void rahmen() {
        QFETCH(int, prozent);
        QFETCH(bool, gefuellt);
        // The leading empty text with leer set and height 500 pulls the frame up from 800 to 300.
        // Colour 5 is expected to print as pure red.
        Aufbau a({O{.oben = 0, .hoehe = 500, .leer = 1, .inhalt = QString()}, O{.links = 10,
                                                                                .oben = 800,
                                                                                .breite = 3000,
                                                                                .hoehe = 15,
                                                                                .art = 4,
                                                                                .prozent = prozent,
                                                                                .farbe = 5,
                                                                                .inhalt = {}}});
        a.Drucken();
        const auto z = a.drucker.Zeichnungen();
        QCOMPARE(z.size(), size_t(1));
        QCOMPARE(z[0].art, Aufzeichnungsdrucker::Art::Rechteck);
        QCOMPARE(QRect(z[0].x, z[0].y, z[0].breite, z[0].hoehe), QRect(10, 300, 3000, 15));
        QCOMPARE(z[0].gefuellt, gefuellt);
        QCOMPARE(z[0].farbe, QColor(255, 0, 0));
    }

    // A bold 14-point first word: the rest of the line shares its baseline,
    // whatever the printer's resolution.
    void rtfGrundlinie_data() {
        // The same layout is checked at several printer resolutions.
        QTest::addColumn<int>("dpi");
        QTest::newRow("720 dpi") << 720;
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("300 dpi") << 300;
    }
    // "Fett " is bold 14 pt and ends at 840; the rest is 10 pt at 100 per character. The first
    // line's height is 14 × 20 × 110 % = 308, so "zwei" lands at 100 + 308 = 408. A shared
    // baseline puts the 10-point pieces at 100 + 14 × 16 − 10 × 16 = 164.
    void rtfGrundlinie() {
        QFETCH(int, dpi);
        Aufbau a({O{.oben = 100,
                    .breite = 5000,
                    .art = 0,
                    .prozent = 110,
                    .inhalt = QStringLiteral("DefinitionRTF")}});
        a.drucker.dpi = dpi;
        auto& k = a.quelle.karten[1];
        k.felder[QStringLiteral("Definition")] = QStringLiteral("Fett Rest der Zeile\r\nzwei");
        k.ketten[QStringLiteral("DefinitionRTF")] =
            Schrifttabelle() + Satz(0, Codes({kPlain, kArial, Pt(14), kFett})) +
            Satz(5, Codes({kPlain, kArial, Pt(10)}));
        a.Drucken();
        QCOMPARE(a.Texte(), (QStringList{"0,100:Fett ", "840,164:Rest ", "1340,164:der ",
                                         "1740,164:Zeile", "0,408:zwei"}));
        for (const auto& e : a.drucker.Texte()) {
            // Only pieces on the first line share that baseline.
            if (e.y < 400) QCOMPARE(e.y + e.groesse * 16, 100 + 14 * 16.0);
        }
        QVERIFY(a.drucker.Texte()[0].fett);
        QVERIFY(!a.drucker.Texte()[1].fett);
    }

    // Colour, raise and a font the printer lacks, which falls back to its
    // first font without a message.
    void rtfFormate() {
        // The record at 2 makes "b" red and moves it to −20. The record at 4 moves "c" to 30 and
        // asks for Symbol, which is expected to come out as Arial. That record has no colour code,
        // so "c" is back to black.
        Aufbau a({O{.breite = 5000, .art = 0, .inhalt = QStringLiteral("BegriffRTF")}});
        auto& k = a.quelle.karten[1];
        k.felder[QStringLiteral("Begriff")] = QStringLiteral("a b c");
        k.ketten[QStringLiteral("BegriffRTF")] =
            Schrifttabelle() + Satz(0, Codes({kPlain, kArial, Pt(10)})) +
            Satz(2, Codes({kPlain, kArial, Pt(10), kRot, 193})) +
            Satz(4, Codes({kPlain, kSymbol, Pt(10), 210}));
        a.Drucken();
        QCOMPARE(a.Texte(), (QStringList{"0,0:a ", "200,-20:b ", "400,30:c"}));
        const auto t = a.drucker.Texte();
        QCOMPARE(t[1].farbe, QColor(255, 0, 0));
        QCOMPARE(t[2].farbe, QColor(Qt::black));
        QCOMPARE(t[2].schrift, QStringLiteral("Arial"));
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    // A large piece that wraps to the next line does not give its height to
    // the line before it.
    void rtfUmbruch() {
        // "aa bb " fills 600 of 700, and "CC" at 20 pt is 400 wide and wraps. The first line keeps
        // its height of 240 rather than the larger piece's. " dd" returns to 10 pt and sits on
        // CC's baseline: 240 + 20 × 16 = 400 + 10 × 16 = 560.
        Aufbau a(
            {O{.breite = 700, .hoehe = 2000, .art = 0, .inhalt = QStringLiteral("BegriffRTF")}});
        auto& k = a.quelle.karten[1];
        k.felder[QStringLiteral("Begriff")] = QStringLiteral("aa bb CC dd");
        k.ketten[QStringLiteral("BegriffRTF")] =
            Schrifttabelle() + Satz(0, Codes({kPlain, kArial, Pt(10)})) +
            Satz(6, Codes({kPlain, kArial, Pt(20)})) + Satz(8, Codes({kPlain, kArial, Pt(10)}));
        a.Drucken();
        QCOMPARE(a.Texte(),
                 (QStringList{"0,0:aa ", "300,0:bb ", "0,240:CC", "400,400: ", "500,400:dd"}));
    }

    // A word cut by a change of format stays together on the next line.
    void rtfWortZusammen() {
        // With no font table, the records only switch to bold from position 7. "aaaa bb" would fit
        // in 700, but the whole word "bbcc" is 400 and moves to the next line in two pieces.
        Aufbau a({O{.breite = 700, .art = 0, .inhalt = QStringLiteral("BegriffRTF")}});
        auto& k = a.quelle.karten[1];
        k.felder[QStringLiteral("Begriff")] = QStringLiteral("aaaa bbcc");
        k.ketten[QStringLiteral("BegriffRTF")] =
            Satz(0, Codes({kPlain})) + Satz(7, Codes({kPlain, kFett}));
        a.Drucken();
        QCOMPARE(a.Texte(), (QStringList{"0,0:aaaa ", "0,240:bb", "200,240:cc"}));
    }

    // Uses its own printer subclass, so it builds the source, report and Druck by hand instead of
    // through Aufbau.
    void rtfDruckerfehler() {
        class Fehlerdrucker : public Aufzeichnungsdrucker {
          public:
            bool scheitern = true;
            // std::exchange returns true only on the first call, so only the first Fett call
            // throws.
            void Fett(bool an) override {
                if (std::exchange(scheitern, false))
                    throw Fehler{482, QStringLiteral("Drucker nicht bereit")};
                Aufzeichnungsdrucker::Fett(an);
            }
        };
        TestDienste t;
        Fehlerdrucker drucker;
        TestQuelle quelle = TestQuelle::MitKarten(1);
        quelle.KarteSuchen(1);
        quelle.karten[1].ketten[QStringLiteral("BegriffRTF")] = Satz(0, Codes({kPlain}));
        Reportdefinition report = Report(
            {kSeite, O{.breite = 5000, .art = 0, .inhalt = QStringLiteral("BegriffRTF")}.Zeile()});
        // Card 1 is selected and its records set before the Druck exists, unlike in Aufbau.
        Druck d(report, drucker, quelle, Druckprogramm::Merkwerk);
        t.dialoge.Antwort(Knopf::Ignorieren);
        ObjekteDrucken(d, InJederZelle, 1);
        QCOMPARE(t.dialoge.texte(),
                 QStringList{"Error in Module: Drucken-DruckenDoRTFSet\r\nError-Code: Drucker "
                             "nicht bereit (482)"});
        // Printing goes on after Ignorieren, and two texts are still recorded.
        QCOMPARE(drucker.Texte().size(), size_t(2));
    }
};

// The test class is declared in this .cpp, so the moc output included on the next line supplies
// its Q_OBJECT code.
QTEST_GUILESS_MAIN(TestReportobjekte)
#include "tst_reportobjekte.moc"
