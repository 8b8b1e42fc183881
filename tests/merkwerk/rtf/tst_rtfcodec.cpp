/*
 * Tests the RTF codec, which turns an RTF document into plain text plus a Formatkette, rebuilds
 * RTF from that pair, and escapes text for export; it also tests the fixed colour list and the
 * replace helpers. A Formatkette is a run of records, each a two-byte position into the plain
 * text, a one-byte count and that many format codes. The helpers below build such records by hand,
 * so a wrong encoder cannot also fix the expected values. Each test holds a TestDienste whose
 * dialoge collects the message boxes shown and hands out queued answers, so tests can check which
 * boxes appeared.
 */
#include "merkwerk/rtf/rtfcodec.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {

const QString kKopf = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720");
// The 16 colours in the same order as Farbliste (Schwarz, Blau, Zyan, …, Hellgrau). RTFAufbauen
// writes this whole table whatever colour table the input had, so an input \cf1 for pure red comes
// back as \cf5.
const QString kFarbtabelle = QStringLiteral(
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;"
    "\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;"
    "\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
    "\\red192\\green192\\blue192;}");
// Compared verbatim with the box shown for a damaged Formatkette.
const QString kFehlerMeldung = QStringLiteral("Fehler bei RTF-Codierung");

// Each int is cut to one char, so 255 is stored as the byte 0xFF.
QByteArray Codes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte)
        b.append(static_cast<char>(w));
    return b;
}

// One record, built by hand so that the tests do not lean on the code.
QByteArray Satz(int position, const QByteArray& codes) {
    // High byte of the position first, then the low byte, then the count. For example, position
    // 65530 gives 0xFF, 0xFA. The count has one byte, which is why long code runs must be split
    // (see langeCodefolgen).
    return Codes({position >> 8, position & 0xFF, int(codes.size())}) + codes;
}

// The fonts record of the usual one-font table, and what it gives back.
const QByteArray kArial = Satz(0, "\x90"
                                  "0\\fnil Arial");
// The fonts record of kArial comes back as this font table, always followed by the full colour
// table.
const QString kArialRTF = QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}") + kFarbtabelle;

// A document as the rich-text field writes it, around the given text part.
QString Feld(const QString& rumpf) {
    // Its colour table holds only black, and \deflang1031 and \pard yield no codes, so the rebuilt
    // document differs from this one in exactly those parts.
    return kKopf +
           QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\colortbl\\red0\\green0\\blue0;}"
                          "\r\n\\deflang1031\\pard") +
           rumpf + QStringLiteral("\r\n\\par }");
}

// What RTFAufbauen gives for such a document.
QString Zurueck(const QString& rumpf) {
    // Same ending as Feld; the closing \par is what puts "\r\n" at the end of the plain text.
    return kKopf + kArialRTF + rumpf + QStringLiteral("\r\n\\par }");
}

} // namespace

