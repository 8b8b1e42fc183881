#pragma once

// Working form of the codec, not for use outside merkwerk/rtf.
//
// One unit per UTF-16 unit of the text. A brace or backslash that is text
// (written "\{", "\}", "\\" in RTF) gets a unit above the UTF-16 range, so
// that it can never be taken for RTF syntax and no character of a card can
// be taken for it.

#include "merkwerk/rtf/rtfcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

namespace rtfintern {

using Einheiten = std::u32string;
using EinheitenSicht = std::u32string_view;

inline constexpr char32_t kText = 0x10000;
inline constexpr char32_t kTextKlammerAuf = kText + U'{';
inline constexpr char32_t kTextRueckstrich = kText + U'\\';
inline constexpr char32_t kTextKlammerZu = kText + U'}';

// The unit for a character that is text.
inline char32_t AlsText(char16_t z) {
    return (z == u'{' || z == u'\\' || z == u'}') ? kText + z : z;
}

// The character of a unit.
inline char16_t Zeichen(char32_t e) {
    return char16_t(e >= kText ? e - kText : e);
}

// Appends a text as text units.
void TextAnhaengen(Einheiten& ziel, QStringView text);

// Appends ASCII as it stands (RTF syntax).
void AsciiAnhaengen(Einheiten& ziel, std::string_view ascii);
void ZahlAnhaengen(Einheiten& ziel, long long zahl);

// The intermediate QString form of the public steps: U+0010..U+0012 stand
// for text braces and backslash.
Einheiten AusZwischenform(QStringView text);
QString NachZwischenform(EinheitenSicht einheiten);

// True when the units end with a control word, which needs a blank before
// text that follows.
bool EndetMitSteuerwort(EinheitenSicht einheiten);

// The final escaping (RTFAbschliessen), unit by unit into a text, so that a
// document needs no second copy of itself.
class Schreiber {
  public:
    explicit Schreiber(QString& ziel) : m_ziel(ziel) {}
    void Einheit(char32_t e);
    void Alle(EinheitenSicht einheiten) {
        for (char32_t e : einheiten)
            Einheit(e);
    }
    // Writes a CR still waiting for its LF.
    void Ende();

  private:
    void Ausgeben(char32_t e);
    QString& m_ziel;
    bool m_cr = false;
};

QString Abschliessen(EinheitenSicht einheiten, bool dokument);

// Appends the control words of one record's codes; gives true when anything
// was appended, and tells in steuerwortAmEnde whether that ends with a
// control word.
bool CodesNachRTF(Einheiten& ziel, QByteArrayView codes, bool& steuerwortAmEnde);

// Appends at most one code for the control word; throws Fehler for a colour
// reference outside the Farbzuordnung.
void WortNachFormatcode(QByteArray& codes, EinheitenSicht wort, const Farbzuordnung& zuordnung);

// Reads the tables, appends the font table record, and replaces text by the
// body: header cut, braces removed.
void TabellenLesen(Einheiten& text, QByteArray& formatkette, Farbzuordnung& zuordnung);

} // namespace rtfintern
