/*
 * Implements a QTextEdit field that loads and returns its content as RTF or as plain text with CR
 * LF line ends. Selection and character formats are read and set through positions that count each
 * paragraph end as two characters, and key, focus and change events are passed on as signals
 * carrying the field's index. Changes made through the interface run inside a Programmaenderung,
 * so the contentsChange handler raises no change() for them. m_vorab carries the keyDown answer
 * from the ShortcutOverride event to the key press that follows. Content pasted or dropped is
 * rebuilt from a temporary document, keeping only the text and formats that Filtern and
 * TextFiltern allow.
 */
#include "richtextfeld.h"

#include "codepage1252.h"
#include "fehler.h"
#include "rtfformat.h"
#include "rtfleser.h"
#include "rtfschreiber.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <cmath>

using namespace richtext;

// Focus reasons that come from switching windows or opening a popup; focusOutEvent and
// focusInEvent use them to keep such round trips unreported.
bool FensterwechselGrund(Qt::FocusReason grund) {
    return grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
}

namespace {

// insertFromMimeData tries these in this order, and the first one that RTFLesen reads completely
// wins.
const QStringList kRtfFormate = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                 QStringLiteral("text/richtext")};

// Qt looks for a line break across the whole of a run without a break
// opportunity once for every line it lays out, so the time grows with the
// square of the run: a field holding such a run breaks lines anywhere.
constexpr qsizetype kLangerLauf = 1000;

// Shorter content cannot hold a run that is slow to lay out.
constexpr qsizetype kLaufPruefen = 4 * kLangerLauf;

// Counts non-space characters in a row and starts again at every space and at every paragraph,
// returning as soon as a run passes 1000. For example, a block of 1001 letters with no space is
// enough.
bool LangerLauf(const QTextDocument& dok) {
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        qsizetype lauf = 0;
        for (QChar c : text) {
            lauf = c.isSpace() ? 0 : lauf + 1;
            if (lauf > kLangerLauf) return true;
        }
    }
    return false;
}

// What the card can store of a pasted format; unset attributes keep the
// typing format.
Zeichenformat Filtern(const QTextCharFormat& q, Zeichenformat z) {
    // The font name and attributes are taken only when the pasted format sets them. A pixel size
    // is turned into points at 0.75 each, so 16 px gives 12 points.
    const QString name = Schriftname(q);
    if (!name.isEmpty()) z.schrift = name;
    if (q.hasProperty(QTextFormat::FontPointSize))
        z.punkte = q.fontPointSize();
    else if (q.hasProperty(QTextFormat::FontPixelSize))
        z.punkte = q.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // The size is always rounded and held between 4 and 30 points, whether it was pasted or came
    // from the typing format.
    z.punkte = std::clamp(int(std::lround(z.punkte)), 4, 30);
    if (q.hasProperty(QTextFormat::FontWeight)) z.fett = q.fontWeight() >= QFont::DemiBold;
    if (q.hasProperty(QTextFormat::FontItalic)) z.kursiv = q.fontItalic();
    if (q.hasProperty(QTextFormat::TextUnderlineStyle) || q.hasProperty(QTextFormat::FontUnderline))
        z.unterstrichen = q.fontUnderline();
    // A stored offset in twips wins over Qt's vertical alignment. Superscript becomes +50 and
    // subscript −50.
    if (q.hasProperty(kVersatzEigenschaft)) {
        z.versatz = q.intProperty(kVersatzEigenschaft);
    } else if (q.hasProperty(QTextFormat::TextVerticalAlignment)) {
        const auto a = q.verticalAlignment();
        z.versatz = a == QTextCharFormat::AlignSuperScript ? 50
                    : a == QTextCharFormat::AlignSubScript ? -50
                                                           : 0;
    }
    if (z.versatz != 0) {
        // Whole half points from 1 to 16.
        const int halbpunkte = std::clamp(int(std::lround(std::abs(z.versatz) / 10.0)), 1, 16);
        // Rounds to steps of 10 twips, with a magnitude from 10 to 160. For example, 33 becomes
        // 30, and 200 is held at 160. A nonzero offset never rounds to 0.
        z.versatz = (z.versatz > 0 ? 10 : -10) * halbpunkte;
    }
    if (q.foreground().style() != Qt::NoBrush) z.farbe = q.foreground().color().rgb();
    // Whatever colour results is replaced by the nearest entry of the colour list.
    z.farbe = kFarbliste[NaechsteListenfarbe(z.farbe)];
    return z;
}

