// Entries of the object panel and the settings panel, in every unit: what
// the boxes show, what is stored, and the messages.

#include "entwurf.h"
#include "mw2rep/objektwerte.h"
#include "mw2rep/seitenwerte.h"
#include "mw2rep/wertpruefen.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

// A4 with 20 mm margins, 3 columns and 8 rows, no inner margins; object 0
// in every cell, object 1 once per sheet.
const QString kSeite = QStringLiteral("11906;16838;1134;1134;1134;1134;0;0;8;3;0;0;0;0;0;0;");

// Builds the A4 design from kSeite with object 0 in every cell (left 100, top 100, 1000 x 500
// twips) and object 1 once per sheet (left 1000, top 1000, 2000 x 400), then sets the unit that
// the boxes and messages use.
void Vorbereiten(Designer& d, Einheit e) {
    Entwurf(d, kSeite, {Objektzeile(100, 100, 1000, 500), Objektzeile(1000, 1000, 2000, 400, 1)});
    d.einheit = e;
}

} // namespace

// Each test works on a Designer built with Entwurf, with no window. TestDienste records every
// dialog text and hands out queued answers in order, so the expected messages can be compared as a
// list.
class TestWerte : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Columns: the unit, the typed text, the text the box shows after rounding, and the twips
    // stored. The rows show the rounding steps per unit: one decimal for mm, two for cm, three for
    // inch, whole numbers for point and twip.
    void einheiten_data() {
        QTest::addColumn<int>("einheit");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<int>("twips");
        QTest::newRow("mm 12.34") << int(Einheit::Millimeter) << "12.34"
                                  << "12.3" << 697;
        // 25.4 mm is one inch, so the result is exactly 1440 twips.
        QTest::newRow("mm 25.4") << int(Einheit::Millimeter) << "25.4"
                                 << "25.4" << 1440;
        QTest::newRow("mm Text") << int(Einheit::Millimeter) << "abc"
                                 << "0" << 0;
        // Leading blanks are skipped and reading stops at the first character that is not part of
        // the number, so "  7.06mm" reads as 7.06 and rounds to 7.1.
        QTest::newRow("mm Blanks, Zahl, Rest") << int(Einheit::Millimeter) << "  7.06mm"
                                               << "7.1" << 402;
        // -3.25 shows as -3.2, so a half at the rounding digit does not round away from zero here,
        // while 12.5 points below does round up to 13.
        QTest::newRow("mm negativ") << int(Einheit::Millimeter) << "-3.25"
                                    << "-3.2" << -181;
        QTest::newRow("cm") << int(Einheit::Zentimeter) << "2.345"
                            << "2.35" << 1332;
        // 1.23456 inch rounds to 1.235, and 1.235 x 1440 = 1778.4 gives 1778 twips.
        QTest::newRow("inch") << int(Einheit::Inch) << "1.23456"
                              << "1.235" << 1778;
        // A whole number is shown without a decimal point: 8 inch gives 8 x 1440 = 11520.
        QTest::newRow("inch ganz") << int(Einheit::Inch) << "8"
                                   << "8" << 11520;
        // 12.5 rounds to 13 points, and 13 x 20 = 260 twips.
        QTest::newRow("point") << int(Einheit::Point) << "12.5"
                               << "13" << 260;
        QTest::newRow("twip") << int(Einheit::Twip) << "1438.7"
                              << "1439" << 1439;
        // The decimal comma reads as the point does.
        QTest::newRow("mm Komma") << int(Einheit::Millimeter) << "12,5"
                                  << "12.5" << 709;
        QTest::newRow("mm Komma gerundet") << int(Einheit::Millimeter) << " 12,34"
                                           << "12.3" << 697;
        QTest::newRow("cm Komma negativ") << int(Einheit::Zentimeter) << "-1,5"
                                          << "-1.5" << -850;
        // A comma with no digits before it reads as 0.5, that is 720 twips.
        QTest::newRow("inch Komma vorn") << int(Einheit::Inch) << ",5"
                                         << "0.5" << 720;
        // A trailing comma adds nothing: 2 inch, shown as "2", is 2880 twips.
        QTest::newRow("inch Komma hinten") << int(Einheit::Inch) << "2,"
                                           << "2" << 2880;
        QTest::newRow("point Komma") << int(Einheit::Point) << "12,5"
                                     << "13" << 260;
        QTest::newRow("twip Komma") << int(Einheit::Twip) << "1438,7"
                                    << "1439" << 1439;
        // One decimal mark: what follows a second one is not read.
        QTest::newRow("mm zweites Zeichen") << int(Einheit::Millimeter) << "1.234,5"
                                            << "1.2" << 68;
        // A lone comma reads as 0, the same as text with no digits.
        QTest::newRow("mm Komma ohne Ziffern") << int(Einheit::Millimeter) << ","
                                               << "0" << 0;
    }
    // The twips come from the rounded number, not from the typed one: "12.34" mm and "12.3" mm
    // both store 697. ZahlText drops trailing zeros, so 8.0 is shown as "8".
    void einheiten() {
        QFETCH(int, einheit);
        QFETCH(QString, eingabe);
        QFETCH(QString, anzeige);
        QFETCH(int, twips);
        const Einheit e = Einheit(einheit);
        const double zahl = MassRunden(DezimalLesen(eingabe), e);
        QCOMPARE(ZahlText(zahl), anzeige);
        QCOMPARE(TwipsVon(zahl, e), twips);
    }

    // Einheit(i) for i from 0 up to kEinheiten is checked against the names in this order. The
    // Point unit is named "pixel".
    void einheitNamen() {
        const QStringList namen = {"twip", "pixel", "inch", "mm", "cm"};
        for (int i = 0; i < kEinheiten; ++i)
            QCOMPARE(MasseinheitName(Einheit(i)), namen[i]);
        // Twips shown in points are whole numbers.
        QCOMPARE(EinheitText(1139, Einheit::Point), QStringLiteral("57"));
        // 1134 twips is 20.003 mm, which rounds to one decimal and drops the trailing zero, giving
        // "20".
        QCOMPARE(EinheitText(1134, Einheit::Millimeter), QStringLiteral("20"));
        // 11906 / 1440 = 8.2681, shown to three decimals as 8.268.
        QCOMPARE(EinheitText(11906, Einheit::Inch), QStringLiteral("8.268"));
    }

    // WertPruefen: unit mode allows one twip, counts none; the message
    // shows the limit in the unit, a count without a unit name.
    void wertPruefen_data() {
        // Columns: the value in twips or as a count, its limits, whether it is a measure in a unit
        // or a plain count, the unit, whether it is accepted, the value stored (0 when refused),
        // and the expected message.
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("einheitModus");
        QTest::addColumn<int>("einheit");
        QTest::addColumn<bool>("akzeptiert");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<QString>("meldung");
        const int mm = int(Einheit::Millimeter);
        QTest::newRow("im Bereich")
            << qint64(500) << qint64(0) << qint64(1000) << true << mm << true << 500 << "";
        // In unit mode a value one twip under the minimum still passes and is stored unchanged.
        QTest::newRow("ein Twip darunter") << qint64(1439) << qint64(1440) << qint64(43200) << true
                                           << int(Einheit::Twip) << true << 1439 << "";
        QTest::newRow("zwei Twips darunter")
            << qint64(1438) << qint64(1440) << qint64(43200) << true << int(Einheit::Twip) << false
            << 0 << "Falsche Eingabe, das Minimum beträgt 1440 twip";
        // The one-twip allowance also applies above the maximum: 1001 against 1000 is kept as
        // 1001.
        QTest::newRow("ein Twip darüber")
            << qint64(1001) << qint64(0) << qint64(1000) << true << mm << true << 1001 << "";
        // The message shows the twip limit in the chosen unit: 1440 twips is 25.4 mm.
        QTest::newRow("Minimum in mm")
            << qint64(283) << qint64(1440) << qint64(43200) << true << mm << false << 0
            << "Falsche Eingabe, das Minimum beträgt 25.4 mm";
        // 43200 / 1440 = 30 inch.
        QTest::newRow("Maximum in inch")
            << qint64(50000) << qint64(1440) << qint64(43200) << true << int(Einheit::Inch) << false
            << 0 << "Falsche Eingabe, das Maximum beträgt 30 inch";
        // 43210 / 20 = 2160.5 is shown as 2161. The name of the Point unit, "pixel", appears in
        // the message.
        QTest::newRow("Maximum in pixel")
            << qint64(50000) << qint64(1440) << qint64(43210) << true << int(Einheit::Point)
            << false << 0 << "Falsche Eingabe, das Maximum beträgt 2161 pixel";
        // Count mode has no allowance: 10 against a maximum of 9 is refused. The message ends in a
        // space where a unit name would stand.
        QTest::newRow("Anzahl darüber") << qint64(10) << qint64(1) << qint64(9) << false << mm
                                        << false << 0 << "Falsche Eingabe, das Maximum beträgt 9 ";
        QTest::newRow("Anzahl darunter") << qint64(0) << qint64(1) << qint64(100) << false << mm
                                         << false << 0 << "Falsche Eingabe, das Minimum beträgt 1 ";
    }
    // No answer is queued. A refusal only shows the message box, and the test checks that text as
    // the only dialog.
    void wertPruefen() {
        QFETCH(qint64, wert);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(bool, einheitModus);
        QFETCH(int, einheit);
        QFETCH(bool, akzeptiert);
        QFETCH(int, gespeichert);
        QFETCH(QString, meldung);
        TestDienste t;
        const Wertpruefung w = WertPruefen(wert, minimum, maximum, einheitModus, Einheit(einheit));
        QCOMPARE(w.akzeptiert, akzeptiert);
        QCOMPARE(w.wert, gespeichert);
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // Leaving txtObj(j): the box's text, the stored twips, the message.
    void objektMasse_data() {
        // Columns: the object index, the unit, the field (0 left, 1 top, 2 width, 3 height, as the
        // row names show), the typed text, what the box shows afterwards, the stored twips and the
        // message.
        QTest::addColumn<int>("objekt");
        QTest::addColumn<int>("einheit");
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("meldung");
        const int mm = int(Einheit::Millimeter);
        const int twip = int(Einheit::Twip);
        const int inch = int(Einheit::Inch);
        // The cells are Int(9638 / 3) = 3212 wide and Int(14570 / 8) = 1821 high.
        QTest::newRow("Links 12.34 mm") << 0 << mm << 0 << "12.34"
                                        << "12.3" << 697 << "";
        // Object 0 has left 100 in a cell 3212 wide, so its width may be at most 3112 twips, about
        // 54.9 mm. On refusal the box goes back to the stored 1000 twips, shown as 17.6 mm.
        QTest::newRow("Breite über die Zelle")
            << 0 << mm << 2 << "60"
            << "17.6" << 1000 << "Falsche Eingabe, das Maximum beträgt 54.9 mm";
        QTest::newRow("Breite 0") << 0 << mm << 2 << "0"
                                  << "0" << 0 << "";
        // Left plus width exactly reaches the cell edge: 100 + 3112 = 3212.
        QTest::newRow("Breite bis zum Rand, twip") << 0 << twip << 2 << "3112"
                                                   << "3112" << 3112 << "";
        // One twip past the edge is still accepted and stored, as in WertPruefen.
        QTest::newRow("ein Twip mehr") << 0 << twip << 2 << "3113"
                                       << "3113" << 3113 << "";
        // Two twips past the edge are refused, and the box shows the old 1000 twips again.
        QTest::newRow("zwei Twips mehr")
            << 0 << twip << 2 << "3114"
            << "1000" << 1000 << "Falsche Eingabe, das Maximum beträgt 3112 twip";
        // A negative top is refused with the minimum 0. The box returns to 100 twips, which is
        // 1.76 mm and shown as 1.8.
        QTest::newRow("Oben negativ")
            << 0 << mm << 1 << "-5"
            << "1.8" << 100 << "Falsche Eingabe, das Minimum beträgt 0 mm";
        QTest::newRow("Höhe in inch") << 0 << inch << 3 << "1"
                                      << "1" << 1440 << "";
        // Object 1 is placed once per sheet, so its limit comes from the sheet, not the cell: 7
        // inch = 10080 twips passes.
        QTest::newRow("Seitenobjekt breit") << 1 << inch << 2 << "7"
                                            << "7" << 10080 << "";
        // The maximum is the sheet width less the object's left: 11906 - 1000 = 10906 twips =
        // 7.574 inch. The box returns to 2000 twips = 1.389 inch.
        QTest::newRow("Seitenobjekt zu breit")
            << 1 << inch << 2 << "7.8"
            << "1.389" << 2000 << "Falsche Eingabe, das Maximum beträgt 7.574 inch";
    }
    // zuletzt is what the box showed before, built from the stored value in the current unit, so
    // the typed text always counts as a change. text is passed in and out: afterwards it holds
    // what the box shows.
    void objektMasse() {
        QFETCH(int, objekt);
        QFETCH(int, einheit);
        QFETCH(int, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, anzeige);
        QFETCH(int, wert);
        QFETCH(QString, meldung);
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit(einheit));
        d.aktuell = objekt;
        QString text = eingabe;
        QString zuletzt = EinheitText(d.Aktuell().wert[size_t(feld)], d.einheit);
        ObjektMassVerlassen(d, feld, text, zuletzt);
        QCOMPARE(text, anzeige);
        QCOMPARE(d.Aktuell().wert[size_t(feld)], wert);
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // An unchanged text stores nothing, and a changed one redraws the label.
    void objektMasseNurBeiAenderung() {
        // Twip is used so that the box texts equal the stored numbers.
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Twip);
        QString zuletzt = QStringLiteral("100");
        QString text = QStringLiteral("100");
        d.Aktuell().wert[Obj::Links] = 150; // what the box would not know
        // The typed text equals what the box last showed, so nothing is stored and the call
        // returns false, even though the stored value (150) differs.
        QVERIFY(!ObjektMassVerlassen(d, 0, text, zuletzt));
        QCOMPARE(d.Aktuell().wert[Obj::Links], 150);
        text = QStringLiteral("200");
        QVERIFY(ObjektMassVerlassen(d, 0, text, zuletzt));
        // zuletzt takes the accepted text, so leaving the box again with "200" would count as no
        // change.
        QCOMPARE(zuletzt, QStringLiteral("200"));
        // The label of object 0 starts at the page's left margin (1134) plus its new left (200),
        // drawn at a scale of 0.5: 667.
        QCOMPARE(d.etiketten[0].left(), (1134 + 200) * 0.5);
    }

    // Text, field and combination objects take a line height from 50 to 200 percent, and graphics
    // a scale from 0 to 400. After a refusal both the box and the stored value are 120.
    void prozent_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("meldung");
        const QString zeile = QStringLiteral("Zeilenhöhe nur von 50% bis 200% möglich!");
        const QString skala = QStringLiteral("Wert nur zwischen 0 und 400 möglich!");
        QTest::newRow("Text 40") << int(Textobjekt) << "40"
                                 << "120" << 120 << zeile;
        QTest::newRow("Text 50") << int(Textobjekt) << "50"
                                 << "50" << 50 << "";
        // 200.9 is cut to 200 rather than rounded, so it stays in range.
        QTest::newRow("Feld 200.9") << int(Feldobjekt) << "200.9"
                                    << "200" << 200 << "";
        QTest::newRow("Kombi 201") << int(Kombiobjekt) << "201"
                                   << "120" << 120 << zeile;
        QTest::newRow("Grafik 0") << int(Grafikobjekt) << "0"
                                  << "0" << 0 << "";
        QTest::newRow("Grafik 400") << int(Grafikobjekt) << "400"
                                    << "400" << 400 << "";
        QTest::newRow("Grafik 401") << int(Grafikobjekt) << "401"
                                    << "120" << 120 << skala;
        QTest::newRow("Grafik -1") << int(Grafikobjekt) << "-1"
                                   << "120" << 120 << skala;
    }
    // ProzentVerlassen is given the kind separately, and the limits follow that kind, not the kind
    // stored in object 0.
    void prozent() {
        QFETCH(int, art);
        QFETCH(QString, eingabe);
        QFETCH(QString, anzeige);
        QFETCH(int, wert);
        QFETCH(QString, meldung);
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Millimeter);
        QString text = eingabe;
        ProzentVerlassen(d, art, text);
        QCOMPARE(text, anzeige);
        QCOMPARE(d.Aktuell().wert[Obj::Prozent], wert);
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // The character limit asks at every change above 0; No and negative
    // numbers leave 0.
    void zeichenanzahl() {
        // Each question takes the next queued answer, in order.
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Millimeter);
        const QString frage =
            QStringLiteral("Wollen Sie die Anzahl druckbaren Zeichen wirklich reduzieren?");
        t.dialoge.Antwort(Knopf::Ja);
        // nullopt means the box keeps the typed text. The value stored for 2 is not checked; the
        // next entry overwrites it.
        QCOMPARE(ZeichenanzahlAendern(d, QStringLiteral("2")), std::nullopt);
        t.dialoge.Antwort(Knopf::Ja);
        QCOMPARE(ZeichenanzahlAendern(d, QStringLiteral("25")), std::nullopt);
        QCOMPARE(d.Aktuell().wert[Obj::Zusatz], 25);
        QCOMPARE(t.dialoge.texte(), (QStringList{frage, frage}));
        // With No the call returns "0" for the box and also stores 0.
        t.dialoge.Antwort(Knopf::Nein);
        QCOMPARE(ZeichenanzahlAendern(d, QStringLiteral("20")), QStringLiteral("0"));
        QCOMPARE(d.Aktuell().wert[Obj::Zusatz], 0);
        t.dialoge.leeren();
        // A negative count shows only its message and asks no question.
        QCOMPARE(ZeichenanzahlAendern(d, QStringLiteral("-3")), QStringLiteral("0"));
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Negative Anzahl von Zeichen nicht möglich")});
        // 0 is not above 0, so nothing is asked and the box keeps its text.
        QCOMPARE(ZeichenanzahlAendern(d, QStringLiteral("0")), std::nullopt);
        // All three queued answers were used, one by each positive entry; the entries -3 and 0
        // took none.
        QVERIFY(t.dialoge.alleAntwortenVerbraucht());
    }

    // Outer blanks are trimmed. "*G*" is kept as it is, and a path is stored in lower case.
    void grafikpfad_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("*G*") << "  *G* "
                             << "*G*";
        QTest::newRow("*g* ist eine Datei") << "*g*"
                                            << "*g*";
        QTest::newRow("Pfad") << " /Bilder/Logo.BMP "
                              << "/bilder/logo.bmp";
    }
    // Zusatz is cleared first, so the check for 1 shows that GrafikSetzen sets it. The object
    // stays a text object, and its entry in the list of names is built again from the new content.
    void grafikpfad() {
        QFETCH(QString, eingabe);
        QFETCH(QString, inhalt);
        Designer d;
        Vorbereiten(d, Einheit::Millimeter);
        d.Aktuell().wert[Obj::Zusatz] = 0;
        GrafikSetzen(d, eingabe);
        QCOMPARE(d.Aktuell().inhalt, inhalt);
        QCOMPARE(d.Aktuell().wert[Obj::Zusatz], 1);
        QCOMPARE(d.namen[0], QStringLiteral("0: Textobjekt (") + inhalt + QLatin1Char(')'));
    }

    // Back in every cell: every every-cell object that sticks out of the
    // cell is fitted, not only the one switched.
    void platzierungPasstEin() {
        // Cell 3212 x 1821 with no inner margins. Object 0 sticks out to the right (3000 + 1000),
        // object 1 at the bottom (1500 + 800), and object 2 in both directions. Object 3 stays
        // once per sheet.
        Designer d;
        Entwurf(d, kSeite,
                {Objektzeile(3000, 100, 1000, 500), Objektzeile(100, 1500, 500, 800),
                 Objektzeile(5000, 5000, 2000, 400, 1), Objektzeile(9000, 100, 2000, 400, 1)});
        d.einheit = Einheit::Millimeter;
        d.aktuell = 2;
        // The call with true changes nothing and returns false. The call with false puts object 2
        // in every cell and fits every every-cell object that sticks out.
        QVERIFY(!PlatzierungSetzen(d, true));
        QVERIFY(PlatzierungSetzen(d, false));
        const auto lage = [&](int i) {
            const auto& w = d.Objekt(i).wert;
            return QList<int>{w[Obj::Links], w[Obj::Oben], w[Obj::Breite], w[Obj::Hoehe]};
        };
        // A direction that sticks out gets a quarter of the cell as its offset and half of it as
        // its size: 3212 / 4 = 803 and 3212 / 2 = 1606. Top and height stay, because they fit.
        QCOMPARE(lage(0), (QList<int>{803, 100, 1606, 500}));
        // Only the height direction sticks out: 1821 / 4 gives a top of 455 and 1821 / 2 a height
        // of 910.
        QCOMPARE(lage(1), (QList<int>{100, 455, 500, 910}));
        QCOMPARE(lage(2), (QList<int>{803, 455, 1606, 910}));
        QCOMPARE(lage(3), (QList<int>{9000, 100, 2000, 400})); // once per sheet, on the sheet
        // For an every-cell object the limits are the cell, 3212 and 1821 twips shown in mm. For
        // the per-sheet object 3 they are the whole sheet, 11906 x 16838, shown as 210 x 297.
        QCOMPARE(GroessenHinweis(d),
                 QStringLiteral("Max. Objektbreite: 56.7\nMax. Objekthöhe: 32.1"));
        d.aktuell = 3;
        QCOMPARE(GroessenHinweis(d),
                 QStringLiteral("Max. Objektbreite: 210\nMax. Objekthöhe: 297"));
    }

    // The rows show which contents count as RTF: "RTF-Export" for a text object and "BegriffRTF"
    // for a field are refused, lower-case "rtf" passes, and a combination with RTF in it is not
    // refused. Graphic and frame objects are always refused.
    void schrift_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("meldung");
        const QString keine =
            QStringLiteral("Diesem Objekt kann keine Schriftart zugewiesen werden!");
        const QString rtf =
            QStringLiteral("RTF-Formatfeldern können keine Schirftart zugewiesen werden!");
        QTest::newRow("Text") << int(Textobjekt) << "Text"
                              << "";
        QTest::newRow("Text RTF-Export") << int(Textobjekt) << "RTF-Export" << rtf;
        QTest::newRow("Feld BegriffRTF") << int(Feldobjekt) << "BegriffRTF" << rtf;
        QTest::newRow("Feld rtf klein") << int(Feldobjekt) << "begriffrtf"
                                        << "";
        QTest::newRow("Kombi mit RTF") << int(Kombiobjekt) << "(DefinitionRTF)"
                                       << "";
        QTest::newRow("Grafik") << int(Grafikobjekt) << "" << keine;
        QTest::newRow("Rahmen") << int(Rahmenobjekt) << "" << keine;
    }
    // SchriftErlaubt shows its message itself and returns true exactly when there is none.
    void schrift() {
        QFETCH(int, art);
        QFETCH(QString, inhalt);
        QFETCH(QString, meldung);
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Millimeter);
        d.Aktuell().wert[Obj::Art] = art;
        d.Aktuell().inhalt = inhalt;
        QCOMPARE(SchriftErlaubt(d), meldung.isEmpty());
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // The settings panel: box i, the unit, the entry; what the box shows
    // afterwards, the page value and the message.
    void seitenwerte_data() {
        // Box indices as the rows use them: 0 width, 2 left margin, 6 and 7 the two adjustments, 8
        // rows, 9 columns, 10 inner left.
        QTest::addColumn<int>("einheit");
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("meldung");
        const int mm = int(Einheit::Millimeter);
        const int twip = int(Einheit::Twip);
        // On refusal the box shows the stored value again: 11906 twips, rounded to 210 mm.
        QTest::newRow("Breite 5 mm")
            << mm << 0 << "5"
            << "210" << 11906 << "Falsche Eingabe, das Minimum beträgt 25.4 mm";
        // One twip under the 1440 minimum passes, as in WertPruefen.
        QTest::newRow("Breite 1439 twip") << twip << 0 << "1439"
                                          << "1439" << 1439 << "";
        QTest::newRow("Breite 1438 twip")
            << twip << 0 << "1438"
            << "11906" << 11906 << "Falsche Eingabe, das Minimum beträgt 1440 twip";
        // 762 mm gives 43198 twips, just within the 43200 maximum (30 inch). 763 mm is past it.
        QTest::newRow("Breite 762 mm") << mm << 0 << "762"
                                       << "762" << 43198 << "";
        QTest::newRow("Breite 763 mm")
            << mm << 0 << "763"
            << "210" << 11906 << "Falsche Eingabe, das Maximum beträgt 762 mm";
        // The left margin may reach the width less the right margin: 11906 - 1134 = 10772 twips =
        // 190 mm.
        QTest::newRow("linker Rand 201 mm")
            << mm << 2 << "201"
            << "20" << 1134 << "Falsche Eingabe, das Maximum beträgt 190 mm";
        // -12.7 mm is half an inch, -720 twips. The adjustment may be negative.
        QTest::newRow("Ausgleich -12.7 mm") << mm << 6 << "-12.7"
                                            << "-12.7" << -720 << "";
        QTest::newRow("Ausgleich 13 mm")
            << mm << 7 << "13"
            << "0" << 0 << "Falsche Eingabe, das Maximum beträgt 12.7 mm";
        // Counts take no unit, so the message has none.
        QTest::newRow("Spalten 10") << mm << 9 << "10"
                                    << "3" << 3 << "Falsche Eingabe, das Maximum beträgt 9 ";
        // A count is cut to a whole number: 2.9 columns become 2.
        QTest::newRow("Spalten 2.9") << mm << 9 << "2.9"
                                     << "2" << 2 << "";
        QTest::newRow("Zeilen 0") << mm << 8 << "0"
                                  << "8" << 8 << "Falsche Eingabe, das Minimum beträgt 1 ";
        // The inner margin may reach the cell width, 9638 / 3 = 3212 twips.
        QTest::newRow("innen links bis zur Zellbreite") << twip << 10 << "3212"
                                                        << "3212" << 3212 << "";
        QTest::newRow("innen links zu gross")
            << twip << 10 << "3214"
            << "0" << 0 << "Falsche Eingabe, das Maximum beträgt 3212 twip";
    }
    // SeitenfelderFuellen fills every box from the design in the current unit. Only box feld is
    // then changed and checked.
    void seitenwerte() {
        QFETCH(int, einheit);
        QFETCH(int, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, anzeige);
        QFETCH(int, wert);
        QFETCH(QString, meldung);
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit(einheit));
        Seitenfelder f;
        SeitenfelderFuellen(d, f);
        f.text[size_t(feld)] = eingabe;
        SeitenWertPruefen(d, f, feld);
        QCOMPARE(f.text[size_t(feld)], anzeige);
        QCOMPARE(d.Wert(feld), wert);
        QCOMPARE(t.dialoge.texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // Leaving a box whose text was not changed stores nothing, although
    // the box shows the value rounded to the unit (A4's 16838 twips show as
    // 297 mm, 417 twips as 7.4 mm).
    void seitenwerteUnveraendert_data() {
        // "neu" and "rep1" are real page settings. "krumm" holds values that fall between the
        // steps of every unit. Each page is tried in every unit.
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("einheit");
        const QString neu = QStringLiteral("11906;16838;1134;1134;1134;1134;0;0;1;1;0;0;0;0;0;0;");
        const QString rep1 = QStringLiteral("11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;");
        const QString krumm =
            QStringLiteral("11911;16843;1139;1131;1133;1137;-7;13;3;2;419;421;413;483;1;0;");
        for (const auto& [name, seite] :
             {std::pair{"neu", neu}, {"rep1", rep1}, {"krumm", krumm}}) {
            for (int e = 0; e < kEinheiten; ++e)
                QTest::addRow("%s %s", name, qPrintable(MasseinheitName(Einheit(e)))) << seite << e;
        }
    }
    // Re-reading a shown text would change stored values: 16838 shows as 297 mm, which reads back
    // as fewer twips. So leaving each of the 14 boxes unchanged must return false and keep the
    // page and the texts as they were.
    void seitenwerteUnveraendert() {
        QFETCH(QString, seite);
        QFETCH(int, einheit);
        TestDienste t;
        Designer d;
        Entwurf(d, seite, {Objektzeile(0, 0, 100, 100)});
        d.einheit = Einheit(einheit);
        const Seiteneinstellung vorher = d.report.seite;
        Seitenfelder f;
        SeitenfelderFuellen(d, f);
        const Seitenfelder gezeigt = f;
        for (int i = 0; i < 14; ++i)
            QVERIFY(!SeitenWertPruefen(d, f, i));
        QCOMPARE(d.report.seite, vorher);
        QCOMPARE(f.text, gezeigt.text);
        QVERIFY(t.dialoge.texte().isEmpty());
        // A text typed anew that reads as the value shown stores nothing
        // either; another value is stored.
        f.text[Seite::InnenLinks] =
            QLatin1Char(' ') + EinheitText(d.Wert(Seite::InnenLinks), d.einheit);
        QVERIFY(!SeitenWertPruefen(d, f, Seite::InnenLinks));
        QCOMPARE(d.report.seite, vorher);
        f.text[Seite::InnenLinks] = QStringLiteral("0");
        SeitenWertPruefen(d, f, Seite::InnenLinks);
        QCOMPARE(d.Wert(Seite::InnenLinks), 0);
    }

    // A left margin of 201 mm on a sheet 210 mm wide with a right margin of
    // 10 mm is refused: the most it may be is 200 mm.
    void randGegenBreite() {
        // 10 mm gives 567 twips, so the left margin may be at most 210 - 10 = 200 mm.
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Millimeter);
        Seitenfelder f;
        SeitenfelderFuellen(d, f);
        f.text[Seite::RandRechts] = QStringLiteral("10");
        SeitenWertPruefen(d, f, Seite::RandRechts);
        QCOMPARE(d.Wert(Seite::RandRechts), 567);
        f.text[Seite::RandLinks] = QStringLiteral("201");
        SeitenWertPruefen(d, f, Seite::RandLinks);
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Falsche Eingabe, das Maximum beträgt 200 mm")});
        // The refused box shows the old 1134 twips as 20 mm again.
        QCOMPARE(f.text[Seite::RandLinks], QStringLiteral("20"));
        QCOMPARE(d.Wert(Seite::RandLinks), 1134);
    }

    // More rows make lower cells; when a cell becomes lower than its inner
    // margins, both become 0. A new sheet size carries the cell size along
    // and fits the objects into the smaller cells.
    void zeilenUndZellen() {
        // Twip is used, so box texts are plain twip numbers. The 8 rows make cells 1821 high.
        TestDienste t;
        Designer d;
        Vorbereiten(d, Einheit::Twip);
        Seitenfelder f;
        SeitenfelderFuellen(d, f);
        f.text[Seite::InnenOben] = QStringLiteral("300");
        QVERIFY(SeitenWertPruefen(d, f, Seite::InnenOben));
        f.text[Seite::InnenUnten] = QStringLiteral("400");
        QVERIFY(SeitenWertPruefen(d, f, Seite::InnenUnten));
        // The inner height is the cell height less both inner margins, 300 + 400.
        QCOMPARE(d.zellen.innenHoehe, 1821 - 700);

        f.text[Seite::Zeilen] = QStringLiteral("20");
        QVERIFY(SeitenWertPruefen(d, f, Seite::Zeilen));
        // 14570 / 20 = 728.5, cut to 728. That leaves 728 - 700 = 28 twips of inner height.
        QCOMPARE(d.zellen.hoehe, 728);
        QCOMPARE(d.Wert(Seite::InnenOben), 300);
        // 28 twips of inner height are left: object 0 is fitted into them.
        QCOMPARE(d.Objekt(0).wert[Obj::Oben], 7);
        QCOMPARE(d.Objekt(0).wert[Obj::Hoehe], 14);
        f.text[Seite::Zeilen] = QStringLiteral("21");
        QVERIFY(SeitenWertPruefen(d, f, Seite::Zeilen));
        // 14570 / 21 = 693 twips, less than the 700 of the inner margins, so both margins are
        // reset to 0.
        QCOMPARE(d.zellen.hoehe, 693);
        QCOMPARE(d.Wert(Seite::InnenOben), 0);
        QCOMPARE(d.Wert(Seite::InnenUnten), 0);
        // Both the box text and its tag are reset, so the box and what it last showed agree.
        QCOMPARE(f.text[Seite::InnenOben], QStringLiteral("0"));
        QCOMPARE(f.tag[Seite::InnenUnten], QStringLiteral("0"));
        // One frame per cell: 21 rows x 3 columns.
        QCOMPARE(d.zellRahmen.size(), size_t(21 * 3));

        // A lower sheet: the cells follow.
        f.text[Seite::Hoehe] = QStringLiteral("1300");
        // 1300 is under the 1440 minimum. The call returns false, and the box shows the stored
        // 16838 again.
        QVERIFY(!SeitenWertPruefen(d, f, Seite::Hoehe));
        QCOMPARE(d.Wert(Seite::Hoehe), 16838);
        QCOMPARE(f.text[Seite::Hoehe], QStringLiteral("16838"));
        QCOMPARE(t.dialoge.texte(),
                 QStringList{QStringLiteral("Falsche Eingabe, das Minimum beträgt 1440 twip")});
        t.dialoge.leeren();
        f.text[Seite::Hoehe] = QStringLiteral("3000");
        QVERIFY(SeitenWertPruefen(d, f, Seite::Hoehe));
        // (3000 - 2 x 1134) / 21 = 34.86, cut to 34. The number of cells stays 63.
        QCOMPARE(d.zellen.hoehe, 34);
        QCOMPARE(d.zellRahmen.size(), size_t(21 * 3));
        // Object 0 (top 7, height 14) still fits into 34 twips, and object 1, once per sheet, fits
        // into the 3000-twip sheet, so neither is moved.
        QCOMPARE(d.Objekt(0).wert[Obj::Hoehe], 14);
        QCOMPARE(d.Objekt(1).wert[Obj::Oben], 1000);
        QVERIFY(t.dialoge.texte().isEmpty());
        // The same text again changes nothing more.
        QVERIFY(!SeitenWertPruefen(d, f, Seite::Hoehe));
    }

    void beschriftung() {
        // The unit in parentheses is replaced by the name of the chosen unit. A caption without
        // one is left as it is.
        QCOMPARE(SeitenBeschriftung(QStringLiteral("Seitenbreite (mm)"), Einheit::Inch),
                 QStringLiteral("Seitenbreite (inch)"));
        QCOMPARE(SeitenBeschriftung(QStringLiteral("Links (mm)"), Einheit::Point),
                 QStringLiteral("Links (pixel)"));
        QCOMPARE(SeitenBeschriftung(QStringLiteral("Ausgleich linker Rand"), Einheit::Inch),
                 QStringLiteral("Ausgleich linker Rand"));
    }
};

// The tests need no window, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestWerte)
#include "tst_werte.moc"
