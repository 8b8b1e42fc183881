/*
 * Holds the program's sixteen colours in one table built on the first call, and derives from it a
 * packed number and the RTF colour table entry of a colour.
 */
#include "farbliste.h"

const std::array<Farbeintrag, FarbAnzahl>& Farbliste() {
    static const std::array<Farbeintrag, FarbAnzahl> liste = {{
        {QStringLiteral("Schwarz"), 0, 0, 0},
        {QStringLiteral("Blau"), 0, 0, 255},
        {QStringLiteral("Zyan"), 0, 255, 255},
        {QStringLiteral("Grün"), 0, 255, 0},
        {QStringLiteral("Magenta"), 255, 0, 255},
        {QStringLiteral("Rot"), 255, 0, 0},
        {QStringLiteral("Gelb"), 255, 255, 0},
        {QStringLiteral("Weiss"), 255, 255, 255},
        {QStringLiteral("Dunkelblau"), 0, 0, 128},
        {QStringLiteral("Blaugrün"), 0, 128, 128},
        {QStringLiteral("Dunkelgrün"), 0, 128, 0},
        {QStringLiteral("Violett"), 128, 0, 128},
        {QStringLiteral("Dunkelrot"), 128, 0, 0},
        {QStringLiteral("Ocker"), 128, 128, 0},
        {QStringLiteral("Dunkelgrau"), 128, 128, 128},
        {QStringLiteral("Hellgrau"), 192, 192, 192},
    }};
    return liste;
}

qint32 Farbwert(int index) {
    // An index outside the list gives 0, the same value as black.
    if (index < 0 || index >= FarbAnzahl) return 0;
    const Farbeintrag& f = Farbliste()[size_t(index)];
    // Red takes the lowest byte: Blau (0, 0, 255) gives 255 * 65536 = 16711680.
    return f.rot + 256 * f.gruen + 65536 * f.blau;
}

QString FarbeRTF(int index) {
    if (index < 0 || index >= FarbAnzahl) return {};
    const Farbeintrag& f = Farbliste()[size_t(index)];
    return QStringLiteral("\\red%1\\green%2\\blue%3").arg(f.rot).arg(f.gruen).arg(f.blau);
}