// Pasted text: no control characters, object placeholders or frame marks.
QString TextFiltern(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Tabs survive, while every other control character below 0x20 is dropped. U+2028 and
        // U+2029 pass through; Einfuegen splits on them before calling this.
        if ((u < 0x20 && u != u'\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1) continue;
        s += c;
    }
    return s;
}

} // namespace

// Marks changes made through the interface, so that they raise no change().
class Richtextfeld::Programmaenderung {
  public:
    // The counter nests, so inner guards within an outer one keep change() silent until the last
    // destructor runs. That includes unwinding from a throw.
    explicit Programmaenderung(Richtextfeld* f) : m_f(f) { ++m_f->m_programm; }
    ~Programmaenderung() { --m_f->m_programm; }
    Programmaenderung(const Programmaenderung&) = delete;
    Programmaenderung& operator=(const Programmaenderung&) = delete;

  private:
    Richtextfeld* m_f;
};

// The index is stored, and every signal reports it, so that one handler can serve several fields.
Richtextfeld::Richtextfeld(int index, QWidget* parent) : QTextEdit(parent), m_index(index) {
    setObjectName(QStringLiteral("rtf%1").arg(index));
    setAcceptRichText(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont grund(QStringLiteral("Arial"));
    grund.setPointSizeF(10);
    setFont(grund);
    document()->setDefaultFont(grund);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int weg, int dazu) {
        // Edits of zero length are ignored, and nothing is reported while a Programmaenderung is
        // alive.
        if (m_programm == 0 && (weg != 0 || dazu != 0)) emit change(m_index);
    });
}

// --- Content ---------------------------------------------------------------

QString Richtextfeld::textRTF() const {
    return RTFSchreiben(*document());
}

void Richtextfeld::setTextRTF(const QString& rtf) {
    // Text that does not begin with an RTF group after trimming is loaded as plain text.
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        setText(rtf);
        return;
    }
    Programmaenderung p(this);
    QTextDocument* dok = document();
    // Loading is no edit the user could undo.
    dok->setUndoRedoEnabled(false);
    // The wrap mode is switched before reading, so that layout during the read stays linear for
    // long input.
    UmbruchVorLaden(rtf.size());
    const Leseergebnis ergebnis = RTFLesen(rtf, *dok);
    UmbruchNachLaden();
    dok->setUndoRedoEnabled(true);
    // The throw comes after undo is enabled again and the wrap mode is chosen, so the field stays
    // usable with whatever was read so far.
    if (ergebnis == Leseergebnis::ZuTiefVerschachtelt)
        throw Fehler{30001, QStringLiteral("Der RTF-Text ist zu tief verschachtelt.")};
    // The cursor is placed at the document's start.
    setTextCursor(QTextCursor(dok));
}

// Long content is laid out breaking anywhere, which takes linear time
// whatever it holds; UmbruchNachLaden then picks the mode it keeps.
void Richtextfeld::UmbruchVorLaden(qsizetype laenge) {
    if (laenge > kLaufPruefen) setWordWrapMode(QTextOption::WrapAnywhere);
}

void Richtextfeld::UmbruchNachLaden() {
    // Only content longer than kLaufPruefen is scanned. The mode is set only when it differs,
    // because each change lays the document out again.
    const auto modus = document()->characterCount() > kLaufPruefen && LangerLauf(*document())
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != modus) setWordWrapMode(modus);
}

QString Richtextfeld::text() const {
    QString s;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // Paragraphs are joined with CR LF, which matches the text positions used by
        // DokumentPosition and TextPosition.
        if (b != document()->begin()) s += QLatin1String("\r\n");
        s += b.text();
    }
    return s;
}

