#pragma once

// The checks a value typed into a card field passes before it is written.

#include "plattform/datenbank.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <functional>

// The most characters a memo field takes from the card.
constexpr int kMemoGrenze = 32000;

// Whether a field's value is the RTF of a rich-text control.
inline bool IstRTF(const QString& wert) {
    return wert.startsWith(QLatin1String("{\\rtf"));
}

struct Feldeingabe {
    QString wert;          // what is written into the field
    QString meldung;       // told to the user before; empty: nothing to tell
    bool schreiben = true; // false: the field keeps what it holds
};

// The value typed into card field `feld` (Kartenfeld), whose stored field is
// `def`, as it is written: a date through DatumUmwandeln (a text that is no
// date throws Fehler 13), a number through ZahlPruefen with the system's
// decimal separator, a yes/no word as "Ja" or "Nein" (another word is
// refused), a text or memo cut to its size. The term is measured by its
// plain text; when it is too long, `begriffText` gives the plain text that
// is cut.
Feldeingabe FeldeingabePruefen(int feld, const FeldDefinition& def, const QString& eingabe,
                               const QDate& heute, QChar systemDezimal,
                               const std::function<QString()>& begriffText);
