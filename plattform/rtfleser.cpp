#include "rtfleser.h"

#include "codepage1252.h"
#include "rtfformat.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace richtext {
namespace {

// Where characters of the current group go: Text builds runs and the two tables collect entries.
// Ueberspringen drops everything except braces and \bin.
enum class Ziel : unsigned char { Text, Schrifttabelle, Farbtabelle, Ueberspringen };

// A run's attributes as read: fonts and colours by their table numbers.
struct Format {
    int schrift = -1; // -1: the default font of \deff
    // 24 half points is the RTF default of 12 points.
    int halbpunkte = 24;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int versatz = 0; // half points, positive raised
    int farbe = -1;  // -1: automatic

    // A tie over all fields gives both equality and a strict order, so Format can key the std::map
    // cache in QtFormat.
    auto schluessel() const {
        return std::tie(schrift, halbpunkte, fett, kursiv, unterstrichen, versatz, farbe);
    }
    bool operator==(const Format& o) const { return schluessel() == o.schluessel(); }
    bool operator<(const Format& o) const { return schluessel() < o.schluessel(); }
};

struct Zustand {
    Format format;
    Ziel ziel = Ziel::Text;
    int uc = 1;
};

struct Lauf {
    QString text;
    Format format;
};

struct Absatz {
    std::vector<Lauf> laeufe;
    // Set at every paragraph end, but used as the block format only when the paragraph has no
    // runs.
    Format leer; // the format an empty paragraph carries
};

// Only ASCII letters count, so a control word ends at the first digit, hyphen, space or other
// character.
bool IstBuchstabe(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IstZiffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// -1 for any non-hex character, which the \' escape treats as a broken escape.
int Hexwert(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Destinations whose content is never text of the field.
bool IstFremdesZiel(QStringView w) {
    // Compared case-sensitively, as RTF control words are.
    static const char* const namen[] = {"stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "annotation",
                                        "atnid",
                                        "atnauthor",
                                        "atndate",
                                        "fldinst",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "rsidtbl",
                                        "xmlnstbl",
                                        "filetbl",
                                        "generator",
                                        "pntext",
                                        "pntxta",
                                        "pntxtb",
                                        "pnseclvl",
                                        "listtext",
                                        "template",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "docvar",
                                        "objdata",
                                        "shp",
                                        "shpinst",
                                        "nonshppict",
                                        "shppict",
                                        "bkmkstart",
                                        "bkmkend",
                                        "tc",
                                        "xe",
                                        "txe",
                                        "ftnsep",
                                        "ftnsepc",
                                        "aftnsep",
                                        "aftnsepc",
                                        "userprops",
                                        "pgdsctbl",
                                        "mmathPr",
                                        "private",
                                        "blipuid",
                                        "factoidname",
                                        "fontemb",
                                        "fontfile",
                                        "panose",
                                        "falt"};
    for (const char* n : namen) {
        if (w == QLatin1String(n)) return true;
    }
    return false;
}

// QTextDocument wants well-formed UTF-16; a lone surrogate from \uN becomes
// the replacement character.
void SurrogateReparieren(QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar(0xFFFD);
        }
    }
}

// Keeps only a reference to the input, so the string must outlive the reader.
class Leser {
  public:
    explicit Leser(const QString& rtf) : m_rtf(rtf) {}

    // Returns false only when a group would open at depth kGroessteTiefe. Truncated input that
    // lacks closing braces still returns true with what was read.
    bool Lesen() {
        const qsizetype n = m_rtf.size();
        while (m_pos < n) {
            const QChar c = m_rtf[m_pos++];
            switch (c.unicode()) {
            case u'{':
                m_ueberspringen = 0;
                if (int(m_stapel.size()) >= kGroessteTiefe) return false;
                m_stapel.push_back(m_z);
                break;
            case u'}':
                m_ueberspringen = 0;
                if (m_stapel.empty()) break; // stray brace before any group
                GruppeSchliessen();
                // The close of the outermost group ends reading; anything after it is ignored.
                if (m_stapel.empty()) return true; // the document's own end
                break;
            case u'\\':
                if (!m_stapel.empty()) Steuerung();
                break;
            // Raw line breaks are not text in RTF; only \par or a backslash before the break ends
            // a paragraph.
            case u'\r':
            case u'\n':
                break;
            default:
                // Nothing outside the document's group belongs to it.
                if (!m_stapel.empty()) Zeichen(c.unicode());
            }
        }
        return true;
    }

