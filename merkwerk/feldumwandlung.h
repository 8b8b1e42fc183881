#pragma once

#include "plattform/fehler.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// The conversions a typed value passes before it is written into its field.

// A date as typed into a date field (DatumLesen): only a text with neither
// a digit nor a point is today, a "." alone is no date. Gives "dd.mm.yy";
// a text that is no date throws Fehler 13.
QString DatumUmwandeln(const QString& eingabe, const QDate& heute);

// The number check: digits, one separator ("." or ","), "-" only in front.
// At the first character that does not pass, fehlerhaft is set and the value
// becomes the number its leading part reads as. Then the first separator is
// matched to the system's.
QString ZahlPruefen(const QString& eingabe, QChar systemDezimal, bool& fehlerhaft);

// "ja", "j", "yes", ... give "Ja"; "nein", "n", ... give "Nein"; else nothing.
std::optional<QString> JaNeinUmwandeln(const QString& eingabe);

// A field value shown as text: numbers with "." as decimal point, dates as
// "dd.mm.yy", yes/no as true/false is for check boxes and gives "".
QString WertAlsText(const QVariant& wert);
