#pragma once

// How search and replacement texts are read as values of a field's type.

#include "gemeinsam/datumleser.h"

#include <QDate>
#include <QString>
#include <optional>

// The keywords of compare mode "Gesamtes Feld".
inline const QString SchluesselNull = QStringLiteral("*NULL*");
inline const QString SchluesselAlle = QStringLiteral("*ALL*");

// The yes and no words of the yes/no field input, compared in lower case:
// true for a yes word, false for a no word, nothing for any other text.
std::optional<bool> JaNeinWort(const QString& text);

// The value of the leading number of a text (blanks, sign, digits, one
// point, exponent); 0 when it begins with none or is too large.
double FuehrenderWert(const QString& text);

// A number written plain, with a point and without blanks; a value below 1
// loses its leading zero (0.5 gives ".5").
QString ZahlText(double wert);

// The first comma becomes a point and the leading number is read. A value of
// 0 gives "0" when the text holds the digit 0, else the empty text (no
// number); any other value its ZahlText.
QString ZahlNormalisieren(const QString& text);

// A search or replacement text read as a date (DatumLesen): a text
// without any digit, a "." alone too, gives heute. Throws Fehler 13 for a
// text that is no date.
QDate DatumNormalisieren(const QString& text, const QDate& heute);
