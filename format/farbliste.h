#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The program's 16 colours, index 0 to 15, in the order of the colour menus,
// of the colour table that every RTF document of the program carries, and
// of the colour numbers in report files.

inline constexpr int FarbAnzahl = 16;

struct Farbanteile {
    int rot = 0;
    int gruen = 0;
    int blau = 0;
};

inline constexpr std::array<Farbanteile, FarbAnzahl> kFarbanteile = {{
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 255},
    {0, 255, 0},
    {255, 0, 255},
    {255, 0, 0},
    {255, 255, 0},
    {255, 255, 255},
    {0, 0, 128},
    {0, 128, 128},
    {0, 128, 0},
    {128, 0, 128},
    {128, 0, 0},
    {128, 128, 0},
    {128, 128, 128},
    {192, 192, 192},
}};

// A colour as Qt's QRgb (0xFFRRGGBB); black for an index outside the list.
constexpr quint32 FarbeRgb(int index) {
    const Farbanteile f =
        index < 0 || index >= FarbAnzahl ? kFarbanteile[0] : kFarbanteile[size_t(index)];
    return 0xFF000000u | quint32(f.rot) << 16 | quint32(f.gruen) << 8 | quint32(f.blau);
}

// All colours as QRgb values, for tables of their own.
constexpr std::array<quint32, FarbAnzahl> FarbenRgb() {
    std::array<quint32, FarbAnzahl> werte{};
    for (int i = 0; i < FarbAnzahl; ++i)
        werte[size_t(i)] = FarbeRgb(i);
    return werte;
}

struct Farbeintrag {
    QString name; // as the colour menus and lists show it
    int rot = 0;
    int gruen = 0;
    int blau = 0;
};

const std::array<Farbeintrag, FarbAnzahl>& Farbliste();

// red + 256 * green + 65536 * blue; 0 for an index outside the list.
qint32 Farbwert(int index);

// The colour value of the entry with that name (exactly as the lists show
// it); 0, black, when there is none.
qint32 FarbwertVonName(const QString& name);

// The index of the entry with that colour value; -1 when there is none.
int FarbindexVonWert(qint32 wert);
