#pragma once

#include "masseinheit.h"

#include <QtGlobal>

struct Wertpruefung {
    bool akzeptiert = true;
    int wert = 0; // the value to store; 0 when refused
};

// Checks a value against its range and tells the user when it lies outside.
// In unit mode the value and the limits are twips, the message shows the
// limit in the display unit with its name, and a value up to one twip
// outside the range is taken as entered; counts are checked exactly and
// their message has no unit.
Wertpruefung WertPruefen(qint64 wert, qint64 minimum, qint64 maximum, bool einheitModus,
                         Einheit einheit);
