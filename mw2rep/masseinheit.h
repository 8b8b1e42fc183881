#pragma once

// Display units of the designer. Lengths are held in twips and shown in the
// unit the user picks; the factors are single-precision numbers as they
// always were, so 56.69 twips per millimetre is exactly the float 56.69.

#include <QString>
#include <QStringView>

enum class Einheit : int { Twip = 0, Point = 1, Inch = 2, Millimeter = 3, Zentimeter = 4 };
constexpr int kEinheiten = 5;

// Twips per unit.
float Faktor(Einheit e);
// The short name in texts: "twip", "pixel", "inch", "mm", "cm".
QString MasseinheitName(Einheit e);
// The menu caption of the unit.
QString EinheitMenuText(Einheit e);

// Rounds a value in units to the unit's precision: whole twips and points,
// inches to 3 decimals, centimetres to 2, millimetres to 1 (floor of
// v x 10^n + 0.5).
double MassRunden(double wert, Einheit e);

// A number as the designer writes it: "." as decimal point, no blanks.
QString ZahlText(double wert);

// The leading decimal number of a typed text ("." or "," as decimal point,
// optional sign, blanks before it); 0 when there is none.
double DezimalLesen(QStringView text);

// Twips of a number in units: Int(number x factor + 0.499), held to the
// 32-bit range.
int TwipsVon(double zahl, Einheit e);

// Twips shown in units, through MassRunden.
double EinheitVon(qint64 twips, Einheit e);

// What a twips value reads like in the unit's box, e.g. "12.3".
inline QString EinheitText(qint64 twips, Einheit e) {
    return ZahlText(EinheitVon(twips, e));
}
