#pragma once

// The formatting commands on a rich-text field of a card: what each item of
// the menu "&Format" does to the selection (with nothing selected, to what is
// typed next), and the marks the menu shows for it.

#include <QString>

class Richtextfeld;

// The items of the menu "&Format" that act on the selection, by their index.
enum class Formatbefehl {
    GroesserPunkt = 4,
    KleinerPunkt = 5,
    OhneAttribute = 7,
    Fett = 9,
    Kursiv = 10,
    Unterstrichen = 11,
    Hochgestellt = 13,
    Tiefgestellt = 14,
};

// The font sizes the menu and the font panel offer, in points.
inline constexpr int kKleinsteGroesse = 4;
inline constexpr int kGroessteGroesse = 30;
// One step of raised or lowered text, in twips.
inline constexpr int kVersatzSchritt = 50;

// Arial, 10 points, no attributes, black, on the base line.
void AttributeZuruecksetzen(Richtextfeld& feld);

// One command of the menu on the field's selection:
// - one point up or down: nothing on a selection of mixed sizes or at the
//   limit; otherwise the integer part of size + 1.5 (size - 0.5);
// - bold, italic, underline: a wholly set selection loses it, any other
//   (also a mixed one) gets it;
// - raised, lowered: any offset (also a mixed one) is cleared first,
//   otherwise the text moves by kVersatzSchritt.
void FormatAusfuehren(Richtextfeld& feld, Formatbefehl befehl);

// The caption of a size item: the number, with an access key in front of
// the digit for 6 to 9 ("&6") and of the second digit for 10 to 15 ("1&0").
QString GroessenBeschriftung(int punkte);

// What the menu marks when it opens on this field.
struct Formatmarken {
    int groesse = -1; // the base font's size in points, when one of the items
    int farbe = -1;   // the colour index of the selection, -1 for none
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool hochgestellt = false;
    bool tiefgestellt = false;
};

// Reads the marks. Size and colour of a mixed selection are those of its
// first character; the selection is the same afterwards.
Formatmarken FormatmarkenLesen(Richtextfeld& feld);
