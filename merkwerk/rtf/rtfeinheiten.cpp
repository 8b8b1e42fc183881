/*
 * Converts between QString text and the codec's unit form. In that form, text braces and backslash
 * sit at kText plus the character, above the UTF-16 range. The intermediate QString form uses
 * U+0010..U+0012 for these three. Schreiber performs the final RTF escaping one unit at a time. It
 * holds a CR in m_cr until the next unit shows whether an LF follows, so Ende must be called after
 * the last unit.
 */
#include "rtfeinheiten.h"

#include "plattform/codepage1252.h"

namespace rtfintern {
namespace {

// SonderzeichenMaskieren writes these three markers and AusZwischenform reads them back as text
// units.
constexpr char16_t kZwischenKlammerAuf = 0x10;
constexpr char16_t kZwischenRueckstrich = 0x11;
constexpr char16_t kZwischenKlammerZu = 0x12;

bool IstWortzeichen(char32_t e) {
    return (e >= U'a' && e <= U'z') || (e >= U'A' && e <= U'Z') || (e >= U'0' && e <= U'9') ||
           e == U'-';
}

bool IstBuchstabe(char32_t e) {
    return (e >= U'a' && e <= U'z') || (e >= U'A' && e <= U'Z');
}

// Byte 0x0D gives "\'0D". Only the low eight bits are used.
void HexAnhaengen(QString& ziel, int byte) {
    static const char16_t ziffern[] = u"0123456789ABCDEF";
    ziel += u"\\'";
    ziel += QChar(ziffern[(byte >> 4) & 0xF]);
    ziel += QChar(ziffern[byte & 0xF]);
}

} // namespace

void TextAnhaengen(Einheiten& ziel, QStringView text) {
    const qsizetype alt = qsizetype(ziel.size());
    // The target grows once and is then filled by index.
    ziel.resize(size_t(alt + text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        ziel[size_t(alt + i)] = AlsText(text[i].unicode());
}

void AsciiAnhaengen(Einheiten& ziel, std::string_view ascii) {
    for (char c : ascii)
        ziel.push_back(char32_t(static_cast<unsigned char>(c)));
}

void ZahlAnhaengen(Einheiten& ziel, long long zahl) {
    AsciiAnhaengen(ziel, std::to_string(zahl));
}

Einheiten AusZwischenform(QStringView text) {
    // There is one unit per UTF-16 unit, so a surrogate pair stays as two units.
    Einheiten e(size_t(text.size()), U'\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t z = text[i].unicode();
        char32_t u = z;
        if (z == kZwischenKlammerAuf)
            u = kTextKlammerAuf;
        else if (z == kZwischenRueckstrich)
            u = kTextRueckstrich;
        else if (z == kZwischenKlammerZu)
            u = kTextKlammerZu;
        e[size_t(i)] = u;
    }
    return e;
}

QString NachZwischenform(EinheitenSicht einheiten) {
    QString s(qsizetype(einheiten.size()), Qt::Uninitialized);
    QChar* z = s.data();
    for (size_t i = 0; i < einheiten.size(); ++i) {
        const char32_t e = einheiten[i];
        char16_t c = Zeichen(e);
        if (e == kTextKlammerAuf)
            c = kZwischenKlammerAuf;
        else if (e == kTextRueckstrich)
            c = kZwischenRueckstrich;
        else if (e == kTextKlammerZu)
            c = kZwischenKlammerZu;
        z[i] = QChar(c);
    }
    return s;
}

// For "…\b0" the trailing "b0" is preceded by a backslash and starts with a letter, so the result
// is true. For "\'0D" the word chars follow a quote, so it is false. A text backslash is
// kText+'\\', so it never counts.
bool EndetMitSteuerwort(EinheitenSicht einheiten) {
    size_t i = einheiten.size();
    while (i > 0 && IstWortzeichen(einheiten[i - 1]))
        --i;
    // The result is false when no word characters end the units, or when they run back to the very
    // start.
    if (i == einheiten.size() || i == 0) return false;
    return einheiten[i - 1] == U'\\' && IstBuchstabe(einheiten[i]);
}

void Schreiber::Einheit(char32_t e) {
    // A held CR followed by LF becomes "\r\n\par ". Followed by anything else, the CR is written
    // alone as "\'0D" before that unit.
    if (m_cr) {
        m_cr = false;
        if (e == U'\n') {
            m_ziel += u"\r\n\\par ";
            return;
        }
        Ausgeben(U'\r');
    }
    if (e == U'\r')
        m_cr = true;
    else
        Ausgeben(e);
}

void Schreiber::Ende() {
    if (m_cr) Ausgeben(U'\r');
    m_cr = false;
}

void Schreiber::Ausgeben(char32_t e) {
    if (e >= kText) {
        m_ziel += u'\\';
        m_ziel += QChar(Zeichen(e));
    } else if (e == U'\r' || e == U'\n') {
        // A lone line break would vanish when read back, as RTF ignores raw
        // line breaks.
        HexAnhaengen(m_ziel, int(e));
    } else if (e == 8) {
        m_ziel += u"\\tab ";
    } else if (e < 0x80) {
        // Control characters below 0x80 other than CR, LF and 8 go out raw.
        m_ziel += QChar(char16_t(e));
    } else {
        const int byte = cp1252::Byte(char16_t(e));
        if (byte >= 0) {
            HexAnhaengen(m_ziel, byte);
        } else {
            m_ziel += u"\\u";
            m_ziel += QString::number(static_cast<qint16>(char16_t(e)));
            m_ziel += u'?';
        }
    }
}

QString Abschliessen(EinheitenSicht einheiten, bool dokument) {
    QString aus;
    aus.reserve(qsizetype(einheiten.size() + einheiten.size() / 8 + 2));
    if (dokument) aus += u'{';
    Schreiber s(aus);
    s.Alle(einheiten);
    // Ende flushes a trailing CR that would otherwise be lost.
    s.Ende();
    if (dokument) aus += u'}';
    return aus;
}

} // namespace rtfintern
