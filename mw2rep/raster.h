#pragma once

// The grid of the canvas and the snapping of objects while they move or
// change size: to the grid, to the edges and centres of the other objects,
// and to the edges and centre of the area the object lies in (the first
// cell's inner frame, or the sheet). All lengths here are canvas twips but
// the spacing, which is twips of the sheet.

#include "designer.h"

#include <QString>

#include <optional>
#include <vector>

// The spacing the user may choose, in twips of the sheet.
constexpr double kRasterMinimum = 20;   // one point
constexpr double kRasterMaximum = 1440; // one inch

// What a snap did along one axis: how far the edge moves and the line it
// lands on (a guide line shows it).
struct Fang {
    double verschiebung = 0;
    std::optional<double> linie;
};

// The distance within which an edge snaps to an object or the area: a few
// screen pixels, in canvas twips.
double Fangweite(const Designer& d);

// Grid lines of the area of the current object, nearest to `wert`, along
// x or y. The grid starts at the area's corner, where positions count from.
double Rasterlinie(const Designer& d, double wert, bool waagrecht);

// The lines edges may snap to along x (waagrecht) or y: the edges and centres of
// the objects that are not selected, and of the current object's area.
std::vector<double> Fanglinien(const Designer& d, bool waagrecht);

// Snaps a moving label: its left edge, centre or right edge (top, middle,
// bottom) to the nearest line within reach; failing that, with the grid on,
// its corner to the grid. Nothing while snapping is off.
Fang FangenBewegen(const Designer& d, const QRectF& etikett, bool waagrecht);

// Snaps the far edge (right or bottom) of a label being resized.
Fang FangenKante(const Designer& d, double kante, bool waagrecht);

// The next grid line from `wert` in a direction (+1 or -1), along x or y.
double NaechsteRasterlinie(const Designer& d, double wert, int richtung, bool waagrecht);

// The grid's switch and spacing, remembered in the program folder.
void RasterLaden(Designer& d, const QString& programmordner);
void RasterSichern(const Designer& d, const QString& programmordner);

// The spacing typed in the display unit: checked (the user is told when it is
// out of range) and taken; false when refused.
bool RasterabstandSetzen(Designer& d, const QString& text);
