/*
 * Checks an entered value against its range and shows a message naming the limit that was broken.
 * An accepted value comes back narrowed to int; a refused one comes back as 0.
 */
#include "wertpruefen.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"

#include <algorithm>
#include <limits>

namespace {

void Melden(const QString& anfang, qint64 grenze, bool einheitModus, Einheit einheit) {
    QString text = anfang;
    if (einheitModus)
        text += EinheitText(grenze, einheit) + QLatin1Char(' ') + MasseinheitName(einheit);
    else
        text += QString::number(grenze) + QLatin1Char(' ');
    dienste().dialoge->Meldung(text);
}

} // namespace

Wertpruefung WertPruefen(qint64 wert, qint64 minimum, qint64 maximum, bool einheitModus,
                         Einheit einheit) {
    // In unit mode a value one twip outside still passes. With minimum 100, an entry of 99 gives
    // 99 + 1 = 100, which is not below 100, so 99 is accepted as entered.
    const qint64 spiel = einheitModus ? 1 : 0;
    if (wert + spiel < minimum) {
        Melden(QStringLiteral("Falsche Eingabe, das Minimum beträgt "), minimum, einheitModus,
               einheit);
        return {false, 0};
    }
    if (maximum < wert - spiel) {
        Melden(QStringLiteral("Falsche Eingabe, das Maximum beträgt "), maximum, einheitModus,
               einheit);
        return {false, 0};
    }
    const qint64 gehalten =
        std::clamp<qint64>(wert, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return {true, int(gehalten)};
}
