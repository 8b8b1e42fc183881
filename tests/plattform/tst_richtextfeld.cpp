/*
 * Qt Test suite for Richtextfeld and the RTF reader behind it. Data-driven tests register
 * std::function builders (Bau) and queries (Abfrage) as metatypes and fetch them per row; Abbild
 * from the helper header turns a document into a comparable string. The tests cover exact RTF
 * output and its round trip, reading many kinds of RTF input, the nesting limit, selection
 * positions in CRLF text, typing and base fonts, pasting HTML, text and images, the word wrap
 * switch, key signals, and change and focus signals. Tests that send keys or check drawing first
 * show a window and wait until it is active or exposed.
 */
#include "plattform/fehler.h"
#include "plattform/richtextfeld.h"
#include "plattform/rtfleser.h"
#include "tst_richtextfeld_hilfen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <functional>

using Bau = std::function<void(Richtextfeld&)>;
using Abfrage = std::function<QVariant(const Richtextfeld&)>;
// Both std::function aliases must be metatypes so QTest::addColumn and QFETCH can carry them as
// row data.
Q_DECLARE_METATYPE(Bau)
Q_DECLARE_METATYPE(Abfrage)

namespace {

// Expected RTF is built from these pieces: the header every written document starts with, a font
// table holding only Arial as f0, and a colour table holding only black, used when a document has
// no other colour.
const QString kKopf = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720");
const QString kArial = QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}}");
const QString kSchwarz = QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}");

// The start is set before the length because the length is counted from that start; in
// auswahlPositionen, start 4 and length 100 leave a length of 2 in six characters of text.
void Markieren(Richtextfeld& f, int start, int laenge) {
    f.setSelStart(start);
    f.setSelLength(laenge);
}

// Reads into a fresh document whose default font is Arial 10, so runs whose RTF names no font or
// size show as "[Arial 10]". Any result other than Gelesen gives "<abgelehnt>", which keeps a
// refused input apart from an empty one.
QString Gelesen(const QString& rtf) {
    QTextDocument dok;
    dok.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    if (richtext::RTFLesen(rtf, dok) != richtext::Leseergebnis::Gelesen)
        return QStringLiteral("<abgelehnt>");
    return Abbild(dok);
}

// An empty optional becomes an invalid QVariant, which auswahlAttribute expects when a selection
// mixes formats.
template <class T> QVariant Wert(const std::optional<T>& w) {
    return w ? QVariant(*w) : QVariant();
}

// Wraps x in the given number of nested groups inside the outer rtf group; Tiefe(2) gives
// "{\rtf1\f0\fs20 a{{x}}b\par }", which reads as "axb".
QString Tiefe(int gruppen) {
    return QStringLiteral("{\\rtf1\\f0\\fs20 a") + QString(gruppen, u'{') + u'x' +
           QString(gruppen, u'}') + QStringLiteral("b\\par }");
}

} // namespace