void Richtextfeld::setText(const QString& text) {
    Programmaenderung p(this);
    // The typing format is read before clear(), so the new text and each new paragraph keep it.
    const QTextCharFormat format = currentCharFormat();
    QTextDocument* dok = document();
    dok->setUndoRedoEnabled(false);
    dok->clear();
    UmbruchVorLaden(text.size());
    QTextCursor c(dok);
    c.beginEditBlock();
    c.setBlockCharFormat(format);
    QString stueck;
    // Collects characters between breaks, so that each run is inserted with one call.
    auto ausgeben = [&] {
        if (!stueck.isEmpty()) c.insertText(stueck, format);
        stueck.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029) {
            // CR LF makes one paragraph, while a lone CR, a lone LF, U+2028 or U+2029 each make
            // one too.
            if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ausgeben();
            c.insertBlock(QTextBlockFormat(), format);
        } else if (u == 8 || u == u'\t') {
            stueck += u'\t';
        } else if (u >= 0x20 && u != 0xFFFC && u != 0xFDD0 && u != 0xFDD1) {
            stueck += text[i];
        }
    }
    ausgeben();
    c.endEditBlock();
    UmbruchNachLaden();
    dok->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(dok));
    // The format is set again because the new cursor at the start would otherwise take the format
    // found there.
    setCurrentCharFormat(format);
}

// --- Selection ---------------------------------------------------------------

// A text position counts CR LF as two characters, the document one
// separator; a position between CR and LF falls on the paragraph's end.
int Richtextfeld::DokumentPosition(int textPosition) const {
    // Negative positions count as 0, and positions past the end land on the last paragraph's end.
    // With paragraphs "ab" and "cd", text position 3 lies between CR and LF and gives document
    // position 2, while text position 4 gives 3.
    int rest = std::max(0, textPosition);
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int laenge = b.length() - 1;
        if (rest <= laenge || !b.next().isValid()) return b.position() + std::min(rest, laenge);
        rest -= laenge;
        // rest of 0 or 1 means the position lies on the CR or between CR and LF.
        if (rest < 2) return b.position() + laenge;
        rest -= 2;
    }
    return 0;
}

int Richtextfeld::TextPosition(int dokumentPosition) const {
    // Each earlier paragraph adds one, because its end counts as two characters instead of one.
    // Document position 3 in the second paragraph gives 4.
    return dokumentPosition + document()->findBlock(dokumentPosition).blockNumber();
}

int Richtextfeld::selStart() const {
    return TextPosition(textCursor().selectionStart());
}

int Richtextfeld::selLength() const {
    const QTextCursor c = textCursor();
    // The length is measured in text positions, so a paragraph end inside the selection counts as
    // 2.
    return TextPosition(c.selectionEnd()) - TextPosition(c.selectionStart());
}

void Richtextfeld::setSelStart(int start) {
    QTextCursor c = textCursor();
    c.setPosition(DokumentPosition(start));
    setTextCursor(c);
}