    // Clears the document first. The first paragraph reuses the block an empty document always
    // has, and each later one inserts a block. A block's char format is that of its first run, or
    // of leer when the paragraph is empty.
    void Fuellen(QTextDocument& dok) {
        dok.clear();
        QTextCursor cursor(&dok);
        // One edit: a field on screen lays the text out once, not per run.
        cursor.beginEditBlock();
        for (size_t i = 0; i < m_absaetze.size(); ++i) {
            const Absatz& a = m_absaetze[i];
            // std::map does not move elements on insert, so this reference stays valid while
            // QtFormat adds more formats.
            const QTextCharFormat& blockformat =
                QtFormat(a.laeufe.empty() ? a.leer : a.laeufe.front().format);
            if (i == 0)
                cursor.setBlockCharFormat(blockformat);
            else
                cursor.insertBlock(QTextBlockFormat(), blockformat);
            for (const Lauf& l : a.laeufe) {
                QString text = l.text;
                // Repairs each run on its own, so a surrogate pair split between two runs of
                // different formats becomes two replacement characters.
                SurrogateReparieren(text);
                cursor.insertText(text, QtFormat(l.format));
            }
        }
        cursor.endEditBlock();
    }

  private:
    // Closing the font table stores its last entry even without a trailing semicolon. Restoring
    // the outer state then undoes the group's format, destination and uc.
    void GruppeSchliessen() {
        if (m_z.ziel == Ziel::Schrifttabelle) SchriftAbschliessen();
        m_z = m_stapel.back();
        m_stapel.pop_back();
    }

    // Called with m_pos just after the backslash.
    void Steuerung() {
        const qsizetype n = m_rtf.size();
        if (m_pos >= n) return; // a lone backslash at the very end
        const QChar c = m_rtf[m_pos];
        if (IstBuchstabe(c)) {
            const qsizetype anfang = m_pos;
            while (m_pos < n && IstBuchstabe(m_rtf[m_pos]))
                ++m_pos;
            const QStringView wort = QStringView(m_rtf).mid(anfang, m_pos - anfang);
            bool negativ = false;
            // A hyphen counts as a sign only when a digit follows it.
            if (m_pos + 1 < n && m_rtf[m_pos] == u'-' && IstZiffer(m_rtf[m_pos + 1])) {
                negativ = true;
                ++m_pos;
            }
            bool hatZahl = false;
            long long zahl = 0;
            while (m_pos < n && IstZiffer(m_rtf[m_pos])) {
                hatZahl = true;
                // Digits past 10^9 are still consumed but no longer added to the value.
                if (zahl < 1000000000) zahl = zahl * 10 + (m_rtf[m_pos].unicode() - u'0');
                ++m_pos;
            }
            // One space after a control word is its delimiter, not text.
            if (m_pos < n && m_rtf[m_pos] == u' ') ++m_pos;
            Wort(wort, hatZahl, int(negativ ? -zahl : zahl));
            return;
        }
        // A control symbol is the single non-letter after the backslash.
        ++m_pos;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            Zeichen(c.unicode(), true);
            break;
        case u'\'': {
            // \'hh gives one code page 1252 byte, converted through cp1252::Zeichen.
            const int hoch = m_pos < n ? Hexwert(m_rtf[m_pos]) : -1;
            const int tief = hoch >= 0 && m_pos + 1 < n ? Hexwert(m_rtf[m_pos + 1]) : -1;
            // A broken escape is dropped with the one digit it may have.
            if (tief < 0) {
                if (hoch >= 0) ++m_pos;
                break;
            }
            m_pos += 2;
            Zeichen(cp1252::Zeichen(static_cast<unsigned char>(hoch * 16 + tief)), true);
            break;
        }
        case u'*':
            if (ErsatzVerbrauchen()) break;
            m_z.ziel = Ziel::Ueberspringen;
            break;
        case u'~':
            Zeichen(0xA0, true);
            break;
        case u'_':
            // A nonbreaking hyphen is stored as a plain hyphen.
            Zeichen(u'-', true);
            break;
        case u'\r':
        case u'\n':
            // A backslash before a line break acts as \par in text.
            if (!ErsatzVerbrauchen() && m_z.ziel == Ziel::Text) AbsatzEnde();
            break;
        default: // \- optional hyphen, \| \: and unknown symbols
            ErsatzVerbrauchen();
        }
    }

    // The fallback characters behind \uN count one per character, escape or
    // control word.
    bool ErsatzVerbrauchen() {
        if (m_ueberspringen <= 0) return false;
        --m_ueberspringen;
        return true;
    }

