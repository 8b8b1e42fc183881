/*
 * Carries out the Format menu's commands on a Richtextfeld's selection and reads back the marks
 * that menu shows. Each sel* getter returns an optional, and an empty one means the selection is
 * mixed. The size steps and the toggles therefore decide from that optional. FormatmarkenLesen may
 * briefly narrow the selection to one character, and it puts the saved cursor back afterwards.
 */
#include "formatierung.h"

#include "format/farbliste.h"
#include "plattform/richtextfeld.h"

#include <QTextCursor>

#include <cmath>

void AttributeZuruecksetzen(Richtextfeld& feld) {
    feld.setSelFontName(QStringLiteral("Arial"));
    feld.setSelFontSize(10);
    feld.setSelBold(false);
    feld.setSelItalic(false);
    feld.setSelUnderline(false);
    feld.setSelColor(0);
    feld.setSelCharOffset(0);
}

namespace {

void Versetzen(Richtextfeld& feld, int richtung) {
    const std::optional<int> versatz = feld.selCharOffset();
    // Starting from offset 0, Hochgestellt sets 1 × 50 = 50 twips and Tiefgestellt sets -50. Any
    // other offset, including a mixed one that reads as empty, goes back to 0.
    feld.setSelCharOffset(versatz && *versatz == 0 ? richtung * kVersatzSchritt : 0);
}

} // namespace

void FormatAusfuehren(Richtextfeld& feld, Formatbefehl befehl) {
    // A mixed selection reads as no value: it is not wholly set.
    switch (befehl) {
    case Formatbefehl::GroesserPunkt:
        if (const auto g = feld.selFontSize(); g && *g < kGroessteGroesse)
            feld.setSelFontSize(std::floor(*g + 1.5));
        break;
    case Formatbefehl::KleinerPunkt:
        if (const auto g = feld.selFontSize(); g && *g > kKleinsteGroesse)
            feld.setSelFontSize(std::floor(*g - 0.5));
        break;
    case Formatbefehl::OhneAttribute:
        AttributeZuruecksetzen(feld);
        break;
    case Formatbefehl::Fett:
        // value_or(false) treats a mixed selection as not bold, so a mixed selection becomes
        // wholly bold.
        feld.setSelBold(!feld.selBold().value_or(false));
        break;
    case Formatbefehl::Kursiv:
        feld.setSelItalic(!feld.selItalic().value_or(false));
        break;
    case Formatbefehl::Unterstrichen:
        feld.setSelUnderline(!feld.selUnderline().value_or(false));
        break;
    case Formatbefehl::Hochgestellt:
        Versetzen(feld, 1);
        break;
    case Formatbefehl::Tiefgestellt:
        Versetzen(feld, -1);
        break;
    }
}

QString GroessenBeschriftung(int punkte) {
    QString text = QString::number(punkte);
    // Sizes 6 to 9 take the access key before their only digit, so 7 gives "&7".
    if (punkte >= 6 && punkte <= 9) text.prepend(u'&');
    // Two-digit sizes 10 to 15 take it before the second digit, so 12 gives "1&2". Sizes outside
    // 6..15, such as 20, get no key.
    if (punkte >= 10 && punkte <= 15) text.insert(1, u'&');
    return text;
}

Formatmarken FormatmarkenLesen(Richtextfeld& feld) {
    Formatmarken m;
    // lround rounds half away from zero, so 10.5 becomes 11. A rounded size outside 4..30 leaves
    // groesse at -1.
    const int groesse = int(std::lround(feld.schriftGroesse()));
    if (groesse >= kKleinsteGroesse && groesse <= kGroessteGroesse) m.groesse = groesse;

    std::optional<int> farbe = feld.selColor();
    // The first character's colour is read again when either the colour or the font size is mixed.
    if (!farbe || !feld.selFontSize()) {
        // A mixed selection: the colour where it begins. The field's caret
        // takes the format in front of it, so the first character is
        // selected alone for a moment.
        const QTextCursor auswahl = feld.textCursor();
        feld.setSelLength(1);
        farbe = feld.selColor();
        // Putting the saved cursor back is what leaves the caller's selection unchanged. Without
        // it, only one character would stay selected.
        feld.setTextCursor(auswahl);
    }
    if (farbe) m.farbe = FarbindexVonWert(*farbe);

    m.fett = feld.selBold().value_or(false);
    m.kursiv = feld.selItalic().value_or(false);
    m.unterstrichen = feld.selUnderline().value_or(false);
    // A mixed offset reads as 0, so neither raised nor lowered is marked.
    const int versatz = feld.selCharOffset().value_or(0);
    m.hochgestellt = versatz > 0;
    m.tiefgestellt = versatz < 0;
    return m;
}
