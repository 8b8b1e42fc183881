#pragma once

// The copies of card pictures that the RTF export puts beside its document.

#include <QString>

// The extension of a picture's copy: "bmp" for a bitmap and for a name
// without one, else the picture's own.
QString GrafikEndung(const QString& name);

// Copies a picture into the folder (which ends with "/") as "expo" n "."
// endung, with n counted up from nummer past every name that is taken: a
// file already there is never overwritten, and the document never points
// at a file that is not the picture. Afterwards nummer is the number behind
// the one used. Gives the copy's path; throws Fehler when the copy fails
// (nothing is left of it then).
QString GrafikKopieren(const QString& quelle, const QString& ordner, const QString& endung,
                       int& nummer);
