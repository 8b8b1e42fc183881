#pragma once

#include <QString>

#include <array>

// The program's 16 colours, index 0 to 15, in the order of the colour menus
// and of the colour table that every RTF document of the program carries.
struct Farbeintrag {
    QString name; // as the colour menus and lists show it
    int rot = 0;
    int gruen = 0;
    int blau = 0;
};

inline constexpr int FarbAnzahl = 16;

const std::array<Farbeintrag, FarbAnzahl>& Farbliste();

// red + 256 * green + 65536 * blue; 0 for an index outside the list.
qint32 Farbwert(int index);

// The colour table entry of a colour, "\red0\green0\blue255" for index 1;
// empty for an index outside the list.
QString FarbeRTF(int index);

// For each entry of an incoming colour table, in its order, the Farbliste
// index whose RTF form equals the entry exactly, or -1.
using Farbzuordnung = std::array<qint16, FarbAnzahl>;