    // The order matters. Pending fallback characters are consumed first. \bin is handled even in
    // skipped groups so that its bytes are never parsed as RTF. Then come skipped groups, the
    // table and foreign destinations, and Unicode; only after that does the current destination
    // decide.
    void Wort(QStringView w, bool hatZahl, int zahl) {
        if (ErsatzVerbrauchen()) return;
        if (w == u"bin") {
            // Binary data: skipped by count, never parsed.
            if (hatZahl && zahl > 0) m_pos = std::min<qsizetype>(m_rtf.size(), m_pos + zahl);
            return;
        }
        if (m_z.ziel == Ziel::Ueberspringen) return;
        if (w == u"fonttbl") {
            m_z.ziel = Ziel::Schrifttabelle;
            return;
        }
        if (w == u"colortbl") {
            m_z.ziel = Ziel::Farbtabelle;
            return;
        }
        if (IstFremdesZiel(w)) {
            m_z.ziel = Ziel::Ueberspringen;
            return;
        }
        if (w == u"u") {
            const int einheit = zahl < 0 ? zahl + 65536 : zahl;
            if (hatZahl && einheit > 0 && einheit <= 0xFFFF) Zeichen(char16_t(einheit), true);
            // Set even when the number was invalid, so the fallback text is always dropped.
            m_ueberspringen = m_z.uc;
            return;
        }
        if (w == u"uc") {
            m_z.uc = hatZahl ? std::clamp(zahl, 0, 16) : 1;
            return;
        }
        switch (m_z.ziel) {
        case Ziel::Schrifttabelle:
            if (w == u"f") {
                // A new \f in the table first stores the previous entry, so entries without a
                // semicolon still count.
                SchriftAbschliessen();
                m_schriftNummer = hatZahl ? zahl : 0;
            }
            return;
        case Ziel::Farbtabelle:
            // Any of \red, \green or \blue marks the entry as set. An entry with none, such as the
            // leading ";" of a colour table, means automatic.
            if (w == u"red")
                m_rot = std::clamp(zahl, 0, 255);
            else if (w == u"green")
                m_gruen = std::clamp(zahl, 0, 255);
            else if (w == u"blue")
                m_blau = std::clamp(zahl, 0, 255);
            else
                return;
            m_farbeGesetzt = true;
            return;
        case Ziel::Text:
            TextWort(w, hatZahl, zahl);
            return;
        case Ziel::Ueberspringen:
            return;
        }
    }

    void TextWort(QStringView w, bool hatZahl, int zahl) {
        Format& f = m_z.format;
        // A bare word or a nonzero number switches on; \b0 switches off.
        const bool ein = !hatZahl || zahl != 0;
        if (w == u"par" || w == u"line" || w == u"sect" || w == u"page")
            AbsatzEnde();
        else if (w == u"row" || w == u"nestrow") {
            m_zelleOffen = false;
            AbsatzEnde();
        } else if (w == u"cell" || w == u"nestcell")
            m_zelleOffen = true;
        else if (w == u"tab")
            Zeichen(u'\t');
        else if (w == u"bullet")
            Zeichen(0x2022);
        else if (w == u"emdash")
            Zeichen(0x2014);
        else if (w == u"endash")
            Zeichen(0x2013);
        else if (w == u"lquote")
            Zeichen(0x2018);
        else if (w == u"rquote")
            Zeichen(0x2019);
        else if (w == u"ldblquote")
            Zeichen(0x201C);
        else if (w == u"rdblquote")
            Zeichen(0x201D);
        else if (w == u"emspace" || w == u"enspace" || w == u"qmspace")
            Zeichen(u' ');
        else if (w == u"plain")
            f = Format{};
        else if (w == u"b")
            f.fett = ein;
        else if (w == u"i")
            f.kursiv = ein;
        else if (w == u"ulnone")
            f.unterstrichen = false;
        else if (w.startsWith(u"ul") && w != u"ulc")
            f.unterstrichen = ein;
        else if (w == u"f")
            f.schrift = hatZahl ? zahl : 0;
        else if (w == u"fs")
            f.halbpunkte = hatZahl ? std::clamp(zahl, 2, 2000) : 24;
        else if (w == u"cf")
            f.farbe = zahl;
        else if (w == u"up")
            f.versatz = hatZahl ? std::clamp(zahl, 0, 200) : 6;
        else if (w == u"dn")
            f.versatz = -(hatZahl ? std::clamp(zahl, 0, 200) : 6);
        else if (w == u"super")
            f.versatz = 6;
        else if (w == u"sub")
            f.versatz = -6;
        else if (w == u"nosupersub")
            f.versatz = 0;
        else if (w == u"deff")
            m_deff = zahl;
    }

