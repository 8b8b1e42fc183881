// Formatcodes, records and the fixed RTF pieces.

#include "rtfcodec.h"
#include "rtfeinheiten.h"

#include "plattform/codepage1252.h"
#include "plattform/fehler.h"

using namespace rtfintern;

namespace {

// The number at the start of a control word's rest, as far as it can be read:
// an optional sign and digits; 0 when there are none. Saturates instead of
// overflowing.
long long ZahlLesen(EinheitenSicht rest) {
    // A leading sign is read once; "-" makes the result negative, "+" is skipped.
    size_t i = 0;
    bool negativ = false;
    if (i < rest.size() && (rest[i] == U'-' || rest[i] == U'+')) {
        negativ = rest[i] == U'-';
        ++i;
    }
    long long wert = 0;
    for (; i < rest.size() && rest[i] >= U'0' && rest[i] <= U'9'; ++i) {
        // Once the value reaches 1000000000 further digits are read but ignored, so ten nines give
        // 9999999999 and no overflow.
        if (wert < 1000000000) wert = wert * 10 + (rest[i] - U'0');
    }
    return negativ ? -wert : wert;
}

int Begrenzt(long long wert, int min, int max) {
    return wert < min ? min : (wert > max ? max : int(wert));
}

void FarbtabelleAnhaengen(Einheiten& ziel) {
    // All sixteen colours in Farbliste order, so a \cf number is that colour's index.
    AsciiAnhaengen(ziel, "{\\colortbl");
    for (const Farbeintrag& f : Farbliste()) {
        AsciiAnhaengen(ziel, "\\red");
        ZahlAnhaengen(ziel, f.rot);
        AsciiAnhaengen(ziel, "\\green");
        ZahlAnhaengen(ziel, f.gruen);
        AsciiAnhaengen(ziel, "\\blue");
        ZahlAnhaengen(ziel, f.blau);
        ziel.push_back(U';');
    }
    ziel.push_back(U'}');
}

// A font text of the Formatkette: its bytes are code page 1252, except the
// bytes 16 to 18, which stand for a brace or backslash that is text.
void SchrifttextAnhaengen(Einheiten& ziel, QByteArrayView text) {
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 16 && b <= 18)
            ziel.push_back(kText + (b == 16 ? U'{' : b == 17 ? U'\\' : U'}'));
        else
            ziel.push_back(cp1252::Zeichen(b));
    }
}

void SchrifttabelleAnhaengen(Einheiten& ziel, QByteArrayView rest) {
    // Font 0 is the text up to the first separator, so even an empty rest
    // holds one (empty) font.
    AsciiAnhaengen(ziel, "{\\fonttbl");
    // Each separator ends one font; a rest ending in a separator gives an empty last font.
    qsizetype anfang = 0;
    for (;;) {
        qsizetype ende = anfang;
        while (ende < rest.size() && !IstSchrifttrenner(static_cast<unsigned char>(rest[ende])))
            ++ende;
        AsciiAnhaengen(ziel, "{\\f");
        SchrifttextAnhaengen(ziel, rest.sliced(anfang, ende - anfang));
        AsciiAnhaengen(ziel, ";}");
        if (ende == rest.size()) break;
        anfang = ende + 1;
    }
    ziel.push_back(U'}');
    FarbtabelleAnhaengen(ziel);
}

} // namespace

namespace rtfintern {

bool CodesNachRTF(Einheiten& ziel, QByteArrayView codes, bool& steuerwortAmEnde) {
    // The size before lets the end tell whether anything was appended.
    const size_t vorher = ziel.size();
    auto wort = [&ziel](std::string_view w, int zahl) {
        AsciiAnhaengen(ziel, w);
        ZahlAnhaengen(ziel, zahl);
    };
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const Formatangabe a = FormatcodeDeuten(static_cast<unsigned char>(codes[i]));
        // Everything after the font table code is font text, so the loop ends here.
        if (a.art == Formatangabe::Schrifttabelle) {
            SchrifttabelleAnhaengen(ziel, codes.sliced(i + 1));
            break;
        }
        switch (a.art) {
        case Formatangabe::Schrift:
            wort("\\f", a.wert);
            break;
        case Formatangabe::Groesse:
            // Sizes are kept in points and RTF counts half points: 12 becomes \fs24.
            wort("\\fs", 2 * a.wert);
            break;
        case Formatangabe::Hoch:
            wort("\\up", a.wert);
            break;
        case Formatangabe::Tief:
            wort("\\dn", a.wert);
            break;
        case Formatangabe::Farbe:
            wort("\\cf", a.wert);
            break;
        case Formatangabe::Unterstrichen:
            AsciiAnhaengen(ziel, "\\ul");
            break;
        case Formatangabe::Kursiv:
            AsciiAnhaengen(ziel, "\\i");
            break;
        case Formatangabe::Fett:
            AsciiAnhaengen(ziel, "\\b");
            break;
        case Formatangabe::Normal:
            AsciiAnhaengen(ziel, "\\plain");
            break;
        default:
            break;
        }
    }
    // With nothing appended the result is false and steuerwortAmEnde is left unchanged; only
    // otherwise is ziel.back() read.
    if (ziel.size() == vorher) return false;
    // True when the output ends in a control word rather than the closing brace of a table.
    steuerwortAmEnde = ziel.back() != U'}';
    return true;
}

