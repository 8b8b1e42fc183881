#pragma once

#include <QColor>

#include <array>

// The program's 16 colours in their fixed order; texts, frames and lines of
// a report name them by index.
inline constexpr std::array<QRgb, 16> kFarbliste = {
    qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(0, 255, 255),   qRgb(0, 255, 0),
    qRgb(255, 0, 255), qRgb(255, 0, 0),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
    qRgb(0, 0, 128),   qRgb(0, 128, 128), qRgb(0, 128, 0),     qRgb(128, 0, 128),
    qRgb(128, 0, 0),   qRgb(128, 128, 0), qRgb(128, 128, 128), qRgb(192, 192, 192),
};

// An index outside the list prints black.
inline QColor Farbe(int index) {
    if (index < 0 || index >= int(kFarbliste.size())) return QColor(kFarbliste[0]);
    return QColor(kFarbliste[size_t(index)]);
}
