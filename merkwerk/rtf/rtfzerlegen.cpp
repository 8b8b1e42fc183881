// RTF of a rich-text field into plain text and Formatkette.

#include "rtfcodec.h"
#include "rtfeinheiten.h"

#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/codepage1252.h"

#include <utility>

using namespace rtfintern;

namespace {

// Accepts either case and gives -1 for a non-hex unit.
int HexWert(char32_t z) {
    if (z >= U'0' && z <= U'9') return int(z - U'0');
    if (z >= U'a' && z <= U'f') return int(z - U'a') + 10;
    if (z >= U'A' && z <= U'F') return int(z - U'A') + 10;
    return -1;
}

bool IstZiffer(char32_t z) {
    return z >= U'0' && z <= U'9';
}

// Line breaks out, escapes resolved, in one pass from left to right, so that
// an escaped backslash never starts another escape ("\\par " is a backslash
// and the text "par "). Works in place: no escape is shorter than its result.
Einheiten Entschluesseln(const QString& rtf) {
    // Raw CR and LF are dropped first. Paragraph ends come only from "\par ".
    Einheiten t;
    t.reserve(size_t(rtf.size()));
    for (QChar c : rtf) {
        if (c != u'\r' && c != u'\n') t.push_back(c.unicode());
    }
    const size_t n = t.size();
    auto folgt = [&](size_t i, std::u32string_view wort) {
        // compare clips its count at the end, so a word that runs past the text never matches.
        return t.compare(i, wort.size(), wort) == 0;
    };
    auto hexPaar = [&](size_t i) {
        return i + 1 < n && HexWert(t[i]) >= 0 && HexWert(t[i + 1]) >= 0;
    };

    // w never passes i, because every escape writes fewer units than it reads; "\par " reads 5 and
    // writes 2.
    size_t w = 0;
    size_t i = 0;
    while (i < n) {
        const char32_t c = t[i];
        if (c != U'\\') {
            t[w++] = c;
            ++i;
            continue;
        }
        // Past the end, z is '\0', which matches no escape.
        const char32_t z = i + 1 < n ? t[i + 1] : U'\0';
        if (folgt(i, U"\\par ")) {
            t[w++] = U'\r';
            t[w++] = U'\n';
            i += 5;
        } else if (folgt(i, U"\\tab ")) {
            t[w++] = 8;
            i += 5;
        } else if (folgt(i, U"\\bullet ")) {
            t[w++] = 0x2022;
            i += 8;
        } else if (z == U'{' || z == U'}' || z == U'\\') {
            // A text brace becomes a unit above the UTF-16 range, so TabellenLesen's brace removal
            // keeps it.
            t[w++] = kText + z;
            i += 2;
        } else if (z == U'\'' && hexPaar(i + 2)) {
            // "\'e9" gives 14 × 16 + 9 = 233. AlsText turns a decoded brace or backslash into a
            // text unit.
            const int b = HexWert(t[i + 2]) * 16 + HexWert(t[i + 3]);
            t[w++] = AlsText(cp1252::Zeichen(static_cast<unsigned char>(b)));
            i += 4;
        } else if (z == U'u' && i + 2 < n &&
                   (IstZiffer(t[i + 2]) ||
                    (t[i + 2] == U'-' && i + 3 < n && IstZiffer(t[i + 3])))) {
            // \uN and its one fallback character
            i += 2;
            const bool negativ = t[i] == U'-';
            if (negativ) ++i;
            long long wert = 0;
            for (; i < n && IstZiffer(t[i]); ++i) {
                // The cap stops the value growing once it reaches 1000000. Such a value falls
                // outside the range and becomes U+FFFD.
                if (wert < 1000000) wert = wert * 10 + (t[i] - U'0');
            }
            if (negativ) wert = -wert;
            t[w++] = wert >= -32768 && wert <= 65535 ? AlsText(char16_t(wert)) : 0xFFFD;
            // One blank after the number is dropped, then one fallback is skipped: a "\'XX" escape
            // or one plain character, never a brace.
            if (i < n && t[i] == U' ') ++i;
            if (i < n) {
                if (t[i] == U'\\') {
                    if (i + 1 < n && t[i + 1] == U'\'' && hexPaar(i + 2)) i += 4;
                } else if (t[i] != U'{' && t[i] != U'}') {
                    ++i;
                }
            }
        } else {
            // Any other backslash is kept, because it starts a control word for RTFZerlegen's word
            // loop.
            t[w++] = U'\\';
            ++i;
        }
    }
    t.resize(w);
    return t;
}

// A font text as the Formatkette keeps it. Characters whose 1252 code is a
// font separator (145 to 160), or that 1252 cannot hold, stay as RTF
// escapes, which the font table gives back as they are.
void SchrifttextBytes(QByteArray& ziel, EinheitenSicht text) {
    static const char ziffern[] = "0123456789ABCDEF";
    for (char32_t e : text) {
        if (e >= kText) {
            ziel.append(static_cast<char>(e == kTextKlammerAuf    ? 16
                                          : e == kTextRueckstrich ? 17
                                                                  : 18));
            continue;
        }
        const int b = cp1252::Byte(char16_t(e));
        if (b < 0) {
            ziel.append("\\u");
            ziel.append(QByteArray::number(static_cast<qint16>(char16_t(e))));
            ziel.append('?');
        } else if (IstSchrifttrenner(static_cast<unsigned char>(b))) {
            ziel.append("\\'");
            ziel.append(ziffern[b >> 4]);
            ziel.append(ziffern[b & 0xF]);
        } else {
            ziel.append(static_cast<char>(b));
        }
    }
}

const std::array<Einheiten, FarbAnzahl>& FarbformenEinheiten() {
    // The colours' RTF forms are built once, on the first call.
    static const std::array<Einheiten, FarbAnzahl> formen = [] {
        std::array<Einheiten, FarbAnzahl> f;
        for (int i = 0; i < FarbAnzahl; ++i)
            f[size_t(i)] = AusZwischenform(FarbeRTF(i));
        return f;
    }();
    return formen;
}

} // namespace

