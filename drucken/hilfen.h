#pragma once

#include "format/farbliste.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <limits>

// Small arithmetic and text helpers of the print module. Report files may
// hold any 32-bit value, so sums are taken in 64 bits and held to the range.

inline int Klemmen(qint64 wert) {
    if (wert > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (wert < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(wert);
}

// Floor of the exact quotient; nenner != 0.
inline qint64 Abrunden(qint64 zaehler, qint64 nenner) {
    qint64 q = zaehler / nenner;
    if (zaehler % nenner != 0 && ((zaehler < 0) != (nenner < 0))) --q;
    return q;
}

// Trims blanks only, as the file format always did; tabs stay.
inline QString BlankEntfernen(QStringView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && text[ende - 1] == QLatin1Char(' '))
        --ende;
    return text.mid(anfang, ende - anfang).toString();
}

// A colour of the program's list; an index outside the list prints black.
inline QColor Farbe(int index) {
    return QColor::fromRgb(FarbeRgb(index));
}

// Folders may come with the old trailing backslash.
inline QString DateiImOrdner(QString ordner, const QString& name) {
    if (ordner.endsWith(QLatin1Char('\\'))) ordner.chop(1);
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/'))) ordner += QLatin1Char('/');
    return ordner + name;
}
