#pragma once

// A date as the user types it into a date field, a search or a filter.

#include <QDate>
#include <QString>
#include <QStringView>

// When a typed date stands for today: only when nothing is left of it once
// everything but digits and points is dropped (the card's date fields), or
// already when no digit is left (search and replace, test filters).
enum class Heute { OhneZeichen, OhneZiffer };

// Only the digits 0 to 9 and points are kept and one final point is
// dropped; the rest reads day, month and an optional year, a year of one or
// two digits meaning 2000-2029 for 0-29 and 1930-1999 for 30-99. The date
// comes back as its "dd.mm.yy" form stores it, so the century follows the
// two-digit year. A text that is no date throws Fehler
// Laufzeitfehler::TypenUnvertraeglich.
QDate DatumLesen(QStringView text, const QDate& heute, Heute regel);

// "dd.mm.yy".
QString DatumText(const QDate& datum);