namespace rtfintern {

void TabellenLesen(Einheiten& text, QByteArray& formatkette, Farbzuordnung& zuordnung) {
    // A table entry that matches no colour keeps -1.
    zuordnung.fill(-1);
    const EinheitenSicht t(text);
    constexpr auto npos = EinheitenSicht::npos;

    const size_t farbe = t.find(U"{\\colortbl");
    if (farbe != npos) {
        // 10 is the length of "{\colortbl".
        const size_t anfang = farbe + 10;
        const size_t ende = t.find(U'}', anfang);
        const EinheitenSicht tabelle = t.substr(anfang, ende == npos ? npos : ende - anfang);
        size_t von = 0;
        // Only the first FarbAnzahl entries are read, in order. An entry maps to j only when it
        // equals FarbeRTF(j) exactly.
        for (size_t k = 0; k < size_t(FarbAnzahl); ++k) {
            const size_t semikolon = tabelle.find(U';', von);
            const EinheitenSicht eintrag =
                tabelle.substr(von, semikolon == npos ? npos : semikolon - von);
            for (int j = 0; j < FarbAnzahl; ++j) {
                if (eintrag == FarbformenEinheiten()[size_t(j)]) {
                    zuordnung[k] = qint16(j);
                    break;
                }
            }
            // The last entry, which has no ';', ends the loop.
            if (semikolon == npos) break;
            von = semikolon + 1;
        }
    }

    const size_t schrift = t.find(U"\\fonttbl");
    if (schrift != npos) {
        QByteArray schrifttext;
        size_t pos = schrift;
        // At most 16 fonts are read. Each takes the text from after "{\f" up to its ';', so
        // "{\f0\fswiss Arial;" gives code Schrifttabelle+0 followed by "0\fswiss Arial".
        for (int j = 0; j < 16; ++j) {
            const size_t a = t.find(U"{\\f", pos);
            if (a == npos) break;
            const size_t s = t.find(U';', a + 3);
            if (s == npos) break;
            schrifttext.append(static_cast<char>(Formatcode::Schrifttabelle + j));
            SchrifttextBytes(schrifttext, t.substr(a + 3, s - a - 3));
            pos = s + 1;
        }
        // The font record goes in at position 0.
        if (!schrifttext.isEmpty()) FormatsatzAnfuegen(formatkette, schrifttext, 0);
    }

    // A document with neither table keeps its start: its header words give
    // no codes.
    size_t schnitt = 0;
    // The cut falls after whichever table comes later: the colour table's ";}" when the font table
    // is absent or comes earlier, otherwise the font table's ";}}".
    if (farbe != npos && (schrift == npos || schrift < farbe)) {
        const size_t e = t.find(U";}", farbe);
        if (e != npos) schnitt = e + 2;
    } else if (schrift != npos) {
        const size_t e = t.find(U";}}", schrift);
        if (e != npos) schnitt = e + 3;
    }

    size_t w = 0;
    // Only raw braces are removed. Text braces are kText units and stay.
    for (size_t i = schnitt; i < text.size(); ++i) {
        if (text[i] != U'{' && text[i] != U'}') text[w++] = text[i];
    }
    text.resize(w);
}

} // namespace rtfintern

