#pragma once

// Several objects at once: the current object and the others chosen beside
// it with Shift + click or a rubber band. Moving, the arrow keys, deleting
// and aligning work on all of them; the panels on the current one.

#include "designer.h"

#include <QRectF>

#include <vector>

// The current object first, then the others in the order they were chosen.
std::vector<int> Ausgewaehlt(const Designer& d);
bool IstAusgewaehlt(const Designer& d, int i);

// Drops choices of objects that are gone or current.
void AuswahlBereinigen(Designer& d);

// Shift + press at p: drops a moving object; otherwise the object under the
// pointer joins the choice or, when it was chosen beside the current one,
// leaves it. False when no object lies under the pointer.
bool UmschaltDruecken(Designer& d, QPointF p);

// A rubber band (canvas twips) let go: the objects whose labels lie wholly
// inside it are chosen, added to the choice with Shift. The current object
// stays current when it is among them, else the first of them becomes
// current. A band that holds no label changes nothing. True when the
// choice changed.
bool RahmenAuswaehlen(Designer& d, const QRectF& band, bool hinzufuegen);

// How far (canvas twips) the chosen labels may move together from `wunsch`,
// each kept inside its area; an object larger than its area rests against
// its right and bottom edges.
QPointF GruppeBegrenzen(const Designer& d, QPointF wunsch);

// Moves the labels chosen beside the current one by `versatz` (the current
// label has moved already).
void WeitereVerschieben(Designer& d, QPointF versatz);

// The arrow keys without a move: the chosen objects go one grid step (the
// next line of the grid, for the current object) or, with the grid off, one
// display unit; ten with Shift. True when the key was one of the arrows.
bool PfeilSchieben(Designer& d, int taste, bool zehnfach);

enum class Ausrichtung {
    Links,
    Rechts,
    Oben,
    Unten,
    MitteWaagrecht, // centres on one vertical line
    MitteSenkrecht, // centres on one horizontal line
    GleicheBreite,
    GleicheHoehe,
    VerteilenWaagrecht,
    VerteilenSenkrecht
};

// Aligns the chosen objects: edges to the outermost edge of the choice,
// centres to the centre of the choice, sizes to the current object's,
// distribution with equal gaps between the outermost ones. Every object
// stays inside its area. True when an object changed.
bool Ausrichten(Designer& d, Ausrichtung wie);