class TestRichtextfeld : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each row pairs a builder that formats field content with the exact RTF textRTF must return
    // for it.
    void rtfGeschrieben_data() {
        QTest::addColumn<Bau>("bau");
        QTest::addColumn<QString>("rtf");

        QTest::newRow("leer") << Bau([](Richtextfeld&) {
        }) << kKopf + kArial + kSchwarz + QStringLiteral("\\plain\\f0\\fs20 \\par }");

        QTest::newRow("fett und rot")
            << Bau([](Richtextfeld& f) {
                   // Selection 5..8 is "rot". The ü comes out as the code page escape \'fc, and
                   // colour 255 becomes red 255, green 0, blue 0, entry cf1 after black.
                   f.setText(QStringLiteral("Grün rot"));
                   Markieren(f, 5, 3);
                   f.setSelBold(true);
                   f.setSelColor(255);
               })
            << kKopf + kArial +
                   QStringLiteral(
                       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                       "\\plain\\f0\\fs20 Gr\\'fcn \\plain\\f0\\fs20\\b\\cf1 rot\\par }");

        QTest::newRow("zeichen") << Bau([](Richtextfeld& f) {
            f.setText(QStringLiteral("a{b}c\\par \t€α\U0001F600\r\n\r\nx\\"));
        })
                                 << kKopf + kArial + kSchwarz +
                                        QStringLiteral(
                                            "\\plain\\f0\\fs20 a\\{b\\}c\\\\par \\tab \\'80"
                                            "\\u945?\\u-10179?\\u-8704?\\par \\par x\\\\\\par }");

        // List colours come before others in the table, black is always 0.
        QTest::newRow("attribute")
            << Bau([](Richtextfeld& f) {
                   f.setText(QStringLiteral("hoch tief kursiv"));
                   Markieren(f, 0, 4);
                   f.setSelCharOffset(50);
                   // The colour integer keeps red in its low byte: 16711680 = 0xFF0000 is written
                   // as blue 255, and 0x123456 below as red 86, green 52, blue 18.
                   f.setSelColor(16711680);
                   Markieren(f, 5, 4);
                   f.setSelCharOffset(-100);
                   f.setSelFontName(QStringLiteral("Courier New"));
                   f.setSelFontSize(12.5);
                   Markieren(f, 10, 6);
                   f.setSelItalic(true);
                   f.setSelUnderline(true);
                   f.setSelColor(0x123456);
               })
            << kKopf + QStringLiteral("{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}"
                                      "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
                                      "\\red86\\green52\\blue18;}"
                                      "\\plain\\f0\\fs20\\up5\\cf1 hoch\\plain\\f0\\fs20  "
                                      "\\plain\\f1\\fs25\\dn10 tief\\plain\\f0\\fs20  "
                                      "\\plain\\f0\\fs20\\i\\ul\\cf2 kursiv\\par }");
    }

    // The RTF is then loaded into a second field with another index. Its document, plain text and
    // rewritten RTF must all match, so writing and reading undo each other character for
    // character.
    void rtfGeschrieben() {
        QFETCH(Bau, bau);
        QFETCH(QString, rtf);
        Richtextfeld f(0);
        bau(f);
        QCOMPARE(f.textRTF(), rtf);
        // Read back, the field is the same.
        Richtextfeld zurueck(1);
        zurueck.setTextRTF(rtf);
        QCOMPARE(Abbild(*zurueck.document()), Abbild(*f.document()));
        QCOMPARE(zurueck.text(), f.text());
        QCOMPARE(zurueck.textRTF(), rtf);
    }

    // Each row pairs RTF input with the expected Abbild of the document read from it.
    void rtfGelesen_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("abbild");

        const QString rotFett = QStringLiteral("[Arial 10]Grün [Arial 10 b #ff0000]rot");
        // \plain\f2\fs20 selects Arial at 10 pt; \cf5 picks the sixth entry of the table, red 255,
        // green 0, blue 0. Upper-case hex in \'FC is accepted.
        QTest::newRow("beispiel vom codec")
            << QStringLiteral(
                   "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans "
                   "Serif;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 "
                   "Arial;}}{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
                   "\\red0\\green255\\blue255;\\red0\\green255\\blue0;\\red255\\green0"
                   "\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255"
                   "\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;"
                   "\\red0\\green128\\blue0;\\red128\\green0\\blue128;\\red128\\green0"
                   "\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192"
                   "\\green192\\blue192;}\\plain\\f2\\fs20 Gr\\'FCn \\plain\\f2\\fs20\\b"
                   "\\cf5 rot\r\n\\par }")
            << rotFett;
        QTest::newRow("beispiel der alten steuerung")
            << QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans "
                              "Serif;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 "
                              "Arial;}}\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green0"
                              "\\blue0;}\r\n\\deflang2055\\pard\\plain\\f2\\fs20 Gr\\'fcn "
                              "\\plain\\f2\\fs20\\b\\cf1 rot\r\n\\par }")
            << rotFett;
        // Four \par give four paragraphs, "a", empty, "b", empty, not five: the last \par does not
        // open a trailing empty paragraph.
        QTest::newRow("letztes par ohne leeren absatz")
            << QStringLiteral("{\\rtf1\\f0\\fs20 a\\par \\par b\\par \\par }")
            << QStringLiteral("[Arial 10]a||[Arial 10]b|");
        // Unknown control words such as \foo123 and their delimiting blank are dropped, so
        // "Hallo\foo123 Welt" reads as "HalloWelt".
        QTest::newRow("unbekannte woerter")
            << QStringLiteral("{\\rtf1\\ansi\\viewkind4\\uc1\\pard\\lang1031\\fs20 Hallo\\foo123 "
                              "Welt\\b0\\i0\\ul0 !\\par}")
            << QStringLiteral("[Arial 10]HalloWelt!");
        // Font table, stylesheet, info, \* destinations, bookmarks and the picture leave no text.
        // Of the field only the \fldrslt text "Link" remains, and \fs24 gives 12 pt.
        QTest::newRow("ziele uebersprungen")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\info"
                              "{\\title T}{\\author A}}{\\*\\generator W 1.0;}\\f0\\fs24 Text{\\*"
                              "\\bkmkstart x}{\\pict\\wmetafile8 0102}!{\\field{\\*\\fldinst "
                              "HYPERLINK \"x\"}{\\fldrslt Link}}\\par}")
            << QStringLiteral("[Arial 12]Text!Link");
        QTest::newRow("unicode und uc")
            << QStringLiteral("{\\rtf1\\fs20 \\u945?\\u-10179?\\u-8704?\\uc2\\u8364\\'80\\'80x"
                              "\\uc0\\u946 y{\\uc1\\u947*}\\u948?}")
            << QStringLiteral("[Arial 10]α\U0001F600€xβyγδ?");
        // Without the closing brace the text read so far is kept, and bold carries over the
        // paragraph break.
        QTest::newRow("fehlende klammer")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b offen\\par zu")
            << QStringLiteral("[Arial 10 b]offen|[Arial 10 b]zu");
        // An escape cut off at the end of the input adds nothing and is not an error.
        QTest::newRow("loses escape am ende")
            << QStringLiteral("{\\rtf1\\fs20 abc\\'") << QStringLiteral("[Arial 10]abc");
        // After the malformed escape only "a" is expected; the b does not appear.
        QTest::newRow("kaputtes escape")
            << QStringLiteral("{\\rtf1\\fs20 a\\'4}b") << QStringLiteral("[Arial 10]a");
        // Text before the first brace and after the rtf group closes is ignored, and so is its \b.
        QTest::newRow("ausserhalb der gruppe")
            << QStringLiteral(" vor\\b {\\rtf1\\fs20 a\\par }\\b nach}")
            << QStringLiteral("[Arial 10]a");
        QTest::newRow("backslash am ende")
            << QStringLiteral("{\\rtf1\\fs20 a\\") << QStringLiteral("[Arial 10]a");
        // \bin3 skips the next three characters "{}}" as raw data, so their braces do not count.
        // The following } then closes the pict group, and b lands in the rtf group.
        QTest::newRow("bin ueberspringt daten")
            << QStringLiteral("{\\rtf1\\fs20 a{\\pict\\bin3 {}}}b\\par}")
            << QStringLiteral("[Arial 10]ab");
        // Table cells are joined by tabs, and \row ends a paragraph.
        QTest::newRow("tabelle")
            << QStringLiteral("{\\rtf1\\fs20 \\trowd\\cellx1000\\cellx2000 \\intbl A\\cell B"
                              "\\cell\\row \\pard C\\par}")
            << QStringLiteral("[Arial 10]A\tB|[Arial 10]C");
        // \~ reads as a no-break space, \line as a paragraph break, and \_ as a plain hyphen.
        QTest::newRow("symbole")
            << QStringLiteral("{\\rtf1\\fs20 \\{\\}\\\\\\tab\\bullet\\emdash\\~x\\line y\\_z}")
            << QStringLiteral("[Arial 10]{}\\\t•—\u00A0x|[Arial 10]y-z");
        // The font table lists fonts without inner groups, and \deff1 makes Arial the default.
        // \plain returns to that font at 12 pt, and the unknown \f7 leaves the font unchanged.
        QTest::newRow("schrifttabelle ohne gruppen, deff")
            << QStringLiteral("{\\rtf1\\deff1{\\fonttbl\\f0\\froman Times;\\f1\\fswiss Arial;}"
                              "\\fs20 x\\f0 y\\plain z\\f7 w}")
            << QStringLiteral("[Arial 10]x[Times 10]y[Arial 12]zw");
        // The empty first entry makes cf0 the default colour; \cf9 points past the table and also
        // gives the default.
        QTest::newRow("farbtabelle mit auto")
            << QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs20\\cf1 r\\cf0 a"
                              "\\cf9 b}")
            << QStringLiteral("[Arial 10 #ff0000]r[Arial 10]ab");
        QTest::newRow("hoch tief")
            << QStringLiteral("{\\rtf1\\fs20 \\up4 a\\dn3 b\\up0 c\\super d\\nosupersub e\\sub f}")
            << QStringLiteral("[Arial 10 ^40]a[Arial 10 v30]b[Arial 10]c[Arial 10 ^60]d"
                              "[Arial 10]e[Arial 10 v60]f");
        QTest::newRow("unterstreichungen")
            << QStringLiteral("{\\rtf1\\fs20 \\uld a\\ulnone b\\ul c\\ul0 d\\ulw\\ulc2 e}")
            << QStringLiteral("[Arial 10 u]a[Arial 10]b[Arial 10 u]c[Arial 10]d[Arial 10 u]e");
        // The escaped bell, the raw 0x01 and U+FFFC are dropped, and its ? fallback is skipped.
        // The escaped 0x09 and the literal tab both stay as tabs.
        QTest::newRow("steuerzeichen verworfen")
            << QStringLiteral("{\\rtf1\\fs20 a\\'07\\'09b\x01\tc\\u65532?d}")
            << QStringLiteral("[Arial 10]a\tb\tcd");
    }

    void rtfGelesen() {
        QFETCH(QString, rtf);
        QFETCH(QString, abbild);
        QCOMPARE(Gelesen(rtf), abbild);
    }

    // Deep nesting is refused before anything changes; the reader keeps its
    // own stack, so depth costs no recursion.
    void tiefeVerschachtelung() {
        // A depth below kGroessteTiefe reads normally, while kGroessteTiefe and 100000 nested
        // groups are refused.
        QCOMPARE(Gelesen(Tiefe(richtext::kGroessteTiefe - 1)), QStringLiteral("[Arial 10]axb"));
        QCOMPARE(Gelesen(Tiefe(richtext::kGroessteTiefe)), QStringLiteral("<abgelehnt>"));
        QCOMPARE(Gelesen(Tiefe(100000)), QStringLiteral("<abgelehnt>"));

        // Through the field a refused depth throws Fehler with this message, and the text set
        // earlier stays in place.
        Richtextfeld f(0);
        f.setText(QStringLiteral("bleibt"));
        try {
            f.setTextRTF(Tiefe(5000));
            QFAIL("no error for deep nesting");
        } catch (const Fehler& e) {
            QCOMPARE(e.text, QStringLiteral("Der RTF-Text ist zu tief verschachtelt."));
        }
        QCOMPARE(f.text(), QStringLiteral("bleibt"));
    }

    // Input that is not RTF is taken as plain text with the CRLF kept; the backspace character
    // comes back as a tab. Empty text still leaves one paragraph.
    void keinRtfIstText() {
        Richtextfeld f(0);
        f.setTextRTF(QStringLiteral("kein {rtf}\r\nzweite\bZeile"));
        QCOMPARE(f.text(), QStringLiteral("kein {rtf}\r\nzweite\tZeile"));
        f.setText(QString());
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.document()->blockCount(), 1);
    }

    // The fixed seed makes all 500 documents the same on every run, so a failure can be repeated.
    // The RTF is logged only on a mismatch, before the QCOMPAREs stop the test.
    void rundlauf() {
        QRandomGenerator zufall(4711);
        Richtextfeld quelle(0), ziel(1);
        for (int i = 0; i < 500; ++i) {
            ZufallsDokument(quelle, zufall);
            const QString rtf = quelle.textRTF();
            ziel.setTextRTF(rtf);
            if (Abbild(*ziel.document()) != Abbild(*quelle.document()) || ziel.textRTF() != rtf) {
                qWarning().noquote() << "RTF:" << rtf;
                QCOMPARE(Abbild(*ziel.document()), Abbild(*quelle.document()));
                QCOMPARE(ziel.textRTF(), rtf);
            }
        }
    }

    // Each row gives a setter, its getter, the value after setting, and the value of text never
    // formatted, which is Arial 10, black, no offset.
    void auswahlAttribute_data() {
        QTest::addColumn<Bau>("setzen");
        QTest::addColumn<Abfrage>("lesen");
        QTest::addColumn<QVariant>("gesetzt");
        QTest::addColumn<QVariant>("grund");

        QTest::newRow("fett") << Bau([](Richtextfeld& f) { f.setSelBold(true); })
                              << Abfrage([](const Richtextfeld& f) { return Wert(f.selBold()); })
                              << QVariant(true) << QVariant(false);
        QTest::newRow("kursiv") << Bau([](Richtextfeld& f) {
            f.setSelItalic(true);
        }) << Abfrage([](const Richtextfeld& f) { return Wert(f.selItalic()); })
                                << QVariant(true) << QVariant(false);
        QTest::newRow("unterstrichen")
            << Bau([](Richtextfeld& f) { f.setSelUnderline(true); })
            << Abfrage([](const Richtextfeld& f) { return Wert(f.selUnderline()); })
            << QVariant(true) << QVariant(false);
        QTest::newRow("groesse") << Bau([](Richtextfeld& f) {
            f.setSelFontSize(14);
        }) << Abfrage([](const Richtextfeld& f) { return Wert(f.selFontSize()); })
                                 << QVariant(14.0) << QVariant(10.0);
        // 8421504 is 0x808080, equal in all three bytes.
        QTest::newRow("farbe") << Bau([](Richtextfeld& f) { f.setSelColor(8421504); })
                               << Abfrage([](const Richtextfeld& f) { return Wert(f.selColor()); })
                               << QVariant(8421504) << QVariant(0);
        QTest::newRow("schrift") << Bau([](Richtextfeld& f) {
            f.setSelFontName(QStringLiteral("Courier New"));
        }) << Abfrage([](const Richtextfeld& f) { return Wert(f.selFontName()); })
                                 << QVariant(QStringLiteral("Courier New"))
                                 << QVariant(QStringLiteral("Arial"));
        QTest::newRow("tiefgestellt")
            << Bau([](Richtextfeld& f) { f.setSelCharOffset(-50); })
            << Abfrage([](const Richtextfeld& f) { return Wert(f.selCharOffset()); })
            << QVariant(-50) << QVariant(0);
    }

    // "cd" of "ab|cd" gets the attribute; a selection over both parts is
    // mixed; an empty selection reads the format of the character before it.
    void auswahlAttribute() {
        // In "ab\r\ncd", a is 0, b is 1, CR is 2, LF is 3, c is 4 and d is 5. So (4,2) is "cd",
        // (1,4) runs from b into c, (5,0) reads c's format and (1,0) reads a's.
        QFETCH(Bau, setzen);
        QFETCH(Abfrage, lesen);
        QFETCH(QVariant, gesetzt);
        QFETCH(QVariant, grund);
        Richtextfeld f(0);
        f.setText(QStringLiteral("ab\r\ncd"));
        Markieren(f, 4, 2);
        setzen(f);
        QCOMPARE(lesen(f), gesetzt);
        Markieren(f, 0, 2);
        QCOMPARE(lesen(f), grund);
        Markieren(f, 1, 4);
        QCOMPARE(lesen(f), QVariant());
        Markieren(f, 5, 0);
        QCOMPARE(lesen(f), gesetzt);
        Markieren(f, 1, 0);
        QCOMPARE(lesen(f), grund);
    }

    // In text() the paragraph break counts as two positions, CR and LF, while the document holds
    // one U+2029 there; selStart and selLength map between the two.
    void auswahlPositionen() {
        Richtextfeld f(0);
        f.setText(QStringLiteral("ab\r\ncd"));
        QCOMPARE(f.text().size(), 6);
        Markieren(f, 1, 4);
        QCOMPARE(f.selStart(), 1);
        QCOMPARE(f.selLength(), 4);
        QCOMPARE(f.textCursor().selectedText(), QStringLiteral("b\u2029c"));
        Markieren(f, 0, 6);
        QCOMPARE(f.textCursor().selectedText(), QStringLiteral("ab\u2029cd"));
        // A start between CR and LF moves back to 2, before the CR.
        f.setSelStart(3); // between CR and LF
        QCOMPARE(f.selStart(), 2);
        Markieren(f, 4, 100);
        QCOMPARE(f.selLength(), 2);
        // A negative start and length both end at 0.
        Markieren(f, -3, -1);
        QCOMPARE(f.selStart(), 0);
        QCOMPARE(f.selLength(), 0);
    }

    // With nothing selected, attributes go to what is typed next; plain text
    // written takes the typing format.
    void tippformat() {
        // The window must be active before keyClicks can reach the field.
        QWidget fenster;
        auto* f = new Richtextfeld(0, &fenster);
        fenster.show();
        f->setFocus();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        // With the caret after "a" and nothing selected, the bold, red and raised format goes to
        // the typed "xy".
        f->setText(QStringLiteral("a"));
        f->setSelStart(1);
        f->setSelBold(true);
        f->setSelColor(255);
        f->setSelCharOffset(30);
        QTest::keyClicks(f, QStringLiteral("xy"));
        QCOMPARE(Abbild(*f->document()), QStringLiteral("[Arial 10]a[Arial 10 b ^30 #ff0000]xy"));

        // After the text is cleared, the typing format set next, italic only, also applies to text
        // written by setText.
        f->setText(QString());
        f->setSelFontName(QStringLiteral("Arial"));
        f->setSelFontSize(10);
        f->setSelBold(false);
        f->setSelColor(0);
        f->setSelCharOffset(0);
        f->setSelItalic(true);
        f->setText(QStringLiteral("neu"));
        QCOMPARE(Abbild(*f->document()), QStringLiteral("[Arial 10 i]neu"));
    }

    // The base font concerns the whole field, raised text keeps its offset
    // in twips at the new size.
    void grundschrift() {
        // A field starts with Arial 10 as its base font.
        Richtextfeld f(0);
        QCOMPARE(f.schriftName(), QStringLiteral("Arial"));
        QCOMPARE(f.schriftGroesse(), 10.0);
        f.setText(QStringLiteral("ab\r\n\r\nc"));
        Markieren(f, 1, 1);
        f.setSelFontSize(20);
        f.setSelCharOffset(60);
        // The base size replaces the run's own size 20, so b ends up at 12 pt, yet its offset
        // stays 60.
        f.setSchriftGroesse(12);
        f.setSchriftName(QStringLiteral("Courier New"));
        QCOMPARE(f.schriftGroesse(), 12.0);
        QCOMPARE(f.schriftName(), QStringLiteral("Courier New"));
        QCOMPARE(Abbild(*f.document()),
                 QStringLiteral("[Courier New 12]a[Courier New 12 ^60]b||[Courier New 12]c"));
        QTextCursor c(f.document());
        c.setPosition(2);
        // Position 2 reads b's format. baselineOffset is a percentage of the font size: 60 twips
        // at 12 pt, which is 240 twips, gives 100 * 60 / 240 = 25.
        QCOMPARE(c.charFormat().baselineOffset(), 100.0 * 60 / (20 * 12));
        // The empty paragraph and the typing format follow too.
        QVERIFY(f.textRTF().contains(QStringLiteral("{\\fonttbl{\\f0\\fnil Courier New;}}")));
        // At position 0 the size read is the new base size of 12.
        f.setSelStart(0);
        QCOMPARE(f.selFontSize(), std::optional<double>(12));
    }

    // After a base font change every paragraph is laid out and drawn at
    // once: the first line shows in the box, not only after a reload.
    void grundschriftGezeichnet_data() {
        // groesse chooses whether the base size or the base font name is changed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("groesse");
        QTest::newRow("eine Zeile, Grösse") << "Karte 1.2.1" << true;
        QTest::newRow("zwei Absätze, Grösse") << "Karte 1.2.1\r\nzwei" << true;
        QTest::newRow("eine Zeile, Schrift") << "Karte 1.2.1" << false;
    }
    void grundschriftGezeichnet() {
        QFETCH(QString, text);
        QFETCH(bool, groesse);
        Richtextfeld f(0);
        // The field is shown and exposed so that layout and painting really happen.
        f.resize(290, 50);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setText(text);
        // The caret goes to the end of the text before the base font changes.
        f.setSelStart(int(text.size()));
        if (groesse)
            f.setSchriftGroesse(20);
        else
            f.setSchriftName(QStringLiteral("Courier New"));
        // Each paragraph must have lines laid out right after the change.
        for (QTextBlock b = f.document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.layout()->lineCount() > 0);
        // Counts dark pixels in the band of the first line, shifted 4 px down and clipped to the
        // image. More than 50 means its text was drawn, and the scroll bar must still be at the
        // top.
        const QImage bild = f.viewport()->grab().toImage();
        const QTextLine erste = f.document()->begin().layout()->lineAt(0);
        const int oben = int(erste.y()) + 4;
        const int unten = std::min(bild.height(), int(erste.y() + erste.height()) + 4);
        int dunkel = 0;
        for (int y = oben; y < unten; ++y)
            for (int x = 0; x < bild.width(); ++x)
                dunkel += qGray(bild.pixel(x, y)) < 128;
        QVERIFY2(dunkel > 50, qPrintable(QString::number(dunkel)));
        QCOMPARE(f.verticalScrollBar()->value(), 0);
    }

    // A base font change leaves the attributes of selected text alone.
    void grundschriftMitAuswahl() {
        // b is bold; then 0..3 is selected before the base font changes.
        Richtextfeld f(0);
        f.setText(QStringLiteral("abcd"));
        Markieren(f, 1, 1);
        f.setSelBold(true);
        Markieren(f, 0, 3);
        f.setSchriftGroesse(12);
        f.setSchriftName(QStringLiteral("Courier New"));
        QCOMPARE(Abbild(*f.document()),
                 QStringLiteral("[Courier New 12]a[Courier New 12 b]b[Courier New 12]cd"));
        // The base font change keeps the selection as it was.
        QCOMPARE(f.selStart(), 0);
        QCOMPARE(f.selLength(), 3);
    }

    // HTML and an image are put on the clipboard together.
    void einfuegenHtml() {
        Richtextfeld f(0);
        f.setText(QStringLiteral("<>"));
        f.setSelStart(1);
        auto* daten = new QMimeData;
        daten->setHtml(QStringLiteral(
            "<p><span style=\"font-family:'Courier New'; font-size:48pt; color:#c00000; "
            "background:yellow\">Rot</span><sup>2</sup><img src=\"bild.png\"><b>fett</b><br>"
            "<a href=\"http://x\">link</a></p>"
            "<table><tr><td>A</td><td>B</td></tr><tr><td>C</td><td>D</td></tr></table>"));
        daten->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(daten);
        // With HTML present, paste is possible even though image data is there too.
        QVERIFY(f.canPaste());
        f.paste();
        // The image element leaves no text. Paragraph and line breaks become CRLF, and table cells
        // become tab-separated lines.
        QCOMPARE(f.text(), QStringLiteral("<Rot2fett\r\nlink\r\nA\tB\r\nC\tD>"));
        // The expected result shows 30 pt and #ff0000 for the styled span, ^50 for the
        // superscript, and the link as blue underlined text.
        QCOMPARE(Abbild(*f.document()),
                 QStringLiteral("[Arial 10]<[Courier New 30 #ff0000]Rot[Arial 10 ^50]2[Arial 10 b]"
                                "fett|[Arial 10 u #0000ff]link|[Arial 10]A\tB|[Arial 10]C\tD>"));
        // Nothing of the table, the link or the picture stays behind.
        for (QTextBlock b = f.document()->begin(); b.isValid(); b = b.next()) {
            QVERIFY(!QTextCursor(b).currentTable());
            QCOMPARE(b.blockFormat(), QTextBlockFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                QVERIFY(!it.fragment().charFormat().isAnchor());
                QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush));
            }
        }
    }

    // Image data alone cannot be pasted, and images inside HTML are dropped, leaving "x".
    void einfuegenOhneBild() {
        Richtextfeld f(0);
        auto* bild = new QMimeData;
        bild->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(bild);
        QVERIFY(!f.canPaste());
        auto* html = new QMimeData;
        html->setHtml(QStringLiteral("<img src=\"a.png\">x<img src=\"b.png\">"));
        QApplication::clipboard()->setMimeData(html);
        f.paste();
        QCOMPARE(f.text(), QStringLiteral("x"));
    }

    // Pasted plain text takes the format of the character before the caret, here bold from a. The
    // CRLF becomes a paragraph break and the 0x07 is dropped.
    void einfuegenText() {
        Richtextfeld f(0);
        f.setText(QStringLiteral("ab"));
        Markieren(f, 0, 1);
        f.setSelBold(true);
        f.setSelStart(1);
        QApplication::clipboard()->setText(QStringLiteral("x\r\ny\x07z"));
        f.paste();
        QCOMPARE(Abbild(*f.document()), QStringLiteral("[Arial 10 b]ax|[Arial 10 b]yz[Arial 10]b"));
    }

    // Copying from one field into the other keeps every attribute, the
    // offset included; pasted RTF is filtered like any other.
    void kopierenZwischenFeldern() {
        // The colour table starts with an empty auto entry, so cf1 is navy (#000080) and cf2 is
        // red 1, green 2, blue 3. Selection 1..4 covers y, the paragraph break and z.
        Richtextfeld a(0), b(1);
        a.setTextRTF(QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0"
            "\\blue128;\\red1\\green2\\blue3;}\\f0\\fs20 x\\f1\\fs31\\up4\\cf1\\i y\\par\\plain"
            "\\fs80\\b\\cf2\\dn30 z}"));
        Markieren(a, 1, 4);
        a.copy();
        b.paste();
        QCOMPARE(Abbild(*b.document()),
                 QStringLiteral("[Courier New 16 i ^40 #000080]y|[Arial 30 b v160]z"));
    }

    // A run without a place to break takes Qt time in the square of its
    // length: a field holding one breaks lines anywhere, any other at word
    // boundaries. Each case is loaded after one that breaks anywhere.
    void umbruch_data() {
        QTest::addColumn<Bau>("bau");
        QTest::addColumn<bool>("ueberall");
        // Every row runs after umbruch has filled the field with 5000 z, so the field starts in
        // WrapAnywhere and must switch back where the row expects it.
        const QString lauf(1001, u'a');
        QString woerter;
        for (int i = 0; i < 12500; ++i)
            woerter += QStringLiteral("Wort%1 ").arg(i % 10);
        QTest::newRow("Text mit langem Lauf")
            << Bau([=](Richtextfeld& f) { f.setText(woerter + lauf); }) << true;
        QTest::newRow("langer Text in Woertern")
            << Bau([=](Richtextfeld& f) { f.setText(woerter); }) << false;
        // A 3000-letter text without blanks is expected to keep word-boundary wrapping.
        QTest::newRow("kurz ohne Leerzeichen")
            << Bau([](Richtextfeld& f) { f.setText(QString(3000, u'a')); }) << false;
        // The RTF has blanks behind its control words, the text none.
        QString rtf = kKopf;
        for (int i = 0; i < 500; ++i)
            rtf += (i % 2 ? QStringLiteral("\\b ") : QStringLiteral("\\b0 ")) + QString(9, u'x');
        QTest::newRow("RTF mit langem Lauf")
            << Bau([=](Richtextfeld& f) { f.setTextRTF(rtf + u'}'); }) << true;
        QTest::newRow("RTF in Woertern")
            << Bau([=](Richtextfeld& f) { f.setTextRTF(kKopf + u' ' + woerter + u'}'); }) << false;
        QTest::newRow("eingefuegt mit langem Lauf") << Bau([=](Richtextfeld& f) {
            f.setText(QStringLiteral("kurz"));
            QApplication::clipboard()->setText(woerter + lauf);
            f.paste();
        }) << true;
    }

    void umbruch() {
        QFETCH(Bau, bau);
        QFETCH(bool, ueberall);
        Richtextfeld f(1);
        // Starts from a state that wraps anywhere, so each row shows whether loading switches the
        // mode back.
        f.setText(QString(5000, u'z'));
        QCOMPARE(f.wordWrapMode(), QTextOption::WrapAnywhere);
        bau(f);
        QCOMPARE(f.wordWrapMode(),
                 ueberall ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void tasten() {
        QWidget fenster;
        // keyDown reports each key with its modifiers, keyPress reports the character. Setting
        // verschluckt in either handler keeps the key from the field.
        auto* f = new Richtextfeld(1, &fenster);
        auto* kopieren = new QAction(&fenster);
        kopieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        fenster.addAction(kopieren);
        QSignalSpy ausgeloest(kopieren, &QAction::triggered);
        QList<QPair<int, int>> unten;
        QList<int> zeichen;
        connect(f, &Richtextfeld::keyDown, f, [&](int index, Tastenereignis* t) {
            QCOMPARE(index, 1);
            unten.append({t->taste, int(t->umschalt)});
            // Swallowing Ctrl+C and Ctrl+V lets Ctrl+C reach the window's action, and the field
            // does not paste.
            if ((t->umschalt & Qt::ControlModifier) &&
                (t->taste == Qt::Key_C || t->taste == Qt::Key_V))
                t->verschluckt = true;
        });
        connect(f, &Richtextfeld::keyPress, f, [&](int index, Tastenereignis* t) {
            QCOMPARE(index, 1);
            zeichen.append(t->zeichen);
            // A swallowed # is reported but never inserted.
            if (t->zeichen == u'#') t->verschluckt = true;
        });
        fenster.show();
        f->setFocus();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QApplication::clipboard()->setText(QStringLiteral("EINGEFUEGT"));

        QTest::keyClicks(f, QStringLiteral("a#b"));
        QTest::keyClick(f, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(f, Qt::Key_X);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Escape);

        // Shift+Return adds a paragraph break, x is typed and then erased by Backspace, and Ctrl+A
        // selects without changing text.
        QCOMPARE(f->text(), QStringLiteral("ab\r\n"));
        QCOMPARE(ausgeloest.count(), 1); // Ctrl+C went to the window's command
        // Return, Backspace and Escape report the characters 13, 8 and 27; the Ctrl combinations
        // produce no keyPress.
        QCOMPARE(zeichen, (QList<int>{'a', '#', 'b', 13, 'x', 8, 27}));
        // Modifier keys report themselves too.
        const int umschalt = Qt::ShiftModifier, strg = Qt::ControlModifier;
        const QList<QPair<int, int>> erwartet = {
            {Qt::Key_A, 0},
            {Qt::Key_NumberSign, 0},
            {Qt::Key_B, 0},
            {Qt::Key_Shift, umschalt},
            {Qt::Key_Return, umschalt},
            {Qt::Key_X, 0},
            {Qt::Key_Backspace, 0},
            {Qt::Key_Control, strg},
            {Qt::Key_V, strg},
            {Qt::Key_Control, strg},
            {Qt::Key_A, strg},
            {Qt::Key_Control, strg},
            {Qt::Key_C, strg},
            {Qt::Key_Escape, 0},
        };
        QCOMPARE(unten, erwartet);
    }

    // change() reports the user's edits only; focus moves report the index.
    void ereignisse() {
        // Two fields with indexes 0 and 1 in one window show which field reports focus moves.
        QWidget fenster;
        auto* layout = new QVBoxLayout(&fenster);
        auto* f0 = new Richtextfeld(0);
        auto* f1 = new Richtextfeld(1);
        layout->addWidget(f0);
        layout->addWidget(f1);
        QSignalSpy geaendert(f1, &Richtextfeld::change);
        QSignalSpy fokus0(f0, &Richtextfeld::gotFocus);
        QSignalSpy verlassen0(f0, &Richtextfeld::lostFocus);
        QSignalSpy fokus1(f1, &Richtextfeld::gotFocus);
        fenster.show();
        f0->setFocus(Qt::OtherFocusReason);
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QCOMPARE(fokus0.count(), 1);
        f1->setFocus(Qt::TabFocusReason);
        QCOMPARE(verlassen0.count(), 1);
        QCOMPARE(fokus1.count(), 1);
        // gotFocus carries the field's index as its first argument.
        QCOMPARE(fokus1.takeFirst().at(0).toInt(), 1);

        // Text set by code, RTF loading, selection formatting and base font changes are all
        // expected to emit no change.
        f1->setText(QStringLiteral("abc"));
        f1->setTextRTF(QStringLiteral("{\\rtf1 x}"));
        Markieren(*f1, 0, 1);
        f1->setSelBold(true);
        f1->setSelCharOffset(20);
        f1->setSchriftGroesse(14);
        f1->setSchriftName(QStringLiteral("Courier New"));
        QCOMPARE(geaendert.count(), 0);
        // One typed key emits change once, with index 1.
        QTest::keyClick(f1, Qt::Key_Z);
        QCOMPARE(geaendert.count(), 1);
        QCOMPARE(geaendert.takeFirst().at(0).toInt(), 1);
        // Undo is the user's too; loading itself cannot be undone.
        for (int i = 0; i < 10; ++i)
            f1->undo();
        QVERIFY(geaendert.count() > 1);
        QCOMPARE(f1->text(), QStringLiteral("x"));
        QVERIFY(!f1->document()->isUndoAvailable());
    }
};

// QTEST_MAIN builds the QApplication that the clipboard and window tests need.
QTEST_MAIN(TestRichtextfeld)
#include "tst_richtextfeld.moc"