    // One character of the current destination; escaped ones never end a
    // table entry.
    void Zeichen(char16_t c, bool maskiert = false) {
        if (ErsatzVerbrauchen()) return;
        switch (m_z.ziel) {
        case Ziel::Text:
            TextZeichen(c);
            return;
        case Ziel::Schrifttabelle:
            // A font name ends at an unescaped semicolon; control characters in it are dropped.
            if (c == u';' && !maskiert)
                SchriftAbschliessen();
            else if (c >= 0x20)
                m_schriftName += QChar(c);
            return;
        case Ziel::Farbtabelle:
            if (c == u';' && !maskiert) {
                // Each unescaped semicolon appends one entry, so the entry's index is the number
                // \cf uses.
                m_farben.push_back(m_farbeGesetzt
                                       ? std::optional<QRgb>(qRgb(m_rot, m_gruen, m_blau))
                                       : std::nullopt);
                m_rot = m_gruen = m_blau = 0;
                m_farbeGesetzt = false;
            }
            return;
        case Ziel::Ueberspringen:
            return;
        }
    }

    void TextZeichen(char16_t c) {
        // Unicode line and paragraph separators end a paragraph like \par.
        if (c == 0x2028 || c == 0x2029) {
            AbsatzEnde();
            return;
        }
        // Control characters, Qt's frame markers and object placeholders are
        // no text of a card.
        if ((c < 0x20 && c != u'\t') || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1) return;
        if (m_zelleOffen) {
            m_zelleOffen = false;
            // The recursive tab passes the same filters and opens the paragraph, then c is
            // appended after it.
            TextZeichen(u'\t');
        }
        // Paragraphs open lazily. "a\par" gives one paragraph, while "a\par\par" gives "a" and one
        // empty paragraph.
        if (!m_absatzOffen) {
            m_absaetze.emplace_back();
            m_absatzOffen = true;
        }
        std::vector<Lauf>& laeufe = m_absaetze.back().laeufe;
        // A run grows while the format stays equal; any change starts a new run.
        if (laeufe.empty() || !(laeufe.back().format == m_z.format))
            laeufe.push_back({QString(), m_z.format});
        laeufe.back().text += QChar(c);
    }

    void AbsatzEnde() {
        m_zelleOffen = false;
        // Only a paragraph end with nothing open adds an empty paragraph.
        if (!m_absatzOffen) m_absaetze.emplace_back();
        m_absaetze.back().leer = m_z.format;
        m_absatzOffen = false;
    }

    void SchriftAbschliessen() {
        const QString name = m_schriftName.trimmed();
        // A later entry with the same number replaces the earlier one; an empty name leaves the
        // table as it is.
        if (!name.isEmpty()) m_schriften[m_schriftNummer] = name;
        m_schriftName.clear();
    }

    const QTextCharFormat& QtFormat(const Format& f) {
        auto it = m_qtFormate.find(f);
        if (it != m_qtFormate.end()) return it->second;
        Zeichenformat z;
        const auto schrift = m_schriften.find(f.schrift >= 0 ? f.schrift : m_deff);
        if (schrift != m_schriften.end()) z.schrift = schrift->second;
        z.punkte = f.halbpunkte / 2.0;
        z.fett = f.fett;
        z.kursiv = f.kursiv;
        z.unterstrichen = f.unterstrichen;
        z.versatz = f.versatz * 10;
        // A missing or automatic colour keeps the Zeichenformat default, explicit black.
        if (f.farbe >= 0 && f.farbe < int(m_farben.size()) && m_farben[f.farbe])
            z.farbe = *m_farben[f.farbe];
        return m_qtFormate.emplace(f, FormatBauen(z)).first->second;
    }

    const QString& m_rtf;
    qsizetype m_pos = 0;
    std::vector<Zustand> m_stapel;
    Zustand m_z;
    int m_deff = 0;
    int m_ueberspringen = 0;
    bool m_zelleOffen = false;

    std::map<int, QString> m_schriften;
    int m_schriftNummer = 0;
    QString m_schriftName;

    // Indexed by the \cf number; an empty optional means automatic.
    std::vector<std::optional<QRgb>> m_farben;
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    bool m_farbeGesetzt = false;

    std::vector<Absatz> m_absaetze;
    bool m_absatzOffen = false;
    std::map<Format, QTextCharFormat> m_qtFormate;
};

} // namespace

// Fuellen runs only after a complete successful pass, so a nesting failure leaves the document as
// it was.
Leseergebnis RTFLesen(const QString& rtf, QTextDocument& dokument) {
    Leser leser(rtf);
    if (!leser.Lesen()) return Leseergebnis::ZuTiefVerschachtelt;
    leser.Fuellen(dokument);
    return Leseergebnis::Gelesen;
}

} // namespace richtext