void WortNachFormatcode(QByteArray& codes, EinheitenSicht wort, const Farbzuordnung& zuordnung) {
    auto anfuegen = [&codes](int code) { codes.append(static_cast<char>(code)); };
    // Exact words are tested first, then prefixes; "fs" must come before "f", or \fs24 would be
    // read as font 0.
    if (wort == U"plain") {
        anfuegen(Formatcode::Normal);
    } else if (wort == U"b") {
        anfuegen(Formatcode::Fett);
    } else if (wort == U"i") {
        anfuegen(Formatcode::Kursiv);
    } else if (wort == U"ul") {
        anfuegen(Formatcode::Unterstrichen);
    } else if (wort.starts_with(U"fs")) {
        const long long v = ZahlLesen(wort.substr(2));
        // Half points are rounded up to points: \fs25 gives 13; sizes outside 4 to 30 become 10.
        const long long p = v < 0 ? 0 : (v + 1) / 2;
        anfuegen(Formatcode::Groesse + ((p < 4 || p > 30) ? 10 : int(p)));
    } else if (wort.starts_with(U"f")) {
        const long long n = ZahlLesen(wort.substr(1));
        // A font number outside 0 to 15 becomes font 0.
        anfuegen(Formatcode::Schrift + ((n < 0 || n > 15) ? 0 : int(n)));
    } else if (wort.starts_with(U"up")) {
        anfuegen(Formatcode::Hoch + Begrenzt(ZahlLesen(wort.substr(2)), 1, 16));
    } else if (wort.starts_with(U"dn")) {
        anfuegen(Formatcode::Tief + Begrenzt(ZahlLesen(wort.substr(2)), 1, 16));
    } else if (wort.starts_with(U"cf")) {
        const long long m = ZahlLesen(wort.substr(2));
        // A colour number outside the incoming table throws instead of falling back to a colour.
        if (m < 0 || m >= FarbAnzahl)
            throw Fehler{Laufzeitfehler::IndexAusserhalb,
                         QStringLiteral("Index außerhalb des gültigen Bereichs")};
        const int c = zuordnung[size_t(m)];
        // A table entry without a matching colour (-1) becomes colour 0.
        anfuegen(Formatcode::Farbe + ((c < 0 || c >= FarbAnzahl) ? 0 : c));
    }
}

} // namespace rtfintern

QString FarbeRTF(int index) {
    if (index < 0 || index >= FarbAnzahl) return {};
    const Farbanteile& f = kFarbanteile[size_t(index)];
    return QStringLiteral("\\red%1\\green%2\\blue%3").arg(f.rot).arg(f.gruen).arg(f.blau);
}

QString RTFKopf() {
    // The header holds no opening brace; the caller writes it.
    return QStringLiteral("\\rtf1\\ansi\\deff0\\deftab720");
}

void RTFFarbtabelle(QString& text) {
    text += u"{\\colortbl";
    // The same order and form as FarbtabelleAnhaengen, so \cf numbers mean the same colours.
    for (int i = 0; i < FarbAnzahl; ++i) {
        text += FarbeRTF(i);
        text += u';';
    }
    text += u'}';
}

void FormatcodesNachRTF(QString& worte, const QByteArray& codes) {
    Einheiten e;
    bool steuerwort = false;
    // Empty codes append nothing to worte.
    CodesNachRTF(e, codes, steuerwort);
    worte += NachZwischenform(e);
}

void RTFWortNachFormatcode(QByteArray& codes, const QString& wort, const Farbzuordnung& zuordnung) {
    // The word is first turned into the intermediate units that WortNachFormatcode compares.
    WortNachFormatcode(codes, AusZwischenform(wort), zuordnung);
}