void Richtextfeld::setSelLength(int laenge) {
    QTextCursor c = textCursor();
    const int anfang = c.selectionStart();
    // The selection start is kept as the anchor, and a negative length counts as 0.
    const int ende = DokumentPosition(TextPosition(anfang) + std::max(0, laenge));
    c.setPosition(anfang);
    c.setPosition(ende, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// The value that all selected text shares, or none when it differs. Without
// a selection: the typing format.
template <class T, class F> std::optional<T> Richtextfeld::Gemeinsam(F wert) const {
    const QFont grund = document()->defaultFont();
    const QTextCursor c = textCursor();
    // T must support ==, and the comparison stops at the first fragment that differs.
    if (!c.hasSelection()) return wert(FormatAuslesen(currentCharFormat(), grund));
    const int anfang = c.selectionStart();
    const int ende = c.selectionEnd();
    std::optional<T> ergebnis;
    for (QTextBlock b = document()->findBlock(anfang); b.isValid() && b.position() < ende;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Fragments are clipped to the selection, so those that only touch its edges are
            // skipped.
            if (fr.position() >= ende || fr.position() + fr.length() <= anfang) continue;
            const T w = wert(FormatAuslesen(fr.charFormat(), grund));
            if (!ergebnis)
                ergebnis = w;
            else if (!(*ergebnis == w))
                return std::nullopt;
        }
    }
    // Only paragraph ends selected: the format there.
    if (!ergebnis) return wert(FormatAuslesen(c.charFormat(), grund));
    return ergebnis;
}

void Richtextfeld::FormatAnwenden(const QTextCharFormat& format) {
    Programmaenderung p(this);
    // Merges into the selection, or into the typing format when nothing is selected.
    mergeCurrentCharFormat(format);
}

// Qt shifts by a percentage of the font height: follow size changes.
void Richtextfeld::VersatzAnzeigeNachfuehren(int von, int bis) {
    const QFont grund = document()->defaultFont();
    Programmaenderung p(this);
    QTextCursor c(document());
    for (QTextBlock b = document()->findBlock(von); b.isValid() && b.position() < bis;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Each fragment is clipped to [von, bis), so only that part gets the new shift.
            const int a = std::max(von, fr.position());
            const int e = std::min(bis, fr.position() + fr.length());
            if (a >= e) continue;
            const Zeichenformat z = FormatAuslesen(fr.charFormat(), grund);
            if (z.versatz == 0) continue;
            QTextCharFormat f;
            // The displayed shift is worked out again from the stored twips and the current size;
            // fragments with no offset are left alone.
            VersatzSetzen(f, z.versatz, z.punkte);
            c.setPosition(a);
            c.setPosition(e, QTextCursor::KeepAnchor);
            c.mergeCharFormat(f);
        }
    }
    QTextCharFormat tipp = currentCharFormat();
    const Zeichenformat z = FormatAuslesen(tipp, grund);
    // With nothing selected, the typing format follows too, so the next text typed has the
    // matching shift.
    if (z.versatz != 0 && !textCursor().hasSelection()) {
        VersatzSetzen(tipp, z.versatz, z.punkte);
        setCurrentCharFormat(tipp);
    }
}

std::optional<bool> Richtextfeld::selBold() const {
    return Gemeinsam<bool>([](const Zeichenformat& z) { return z.fett; });
}

void Richtextfeld::setSelBold(bool an) {
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    FormatAnwenden(f);
}

std::optional<bool> Richtextfeld::selItalic() const {
    return Gemeinsam<bool>([](const Zeichenformat& z) { return z.kursiv; });
}

void Richtextfeld::setSelItalic(bool an) {
    QTextCharFormat f;
    f.setFontItalic(an);
    FormatAnwenden(f);
}

std::optional<bool> Richtextfeld::selUnderline() const {
    return Gemeinsam<bool>([](const Zeichenformat& z) { return z.unterstrichen; });
}

void Richtextfeld::setSelUnderline(bool an) {
    QTextCharFormat f;
    f.setFontUnderline(an);
    FormatAnwenden(f);
}

std::optional<QString> Richtextfeld::selFontName() const {
    return Gemeinsam<QString>([](const Zeichenformat& z) { return z.schrift; });
}

void Richtextfeld::setSelFontName(const QString& name) {
    // Names that are empty after trimming are ignored.
    if (name.trimmed().isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name.trimmed()});
    FormatAnwenden(f);
}

std::optional<double> Richtextfeld::selFontSize() const {
    return Gemeinsam<double>([](const Zeichenformat& z) { return z.punkte; });
}

void Richtextfeld::setSelFontSize(double punkte) {
    // The negated test also rejects NaN along with zero and negative sizes.
    if (!(punkte > 0)) return;
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    FormatAnwenden(f);
    const QTextCursor c = textCursor();
    // A size change alters the height that Qt's shift is measured against, so offsets in the
    // selection are worked out again.
    VersatzAnzeigeNachfuehren(c.selectionStart(), c.selectionEnd());
}

std::optional<int> Richtextfeld::selColor() const {
    return Gemeinsam<int>([](const Zeichenformat& z) { return Farbwert(z.farbe); });
}

