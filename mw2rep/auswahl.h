#pragma once

// Choosing, moving and resizing objects on the canvas with the mouse and
// the keyboard. Points are canvas twips; points on a label are relative to
// its top-left corner.

#include "designer.h"

#include <QPointF>

enum class Maustaste { Links, Rechts, Andere };

// Whether the point lies on the current object's label, which alone takes
// mouse input (except while a move runs, when every label is disabled).
bool AufAktuellemEtikett(const Designer& d, QPointF p);

// The object a press at p chooses: of the labels that hold the point
// (edges included), in index order, the first one, and then each one whose
// left and top edges both lie beyond those of the previous choice. -1 when
// none holds the point.
int ObjektAmPunkt(const Designer& d, QPointF p);

// A press on the canvas beside the current label: drops a moving object,
// otherwise chooses the object under the pointer.
void LeinwandDruecken(Designer& d, QPointF p);

void ObjektWaehlen(Designer& d, int i);

// A press on the current label. Returns true when the "&Bearbeiten" menu
// is to open as a pop-up (right button).
bool EtikettDruecken(Designer& d, QPointF aufEtikett, Maustaste taste);
// The pointer moves over the current label (or holds it after a press).
void EtikettBewegen(Designer& d, QPointF aufEtikett);
// The button is released after a press on the label.
void EtikettLoslassen(Designer& d);
// The pointer moves over the canvas.
void LeinwandBewegen(Designer& d, QPointF p);

// Arrow keys move a hanging object by one canvas twip, Enter drops it.
// True when the key was used.
bool LeinwandTaste(Designer& d, int taste);

// Puts the moving label at `ecke`, kept inside its area; the other chosen
// labels go along, each kept inside its own.
void BewegenBegrenzt(Designer& d, QPointF ecke);
// Ends a move: the places of the chosen labels go into their objects.
void Ablegen(Designer& d);
// The place of label i goes into its object, in whole twips.
void EtikettUebernehmen(Designer& d, int i);
// The resize step: the label's new size, limited by its area and the
// minimums (15 x zoom twips for frames and lines, 100 x zoom for others).
void GroesseAendern(Designer& d, double x, double y);
// Widths of the grab zones of a label along an edge of that length.
double Griffzone(double laenge, double zoom);
