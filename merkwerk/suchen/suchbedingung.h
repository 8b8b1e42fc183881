#pragma once

// The condition of a search run: SQL fragments with "?" placeholders for the
// engine's search cursor, with the values bound to them. What the user types
// is always a bound value, never SQL text; the pattern characters of LIKE
// (*, ?, #, [..]) that he types still act as patterns.

#include "plattform/datenbank.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

// The compare modes of the search dialog.
enum class Vergleich { GesamtesFeld = 1, Feldanfang = 2, TeilDesFeldes = 3 };

// A field of the card table.
struct Suchfeld {
    QString name;
    int position = 0;
    FeldTyp typ = FeldTyp::Text;
};

struct Suchbedingung {
    QString text;          // the conditions joined by OR; empty when there is none
    QVariantList werte;    // one value per "?" of text, in order
    QString gezeigterWert; // the search value as messages show it
    QString mustertext;    // what a text replacement looks for
};

// Builds the condition of one field from the search text and appends it to
// b, after an OR when b holds one already. False when the text gives no
// condition for that field (shown value and pattern text are then empty and
// b's condition stays as it was). Throws Fehler 13 for a date field and a
// text that is no date.
bool SuchbedingungBilden(Suchbedingung& b, const Suchfeld& feld, Vergleich modus,
                         const QString& suchtext, const QDate& heute);

// "Alle Felder": one condition for each field of the table that can hold the
// search text, joined by OR. A text field always takes part, a number field
// when the whole text is a number, a date field when the text is a date, a
// yes/no field for a yes or no word; "*NULL*" and "*ALL*" reach every field.
// The stored formatting of the term and the definition is no searchable
// text and takes no part.
void SuchbedingungAlleFelder(Suchbedingung& b, const std::vector<Suchfeld>& felder, Vergleich modus,
                             const QString& suchtext, const QDate& heute);
