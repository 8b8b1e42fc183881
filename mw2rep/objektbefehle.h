#pragma once

// The commands of the menu "&Bearbeiten" on the object list: new and copied
// objects, deleting, the print order and the kind.

#include "designer.h"

enum class Anlegen { Kopie = 0, Neu = 1 }; // the menu items' indexes

enum class Reihenfolge { Erste = 0, Vorne = 1, Hinten = 2, Letzte = 3 };

// Adds an object behind the last one, of the current object's kind, and
// makes it current: a copy of the current object (with the grid on, one
// grid step lower right), or a fresh one in the middle of the cell's inner
// area. With 50 objects the user is told so and
// nothing is added; false then.
bool ObjektAnlegen(Designer& d, Anlegen wie);

// Asks, then removes the current object, or all chosen objects; the first
// and only object stays. True when an object was removed.
bool ObjektEntfernen(Designer& d);

// Moves the current object in the print order; it stays current.
void ObjektVerschieben(Designer& d, Reihenfolge wohin);

// Gives the current object another kind with that kind's defaults;
// position, size and placement stay. False when it already had that kind.
bool ObjektartSetzen(Designer& d, int art);

void ObjektUebertragen(Designer& d, int ziel, int quelle);
void SchriftVorgaben(Reportobjekt& o);
void ObjektVorgaben(Reportobjekt& o);