void RTFTabellenLesen(QString& rtf, QByteArray& formatkette, Farbzuordnung& zuordnung) {
    // The tables are read from the intermediate form and written back to it.
    Einheiten e = AusZwischenform(rtf);
    TabellenLesen(e, formatkette, zuordnung);
    rtf = NachZwischenform(e);
}

void RTFZerlegen(const QString& rtf, QString& klartext, QByteArray& formatkette) {
    klartext.clear();
    formatkette.clear();
    // Escapes are decoded first, so "\{" is already a text unit before TabellenLesen removes raw
    // braces.
    Einheiten text = Entschluesseln(rtf);
    Farbzuordnung zuordnung;
    TabellenLesen(text, formatkette, zuordnung);

    const QString ort = Orte::RTFZerlegen;
    constexpr auto npos = Einheiten::npos;
    klartext.reserve(qsizetype(text.size()));
    auto textAnhaengen = [&](size_t von, size_t bis) {
        for (size_t i = von; i < bis; ++i)
            klartext += QChar(Zeichen(text[i]));
    };

    QByteArray wartend;
    QByteArray schmier;
    qsizetype wartendPos = 0;
    auto wartendAnfuegen = [&] {
        // A record positioned beyond FormatpositionMax is not stored.
        if (wartendPos <= FormatpositionMax)
            FormatsatzAnfuegen(formatkette, wartend, quint16(wartendPos));
    };

    size_t pos = 0;
    for (;;) {
        const size_t rueckstrich = text.find(U'\\', pos);
        if (rueckstrich == npos) break;
        // The run from a backslash up to the next blank is one group of control words. "\b\i text"
        // gives the group "b\i", which splits into "b" and "i".
        const size_t blank = text.find(U' ', rueckstrich + 1);
        if (blank == npos) break;
        textAnhaengen(pos, rueckstrich);

        const EinheitenSicht gruppe(text.data() + rueckstrich + 1, blank - rueckstrich - 1);
        size_t w = 0;
        for (;;) {
            const size_t naechster = gruppe.find(U'\\', w);
            const EinheitenSicht wort = gruppe.substr(w, naechster == npos ? npos : naechster - w);
            // Each word is converted under Schritt with the place ort. A throwing word does not
            // end the loop.
            Schritt(ort, [&] { WortNachFormatcode(schmier, wort, zuordnung); });
            if (naechster == npos) break;
            w = naechster + 1;
        }

        // Groups with no text between them merge into one pending record. When text has grown, the
        // pending record is stored and the new codes start a record at the current text length.
        if (klartext.size() == wartendPos) {
            wartend += schmier;
        } else {
            wartendAnfuegen();
            wartendPos = klartext.size();
            std::swap(wartend, schmier);
        }
        schmier.clear();
        pos = blank + 1;
    }
    textAnhaengen(pos, text.size());
    // The last pending record is stored only when it holds codes.
    if (!wartend.isEmpty()) wartendAnfuegen();
}
