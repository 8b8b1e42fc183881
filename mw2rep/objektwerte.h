#pragma once

// What the object panel does with its entries, without the widgets: range
// checks in the display unit, the fitting of objects into their area, the
// percentage checks, the character limit and the picture path.

#include "designer.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Bereichsgrenzen {
    qint64 minimum = 0;
    qint64 maximum = 0;
};

// The range of field j (0 left, 1 top, 2 width, 3 height) of the current
// object: the cell's inner area for every-cell objects, the sheet else.
Bereichsgrenzen ObjektMassBereich(const Designer& d, int j);

// Leaving box txtObj(j) with `text`; `zuletzt` is the text last stored. The
// box shows the result; true when the object changed (the canvas redraws).
bool ObjektMassVerlassen(Designer& d, int j, QString& text, QString& zuletzt);

// Every object that sticks out of its area gets a quarter of the area's
// width as left edge and half of it as width (likewise top and height).
void ObjekteEinpassen(Designer& d);

// "Max. Objektbreite: 170\nMax. Objekthöhe: 257" in the display unit.
QString GroessenHinweis(const Designer& d);

// Leaving a percentage box of kind k; the box then shows the result.
void ProzentVerlassen(Designer& d, int art, QString& text);

// The character limit of a field object, asked about at every change of
// its box. Returns the text the box must show instead, if any.
std::optional<QString> ZeichenanzahlAendern(Designer& d, const QString& text);

// The picture path: trimmed, lower case except the card's own "*G*".
QString GrafikInhalt(const QString& text);
void GrafikSetzen(Designer& d, const QString& text);

// A text box or list entry gives the current object its content.
void InhaltSetzen(Designer& d, const QString& inhalt);

// Placement from the option buttons: 1 once per sheet, 0 every cell.
// Objects that now lie in every cell are fitted into the cell.
bool PlatzierungSetzen(Designer& d, bool proSeite);

// Whether the current object may get a font; tells the user when not.
bool SchriftErlaubt(const Designer& d);

// The 17 fields a field object may print, in the list's order.
const QStringList& Feldliste();