class TestRtfCodec : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void zerlegenUndAufbauen_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<QByteArray>("formatkette");
        QTest::addColumn<QString>("zurueck");

        // A fonts record: each declaration is led by the code 0x90 plus its font index and holds
        // the text between "{\f" and ";".
        const QByteArray schriften = "\x90"
                                     "0\\fswiss MS Sans Serif"
                                     "\x91"
                                     "1\\froman\\fcharset2 Symbol"
                                     "\x92"
                                     "2\\fswiss\\fprq2 Arial";
        // "Grün " has five characters, so the codes before "rot" sit at position 5. \deflang2055
        // and \pard leave no code; \'fc is read as ü and written back in upper-case hex. The red
        // of entry 1 maps to list index 5, so \cf1 becomes \cf5.
        QTest::newRow("Beispiel Grün und rot")
            << kKopf +
                   QStringLiteral(
                       "{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
                       "{\\f2\\fswiss\\fprq2 Arial;}}\r\n"
                       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                       "\\deflang2055\\pard\\plain\\f2\\fs20 Gr\\'fcn \\plain\\f2\\fs20\\b\\cf1 "
                       "rot\r\n"
                       "\\par }")
            << QStringLiteral("Grün rot\r\n")
            << Satz(0, schriften) + Satz(0, Codes({255, 130, 170})) +
                   Satz(5, Codes({255, 130, 170, 254, 229}))
            << kKopf +
                   QStringLiteral(
                       "{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
                       "{\\f2\\fswiss\\fprq2 Arial;}}") +
                   kFarbtabelle +
                   QStringLiteral(
                       "\\plain\\f2\\fs20 Gr\\'FCn \\plain\\f2\\fs20\\b\\cf5 rot\r\n\\par }");

        QTest::newRow("ohne Formatierung")
            << Feld(QStringLiteral("\\plain\\f0\\fs20 Hallo")) << QStringLiteral("Hallo\r\n")
            << kArial + Satz(0, Codes({255, 128, 170}))
            << Zurueck(QStringLiteral("\\plain\\f0\\fs20 Hallo"));
        // \b0 yields no code, so bold stays on for "weiter" and the rebuilt RTF has no \b0.
        QTest::newRow("b0 beendet fett nicht")
            << Feld(QStringLiteral("\\plain\\b fett \\b0 weiter"))
            << QStringLiteral("fett weiter\r\n") << kArial + Satz(0, Codes({255, 254}))
            << Zurueck(QStringLiteral("\\plain\\b fett weiter"));
        // fs17 rounds up to fs18. fs6 and fs61 fall outside the kept range and give the same code
        // as fs20, while fs60 is kept. Each letter gets its own record at positions 0 to 3.
        QTest::newRow("Größen gerundet und begrenzt")
            << Feld(QStringLiteral("\\plain\\fs17 a\\plain\\fs6 b\\plain\\fs61 c\\plain\\fs60 d"))
            << QStringLiteral("abcd\r\n")
            << kArial + Satz(0, Codes({255, 169})) + Satz(1, Codes({255, 170})) +
                   Satz(2, Codes({255, 170})) + Satz(3, Codes({255, 190}))
            << Zurueck(
                   QStringLiteral("\\plain\\fs18 a\\plain\\fs20 b\\plain\\fs20 c\\plain\\fs60 d"));
        // The empty first entry and the colour 1,2,3, which is not in Farbliste, both give the
        // code of cf0. Pure blue is list index 1.
        QTest::newRow("fremde Farben werden schwarz")
            << kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}"
                                      "{\\colortbl;\\red1\\green2\\blue3;\\red0\\green0\\blue255;}"
                                      "\\plain\\cf0 a\\plain\\cf1 b\\plain\\cf2 c\\par }")
            << QStringLiteral("abc\r\n")
            << kArial + Satz(0, Codes({255, 224})) + Satz(1, Codes({255, 224})) +
                   Satz(2, Codes({255, 225}))
            << Zurueck(QStringLiteral("\\plain\\cf0 a\\plain\\cf0 b\\plain\\cf1 c"));
        // Without a font table there is no fonts record, and the rebuilt document has no font
        // table but still the full colour table.
        QTest::newRow("Farben ohne Schrifttabelle")
            << kKopf +
                   QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;}\\plain\\cf1 rot\\par }")
            << QStringLiteral("rot\r\n") << Satz(0, Codes({255, 229}))
            << kKopf + kFarbtabelle + QStringLiteral("\\plain\\cf5 rot\r\n\\par }");
        // Two runs of control words at the same place merge into one record of three codes.
        QTest::newRow("zwei Gruppen an einer Stelle")
            << Feld(QStringLiteral("\\plain\\f0 \\b fett")) << QStringLiteral("fett\r\n")
            << kArial + Satz(0, Codes({255, 128, 254}))
            << Zurueck(QStringLiteral("\\plain\\f0\\b fett"));
        // The control-word run reaches to the next blank, so "Hallo" is swallowed. Only \plain's
        // code survives, as the expected record shows.
        QTest::newRow("Absatz ohne Blank nimmt Text in die Gruppe")
            << Feld(QStringLiteral("\\plain\\b\\par Hallo Welt")) << QStringLiteral("Welt\r\n")
            << kArial + Satz(0, Codes({255})) << Zurueck(QStringLiteral("\\plain Welt"));
        // Escaped braces and backslash are plain text; they are escaped again on the way back.
        QTest::newRow("Klammern und Rückstrich")
            << Feld(QStringLiteral("\\plain a\\{b\\}c\\\\d")) << QStringLiteral("a{b}c\\d\r\n")
            << kArial + Satz(0, Codes({255})) << Zurueck(QStringLiteral("\\plain a\\{b\\}c\\\\d"));
        // An escaped backslash followed by a word such as "par" stays text. \'5c is also a
        // backslash, so "\'5cb" becomes the text "\b" and is rebuilt as an escaped backslash.
        QTest::newRow("Rückstrich vor Steuerwort bleibt Text")
            << Feld(QStringLiteral("\\plain C:\\\\par x\\\\tab y\\\\'fc\\'5cb z"))
            << QStringLiteral("C:\\par x\\tab y\\'fc\\b z\r\n") << kArial + Satz(0, Codes({255}))
            << Zurueck(QStringLiteral("\\plain C:\\\\par x\\\\tab y\\\\'fc\\\\b z"));
        // \tab becomes a backspace character in the plain text. \bullet and \'95 both become •,
        // which is written back as \'95.
        QTest::newRow("Tab und Aufzählungszeichen")
            << Feld(QStringLiteral("\\plain a\\tab b\\bullet c\\'95d"))
            << QStringLiteral("a\bb•c•d\r\n") << kArial + Satz(0, Codes({255}))
            << Zurueck(QStringLiteral("\\plain a\\tab b\\'95c\\'95d"));
        QTest::newRow("Zeichen außerhalb von 1252")
            << Feld(QStringLiteral("\\plain \\u945?\\u-10179?\\u-8704? \\u8364?x"))
            << QStringLiteral("α\U0001F600 €x\r\n") << kArial + Satz(0, Codes({255}))
            << Zurueck(QStringLiteral("\\plain \\u945?\\u-10179?\\u-8704? \\'80x"));
        // Raw 0x10–0x12 characters in the text must come back unchanged, not as the braces and
        // backslash that SonderzeichenMaskieren marks with them.
        QTest::newRow("Steuerzeichen sind keine Klammern") << Feld(QStringLiteral("\\plain a\x10"
                                                                                  "b\x11"
                                                                                  "c\x12"))
                                                           << QStringLiteral("a\x10"
                                                                             "b\x11"
                                                                             "c\x12\r\n")
                                                           << kArial + Satz(0, Codes({255}))
                                                           << Zurueck(QStringLiteral("\\plain a\x10"
                                                                                     "b\x11"
                                                                                     "c\x12"));
        // In the fonts record \'fc is stored as the byte itself, while \'9a stays an escape,
        // written in upper case.
        QTest::newRow("Schriftname über 127")
            << kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil M\\'fcller;}{\\f1\\fnil \\'9aa;}}"
                                      "\\plain x\\par }")
            << QStringLiteral("x\r\n")
            << Satz(0, "\x90"
                       "0\\fnil M\xFCller"
                       "\x91"
                       "1\\fnil \\'9Aa") +
                   Satz(0, Codes({255}))
            << kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil M\\'FCller;}{\\f1\\fnil \\'9Aa;}}") +
                   kFarbtabelle + QStringLiteral("\\plain x\r\n\\par }");
        // An empty declaration leaves only its lead code in the record.
        QTest::newRow("leere Schriftdeklaration")
            << kKopf + QStringLiteral("{\\fonttbl{\\f;}}\\plain x\\par }")
            << QStringLiteral("x\r\n") << Satz(0, "\x90") + Satz(0, Codes({255}))
            << kKopf + QStringLiteral("{\\fonttbl{\\f;}}") + kFarbtabelle +
                   QStringLiteral("\\plain x\r\n\\par }");
        // Codes after the last character get a record at the text length, here 1. Without \par the
        // text has no trailing "\r\n".
        QTest::newRow("Steuerwort am Textende")
            << kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}\\plain a\\b }")
            << QStringLiteral("a") << kArial + Satz(0, Codes({255})) + Satz(1, Codes({254}))
            << kKopf + kArialRTF + QStringLiteral("\\plain a\\b }");
        // No RTF header means an empty Formatkette. RTFAufbauen then only wraps the escaped text
        // in braces.
        QTest::newRow("leere Formatkette ohne Kopf")
            << QStringLiteral("{Hallo \\{x\\}}") << QStringLiteral("Hallo {x}") << QByteArray()
            << QStringLiteral("{Hallo \\{x\\}}");
    }

    // RTF in, plain text and Formatkette out, RTF back; reading what was
    // written gives the same pair again.
    void zerlegenUndAufbauen() {
        QFETCH(QString, rtf);
        QFETCH(QString, klartext);
        QFETCH(QByteArray, formatkette);
        QFETCH(QString, zurueck);
        TestDienste t;

        QString text;
        QByteArray kette;
        // The first split must give exactly the expected text and records.
        RTFZerlegen(rtf, text, kette);
        QCOMPARE(text, klartext);
        QCOMPARE(kette, formatkette);

        // true asks for a whole document with header, tables and closing brace.
        const QString gebaut = RTFAufbauen(text, kette, true);
        QCOMPARE(gebaut, zurueck);

        // Splitting the rebuilt RTF must give the same pair, so a further round trip changes
        // nothing.
        RTFZerlegen(gebaut, text, kette);
        QCOMPARE(text, klartext);
        QCOMPARE(kette, formatkette);
        // None of these rows may show a message box.
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    void fragment() {
        TestDienste t;
        const QByteArray kette = Satz(0, Codes({255, 130, 170})) + Satz(5, Codes({255, 254, 229}));
        // false leaves out header, tables and closing brace. Braces in the text are escaped, and
        // \plain without a font code in the record still writes \f2\fs20 here.
        QCOMPARE(RTFAufbauen(QStringLiteral("Grün {rot}\r\n"), kette, false),
                 QStringLiteral("\\plain\\f2\\fs20 Gr\\'FCn \\plain\\b\\cf5 \\{rot\\}\r\n\\par "));
        // The fourth argument is written before the text, and the record at position 1 adds \b
        // between "a" and "b".
        QCOMPARE(RTFAufbauen(QStringLiteral("ab"), Satz(1, Codes({254})), false,
                             QStringLiteral("\\s1\\fs36")),
                 QStringLiteral("\\s1\\fs36 a\\b b"));
        QCOMPARE(RTFAufbauen(QStringLiteral("a{b}"), QByteArray(), false),
                 QStringLiteral("a\\{b\\}"));
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // Each row lists the damaged Formatkette, the RTF still built from "abc", and whether the
    // error box must appear.
    void beschaedigteFormatkette_data() {
        QTest::addColumn<QByteArray>("formatkette");
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<bool>("meldung");

        // The record behind the text still applies its codes at the text end, but the box appears.
        QTest::newRow("Position hinter dem Text")
            << Satz(0, Codes({255})) + Satz(10, Codes({254}))
            << kKopf + QStringLiteral("\\plain abc\\b }") << true;
        // The count of 5 promises more codes than follow; the one present is still used.
        QTest::newRow("Anzahl über das Ende")
            << Codes({0, 0, 5, 254}) << kKopf + QStringLiteral("\\b abc}") << true;
        QTest::newRow("Rest kürzer als ein Satzkopf")
            << Satz(0, Codes({254})) + Codes({0}) << kKopf + QStringLiteral("\\b abc}") << true;
        QTest::newRow("nur ein Bruchstück")
            << Codes({0, 3}) << kKopf + QStringLiteral(" abc}") << true;
        // A record with count 0 and a record holding code 0 are accepted silently and add nothing.
        QTest::newRow("NUL und leere Sätze")
            << Codes({0, 0, 0}) + Satz(2, Codes({0})) << kKopf + QStringLiteral(" abc}") << false;
        // Codes that yield no RTF add nothing, so no extra blank is put before the text.
        QTest::newRow("Codes ohne RTF kleben nicht am Text")
            << Satz(0, Codes({255})) + Satz(0, Codes({1, 145}))
            << kKopf + QStringLiteral("\\plain abc}") << false;
        // Only the font table and no format codes, so the text follows the tables with no
        // separating blank.
        QTest::newRow("nur Schrifttabelle, kein Blank nach der Gruppe")
            << kArial << kKopf + kArialRTF + QStringLiteral("abc}") << false;
    }

    // Never a crash, the message once, and the text neither lost nor grown.
    void beschaedigteFormatkette() {
        QFETCH(QByteArray, formatkette);
        QFETCH(QString, rtf);
        QFETCH(bool, meldung);
        TestDienste t;

        QCOMPARE(RTFAufbauen(QStringLiteral("abc"), formatkette, true), rtf);
        QCOMPARE(t.dialoge.texte(), meldung ? QStringList{kFehlerMeldung} : QStringList{});
        // The box offers only an OK button.
        if (meldung) QCOMPARE(t.dialoge.eintraege()[0].knoepfe, Knoepfe::OK);

        QString text;
        QByteArray kette;
        // Reading the result back must give "abc" again: nothing lost, nothing added.
        RTFZerlegen(rtf, text, kette);
        QCOMPARE(text, QStringLiteral("abc"));
    }

    void wortNachFormatcode_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QByteArray>("codes");
        // Each pair is an RTF word without its backslash and the codes it must add. An empty array
        // means the word gives no code.
        const QList<QPair<const char*, QByteArray>> faelle = {
            {"plain", Codes({255})},
            {"b", Codes({254})},
            {"i", Codes({253})},
            {"ul", Codes({252})},
            {"b0", {}},
            {"i0", {}},
            {"ulnone", {}},
            {"fs20", Codes({170})},
            {"fs17", Codes({169})},
            {"fs7", Codes({164})},
            {"fs6", Codes({170})},
            {"fs60", Codes({190})},
            {"fs61", Codes({170})},
            {"fs", Codes({170})},
            {"fs-8", Codes({170})},
            {"f2", Codes({130})},
            {"f15", Codes({143})},
            {"f16", Codes({128})},
            {"fi-360", Codes({128})},
            {"f", Codes({128})},
            {"up", Codes({192})},
            {"up3", Codes({194})},
            {"up99", Codes({207})},
            {"dn2", Codes({209})},
            {"dn-5", Codes({208})},
            {"dn16", Codes({223})},
            {"cf0", Codes({224})},
            {"cf1", Codes({229})},
            {"cf2", Codes({239})},
            {"deflang2055", {}},
            {"pard", {}},
            {"", {}},
        };
        // A row cannot have an empty name, so the empty word is filed as "leer".
        for (const auto& [wort, codes] : faelle)
            QTest::newRow(*wort ? wort : "leer") << QString::fromLatin1(wort) << codes;
    }

    void wortNachFormatcode() {
        QFETCH(QString, wort);
        QFETCH(QByteArray, codes);
        // The mapping runs from RTF colour index to list index, with -1 where there is none. Here
        // cf1 maps to 5, giving 229, and cf2 maps to 15, giving 239; the unmapped cf0 gives 224.
        Farbzuordnung zuordnung;
        zuordnung.fill(-1);
        zuordnung[1] = 5;
        zuordnung[2] = 15;
        // Starting from "x" shows that the codes are appended, not written over the buffer.
        QByteArray ergebnis("x");
        RTFWortNachFormatcode(ergebnis, wort, zuordnung);
        QCOMPARE(ergebnis, "x" + codes);
    }

    // A colour reference behind the 16th entry goes to the error handler;
    // Retry asks again, Ignore drops only that word.
    void farbverweisHinterDerTabelle() {
        TestDienste t;
        // Answers are used in order: Retry first, so the same box comes again, then Ignore.
        t.dialoge.Antwort(Knopf::Wiederholen);
        t.dialoge.Antwort(Knopf::Ignorieren);
        QString text;
        QByteArray kette;
        RTFZerlegen(kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl;}"
                                           "\\plain\\cf16\\b fett\\par }"),
                    text, kette);
        const QString box = QStringLiteral("Error in Module: 1_25\r\n"
                                           "Error-Code: Index außerhalb des gültigen Bereichs (9)");
        // The box text is compared verbatim, once for each answer.
        QCOMPARE(t.dialoge.texte(), (QStringList{box, box}));
        QVERIFY(t.dialoge.alleAntwortenVerbraucht());
        QCOMPARE(text, QStringLiteral("fett\r\n"));
        // Only \cf16 is dropped; \b before "fett" still gives its code.
        QCOMPARE(kette, kArial + Satz(0, Codes({255, 254})));
    }

    // More than 255 codes at one place: ordinary codes go on in a second
    // record; a font table keeps the whole fonts that fit, and the records
    // behind it stay readable.
    void langeCodefolgen() {
        QByteArray kette;
        // Empty codes add no record at all.
        FormatsatzAnfuegen(kette, QByteArray(), 7);
        QVERIFY(kette.isEmpty());
        // 300 codes cannot fit a one-byte count, so they go out as 255 and then 45, both at
        // position 0x0102.
        FormatsatzAnfuegen(kette, QByteArray(300, char(254)), 0x0102);
        QCOMPARE(kette, Satz(0x0102, QByteArray(255, char(254))) +
                            Satz(0x0102, QByteArray(45, char(254))));

        // 16 fonts of 30 characters each: 8 of them fill 248 of 255 bytes.
        QString tabelle = QStringLiteral("{\\fonttbl");
        QByteArray erwartet;
        QString erwartetRTF = QStringLiteral("{\\fonttbl");
        for (int j = 0; j < 16; ++j) {
            const QString text = QStringLiteral("%1\\fnil Schriftart Nummer %2")
                                     .arg(j, 2, 10, QChar(u'0'))
                                     .arg(j, 4);
            // Two-digit index plus padded number keep every declaration at exactly 30 characters,
            // which the byte count above depends on.
            QCOMPARE(text.size(), 30);
            tabelle += QStringLiteral("{\\f") + text + QStringLiteral(";}");
            if (j < 8) {
                erwartet += char(144 + j) + text.toLatin1();
                erwartetRTF += QStringLiteral("{\\f") + text + QStringLiteral(";}");
            }
        }
        QString text;
        RTFZerlegen(kKopf + tabelle + QStringLiteral("}\\plain\\f3 x}"), text, kette);
        QCOMPARE(text, QStringLiteral("x"));
        // The fonts dropped from the table leave no trace, yet \f3 still gives its code 131 in the
        // next record.
        QCOMPARE(kette, Satz(0, erwartet) + Satz(0, Codes({255, 131})));

        QList<Formatsatz> saetze;
        // The record after the full fonts record must still be found.
        QVERIFY(FormatsaetzeLesen(kette, saetze));
        QCOMPARE(saetze.size(), 2);
        QCOMPARE(saetze[1].codes, Codes({255, 131}));

        TestDienste t;
        // Only the eight kept fonts return in the rebuilt font table.
        QCOMPARE(RTFAufbauen(text, kette, true), kKopf + erwartetRTF + QStringLiteral("}") +
                                                     kFarbtabelle +
                                                     QStringLiteral("\\plain\\f3 x}"));
    }

    // Positions end at 65535: the text goes on, its later changes are not kept.
    void langerText() {
        const QString xs(65530, u'x');
        const QString ys(10, u'y');
        QString text;
        QByteArray kette;
        RTFZerlegen(kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}\\plain ") + xs +
                        QStringLiteral("\\plain\\i ") + ys + QStringLiteral("\\plain\\b z}"),
                    text, kette);
        QCOMPARE(text, xs + ys + QStringLiteral("z"));
        // "y" starts at 65530 and still gets a record. "z" would start at 65540, past what two
        // bytes can hold, so its \b is lost while the text stays whole.
        QCOMPARE(kette, kArial + Satz(0, Codes({255})) + Satz(65530, Codes({255, 253})));
    }

    // The final escaping on its own, as the export uses it.
    void abschliessen() {
        QString text = QStringLiteral("a{b}\\c\r\nd\be\nüm€α");
        SonderzeichenMaskieren(text);
        QCOMPARE(text, QStringLiteral("a\x10"
                                      "b\x12\x11"
                                      "c\r\nd\be\nüm€α"));
        RTFAbschliessen(text, true);
        QCOMPARE(text, QStringLiteral("{a\\{b\\}\\\\c\r\n\\par d\\tab e\\'0A\\'FCm\\'80\\u945?}"));
    }

    void ersetzenAlle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<QString>("erwartet");
        // The search goes on after each inserted replacement, so the "-" inside "+-+" is not
        // replaced again.
        QTest::newRow("Ersatz wird nicht wieder gesucht") << "a-b-c"
                                                          << "-"
                                                          << "+-+"
                                                          << "a+-+b+-+c";
        // After "aa" is replaced, the search resumes behind it, so the third "a" stays.
        QTest::newRow("nicht überlappend") << "aaa"
                                           << "aa"
                                           << "b"
                                           << "ba";
        // Removing "ab" from "aabb" joins a new "ab", which one pass does not look at again.
        QTest::newRow("Fuge wird nicht gefunden") << "aabb"
                                                  << "ab"
                                                  << ""
                                                  << "ab";
        QTest::newRow("Groß und klein") << "Ab ab AB"
                                        << "ab"
                                        << "x"
                                        << "Ab x AB";
        QTest::newRow("kein Vorkommen") << "abc"
                                        << "x"
                                        << "y"
                                        << "abc";
        // An empty search leaves the text as it was.
        QTest::newRow("leere Suche") << "abc"
                                     << ""
                                     << "x"
                                     << "abc";
        QTest::newRow("Zeilenenden entfernen") << "a\r\nb\r\n"
                                               << "\r\n"
                                               << ""
                                               << "ab";
    }

    void ersetzenAlle() {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(QString, ersatz);
        QFETCH(QString, erwartet);
        QString t = text;
        ErsetzenAlle(t, suche, ersatz);
        QCOMPARE(t, erwartet);
        // Removing must agree with replacing by an empty string.
        if (ersatz.isEmpty()) {
            t = text;
            EntfernenAlle(t, suche);
            QCOMPARE(t, erwartet);
        }
    }

    void farbliste() {
        const QStringList namen = {"Schwarz",    "Blau",     "Zyan",       "Grün",
                                   "Magenta",    "Rot",      "Gelb",       "Weiss",
                                   "Dunkelblau", "Blaugrün", "Dunkelgrün", "Violett",
                                   "Dunkelrot",  "Ocker",    "Dunkelgrau", "Hellgrau"};
        // Values hold red in the lowest byte: Rot is 255 and Blau is 16711680.
        const QList<qint32> werte = {0,     16711680, 16776960, 65280,   16711935, 255,
                                     65535, 16777215, 8388608,  8421376, 32768,    8388736,
                                     128,   32896,    8421504,  12632256};
        for (int i = 0; i < FarbAnzahl; ++i) {
            QCOMPARE(Farbliste()[size_t(i)].name, namen[i]);
            QCOMPARE(Farbwert(i), werte[i]);
            QCOMPARE(FarbwertVonName(namen[i]), werte[i]);
            QCOMPARE(FarbindexVonWert(werte[i]), i);
        }
        // The colour red 1, green 2, blue 3 from the "fremde Farben" row is not in the list.
        QCOMPARE(FarbindexVonWert(1 + 2 * 256 + 3 * 65536), -1);
        // Names are compared exactly; an unknown one is black.
        for (const char* name : {"rot", "Rot ", "Gruen", "", "Purpur"})
            QCOMPARE(FarbwertVonName(QString::fromUtf8(name)), 0);
    }
};

QTEST_GUILESS_MAIN(TestRtfCodec)
#include "tst_rtfcodec.moc"
