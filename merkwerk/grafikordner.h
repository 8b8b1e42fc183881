#pragma once

// Where a card's picture lies: a file of the folder "grafiken/" beside the
// card file, named by the card's field Grafik.

#include <QString>

inline const QString GrafikordnerName = QStringLiteral("grafiken/");

// The picture folder of a card file folder (which ends with "/").
inline QString Grafikordner(const QString& karteiordner) {
    return karteiordner + GrafikordnerName;
}

// A card file from elsewhere may name any path in Grafik; only a plain file
// name is followed, so that nothing outside the picture folder is read.
inline bool GrafiknameSicher(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(0));
}

// The picture file of a card; empty when the card has none or its name is
// not a plain file name.
inline QString GrafikPfad(const QString& karteiordner, const QString& name) {
    return GrafiknameSicher(name) ? Grafikordner(karteiordner) + name : QString();
}