void Richtextfeld::setSelColor(int farbwert) {
    QTextCharFormat f;
    // The int colour value is turned into an RGB value by FarbeVonWert before it is applied.
    f.setForeground(QColor::fromRgb(FarbeVonWert(farbwert)));
    FormatAnwenden(f);
}

std::optional<int> Richtextfeld::selCharOffset() const {
    return Gemeinsam<int>([](const Zeichenformat& z) { return z.versatz; });
}

void Richtextfeld::setSelCharOffset(int twips) {
    QTextCharFormat f;
    f.setProperty(kVersatzEigenschaft, twips);
    // Offset 0 also clears the baseline shift, because VersatzAnzeigeNachfuehren skips fragments
    // without an offset and would leave the old shift showing.
    if (twips == 0) f.setBaselineOffset(0);
    FormatAnwenden(f);
    const QTextCursor c = textCursor();
    VersatzAnzeigeNachfuehren(c.selectionStart(), c.selectionEnd());
}

// --- Base font ---------------------------------------------------------------

QString Richtextfeld::schriftName() const {
    return document()->defaultFont().family();
}

double Richtextfeld::schriftGroesse() const {
    return document()->defaultFont().pointSizeF();
}

// Sets the widget font and the document default, then merges the family into all text and the
// typing format, so that text with its own family changes too.
void Richtextfeld::setSchriftName(const QString& name) {
    if (name.trimmed().isEmpty()) return;
    Programmaenderung p(this);
    QFont grund = document()->defaultFont();
    grund.setFamily(name.trimmed());
    setFont(grund);
    document()->setDefaultFont(grund);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name.trimmed()});
    GanzesDokumentMischen(f);
    TippformatMischen(f);
}

void Richtextfeld::setSchriftGroesse(double punkte) {
    if (!(punkte > 0)) return;
    Programmaenderung p(this);
    QFont grund = document()->defaultFont();
    grund.setPointSizeF(punkte);
    setFont(grund);
    document()->setDefaultFont(grund);
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    GanzesDokumentMischen(f);
    TippformatMischen(f);
    // Every offset in the document is worked out again against the new size.
    VersatzAnzeigeNachfuehren(0, document()->characterCount());
}

// All text and every paragraph's own format, in one edit: a change of the
// paragraph formats on its own leaves Qt's layout of a one-line paragraph
// empty, and its text did not show until the card was loaded again.
void Richtextfeld::GanzesDokumentMischen(const QTextCharFormat& format) {
    QTextCursor alles(document());
    alles.select(QTextCursor::Document);
    alles.beginEditBlock();
    alles.mergeCharFormat(format);
    alles.mergeBlockCharFormat(format);
    alles.endEditBlock();
}

// With nothing selected the typing format follows. With a selection Qt
// would give all selected text the format of one of its characters.
void Richtextfeld::TippformatMischen(const QTextCharFormat& format) {
    // Used by the base-font setters after GanzesDokumentMischen.
    if (textCursor().hasSelection()) return;
    QTextCharFormat tipp = currentCharFormat();
    tipp.merge(format);
    setCurrentCharFormat(tipp);
}

// --- Events ------------------------------------------------------------------

bool Richtextfeld::event(QEvent* e) {
    // keyDown is raised here, before shortcuts run, so a handler can see keys that a shortcut
    // would take.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        Tastenereignis t{k->key(), k->modifiers(), 0, false};
        emit keyDown(m_index, &t);
        // The answer is saved, so that keyPressEvent for the same key does not raise keyDown a
        // second time.
        m_vorab = {true, k->key(), k->modifiers(), t.verschluckt};
        if (t.verschluckt) {
            // Not ours: the window's shortcut for the key may take it.
            e->ignore();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease) {
        // A release ends the pairing, so that a later press of the same key raises keyDown again.
        m_vorab.gueltig = false;
    }
    return QTextEdit::event(e);
}

