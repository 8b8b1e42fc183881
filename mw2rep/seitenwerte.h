#pragma once

// What the page settings panel does with its entries, without the widgets.
// Its 14 value boxes are data here: the text each shows and its tag, the
// text it showed when last filled or accepted.

#include "designer.h"

#include <array>

struct Seitenfelder {
    std::array<QString, 14> text;
    std::array<QString, 14> tag;
};

// A label caption "Seitenbreite (mm)" with the unit of the moment in its
// parentheses; captions without "(...)" at their end stay.
QString SeitenBeschriftung(const QString& caption, Einheit e);

// The boxes filled from the page settings: rows and columns as integers,
// lengths in the display unit.
void SeitenfelderFuellen(const Designer& d, Seitenfelder& f);

// The range the panel accepts for box i.
struct Seitengrenzen {
    qint64 minimum = 0;
    qint64 maximum = 0;
};
Seitengrenzen SeitenBereich(const Designer& d, int i);

// Box i loses the focus: when its text differs from its tag, its value is
// read, checked and stored. True when the sheet changed and was redrawn
// (cells and objects).
bool SeitenWertPruefen(Designer& d, Seitenfelder& f, int i);

// The report name from its box, without outer blanks.
void ReportnameSetzen(Designer& d, const QString& text);
