#pragma once

// How search and replacement texts are read as values of a field's type.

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
// point, exponent); 0 when it begins with none.
double FuehrenderWert(const QString& text);

// A number written plain, with a point and without blanks; a value below 1
// loses its leading zero (0.5 gives ".5").
QString ZahlText(double wert);

// The first comma becomes a point and the leading number is read. A value of
// 0 gives "0" when the text holds the digit 0, else the empty text (no
// number); any other value its ZahlText.
QString ZahlNormalisieren(const QString& text);

// Only digits and points are kept and a final point is dropped; a text
// without any digit gives heute. The rest reads day, month and an optional
// year; a year of one or two digits means 2000-2029 for 0-29 and 1930-1999
// for 30-99. The date goes through its "dd.mm.yy" form, as the card fields
// store typed dates. Throws Fehler 13 for a text that is no date.
QDate DatumNormalisieren(const QString& text, const QDate& heute);

// "dd.mm.yy".
QString DatumText(const QDate& datum);