void Richtextfeld::keyPressEvent(QKeyEvent* e) {
    bool verschluckt = false;
    // Without a matching ShortcutOverride, for example for keys Qt does not offer to shortcuts,
    // keyDown is raised here instead.
    if (m_vorab.gueltig && m_vorab.taste == e->key() && m_vorab.umschalt == e->modifiers()) {
        verschluckt = m_vorab.verschluckt;
    } else {
        Tastenereignis t{e->key(), e->modifiers(), 0, false};
        emit keyDown(m_index, &t);
        verschluckt = t.verschluckt;
    }
    m_vorab.gueltig = false;
    if (verschluckt) {
        e->accept();
        return;
    }

    // Character codes passed to keyPress: Escape is 27, Enter is 13 and Backspace is 8. These
    // codes are given only without Ctrl or Meta, except for Escape.
    int zeichen = 0;
    const bool strg = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    switch (e->key()) {
    case Qt::Key_Escape:
        zeichen = 27;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        zeichen = strg ? 0 : 13;
        break;
    case Qt::Key_Backspace:
        zeichen = strg ? 0 : 8;
        break;
    default:
        // Otherwise the first UTF-16 unit of printable text is used, excluding controls and DEL.
        // Any key held with Ctrl or Meta gets no code.
        if (!strg && !e->text().isEmpty() && e->text()[0].unicode() >= 0x20 &&
            e->text()[0].unicode() != 0x7F)
            zeichen = e->text()[0].unicode();
    }
    if (zeichen != 0) {
        Tastenereignis t{e->key(), e->modifiers(), zeichen, false};
        emit keyPress(m_index, &t);
        if (t.verschluckt) {
            e->accept();
            return;
        }
    }

    // The card keeps paragraphs only: Shift+Enter makes no soft line break.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & Qt::ShiftModifier)) {
        // The event is sent again without Shift, so that QTextEdit starts a new paragraph instead
        // of inserting U+2028. Its accept state is copied back.
        QKeyEvent ohne(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                       e->isAutoRepeat(), e->count());
        QTextEdit::keyPressEvent(&ohne);
        e->setAccepted(ohne.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void Richtextfeld::inputMethodEvent(QInputMethodEvent* e) {
    // Each UTF-16 unit committed by the input method is reported with key 0, and then the text is
    // inserted.
    for (QChar c : e->commitString()) {
        Tastenereignis t{0, Qt::NoModifier, c.unicode(), false};
        emit keyPress(m_index, &t);
    }
    QTextEdit::inputMethodEvent(e);
}

// Switching windows or opening a popup takes the focus away and gives it
// back without the user moving it; neither is reported.
void Richtextfeld::focusInEvent(QFocusEvent* e) {
    QTextEdit::focusInEvent(e);
    // gotFocus is suppressed only when the focus went away for a window switch and comes back for
    // one. For example, after switching to another window and back, neither signal is raised.
    const bool zurueck = m_nurFensterwechsel && FensterwechselGrund(e->reason());
    m_nurFensterwechsel = false;
    if (!zurueck) emit gotFocus(m_index);
}

void Richtextfeld::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
    m_nurFensterwechsel = FensterwechselGrund(e->reason());
    if (!m_nurFensterwechsel) emit lostFocus(m_index);
}

// --- Clipboard and drops -------------------------------------------------------

bool Richtextfeld::canInsertFromMimeData(const QMimeData* quelle) const {
    for (const QString& f : kRtfFormate) {
        if (quelle->hasFormat(f)) return true;
    }
    // Plain text counts only when it is not empty.
    return quelle->hasHtml() || (quelle->hasText() && !quelle->text().isEmpty());
}

void Richtextfeld::insertFromMimeData(const QMimeData* quelle) {
    // A read-only field ignores pastes and drops.
    if (isReadOnly()) return;
    QTextDocument dok;
    // The temporary document gets the same default font, so that text without its own font reads
    // the same as it would in the field.
    dok.setDefaultFont(document()->defaultFont());
    bool gelesen = false;
    for (const QString& f : kRtfFormate) {
        if (quelle->hasFormat(f) &&
            RTFLesen(cp1252::Dekodieren(quelle->data(f)), dok) == Leseergebnis::Gelesen) {
            gelesen = true;
            break;
        }
    }
    // HTML is used only while the field accepts rich text.
    if (!gelesen && acceptRichText() && quelle->hasHtml()) {
        dok.setHtml(quelle->html());
        gelesen = true;
    }
    if (!gelesen && quelle->hasText()) {
        QString text = quelle->text();
        // All line ends become LF, so that setPlainText makes one paragraph per line.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        dok.setPlainText(text);
        gelesen = true;
    }
    // Pastes do not run inside a Programmaenderung, so they raise change() like typing.
    if (gelesen) Einfuegen(dok);
}

// Inserts text and what the card can store of its formats; pictures,
// tables (their cells become tab-separated lines), lists, links and
// paragraph formats stay behind.
void Richtextfeld::Einfuegen(const QTextDocument& quelle) {
    const Zeichenformat tipp = FormatAuslesen(currentCharFormat(), document()->defaultFont());
    // Filtering an empty format gives the typing format as the card would store it. Tabs and new
    // paragraphs take this format.
    const QTextCharFormat tippFormat = FormatBauen(Filtern(QTextCharFormat(), tipp));
    QTextCursor c = textCursor();
    UmbruchVorLaden(quelle.characterCount());
    // The edit block makes the whole paste one undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    bool inTabelle = false;
    for (QTextBlock b = quelle.begin(); b.isValid(); b = b.next()) {
        bool zelle = false;
        QTextCursor bc(b);
        QTextTable* tabelle = bc.currentTable();
        if (tabelle) {
            const QTextTableCell z = tabelle->cellAt(bc);
            // Only the first paragraph of a cell after the first column becomes a tab, so a row's
            // cells share one line.
            zelle = z.isValid() && z.column() > 0 && z.firstCursorPosition().block() == b;
        }
        // Qt keeps an empty paragraph behind every table; it is no text.
        const bool hinterTabelle = inTabelle && !tabelle && b.length() <= 1;
        inTabelle = tabelle != nullptr;
        if (hinterTabelle) continue;
        // The first paragraph continues the one at the cursor, and no break is added before it.
        if (b != quelle.begin()) {
            if (zelle)
                c.insertText(QStringLiteral("\t"), tippFormat);
            else
                c.insertBlock(QTextBlockFormat(), tippFormat);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || fr.charFormat().isImageFormat()) continue;
            const QTextCharFormat f = FormatBauen(Filtern(fr.charFormat(), tipp));
            // Soft line breaks (<br>) become paragraphs.
            const QString text = fr.text();
            qsizetype anfang = 0;
            // The loop runs to text.size() inclusive to flush the last piece. For example, "a",
            // U+2028, "b" inserts "a", then a paragraph break, then "b".
            for (qsizetype i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != QChar(0x2028) && text[i] != QChar(0x2029))
                    continue;
                const QString t = TextFiltern(text.mid(anfang, i - anfang));
                if (!t.isEmpty()) c.insertText(t, f);
                if (i < text.size()) c.insertBlock(QTextBlockFormat(), f);
                anfang = i + 1;
            }
        }
    }
    c.endEditBlock();
    UmbruchNachLaden();
    // The cursor is left after the inserted text.
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData* Richtextfeld::createMimeDataFromSelection() const {
    // Qt's own mime data lists a fixed set of formats; RTF is added to a plain
    // one so that pasting between the fields loses nothing.
    const QTextDocumentFragment auswahl = textCursor().selection();
    // The caller takes ownership of the returned object.
    auto* daten = new QMimeData;
    daten->setText(auswahl.toPlainText());
    daten->setHtml(auswahl.toHtml());
    QTextDocument dok;
    dok.setDefaultFont(document()->defaultFont());
    // The selection is copied into a document with the field's default font, so that RTFSchreiben
    // sees the same defaults as the field.
    QTextCursor(&dok).insertFragment(auswahl);
    daten->setData(QStringLiteral("text/rtf"), RTFSchreiben(dok).toLatin1());
    return daten;
}
