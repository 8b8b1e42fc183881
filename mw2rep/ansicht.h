#pragma once

// The canvas as data: cells, inner frames, labels and their copies in the
// other cells, the position display and the scroll ranges. The window draws
// what these leave in the Designer.

#include "designer.h"

#include <QPointF>

struct Bildlauf {
    int maximum = 0;
    int klein = 0;
    int gross = 0;
};

// Reads the stored report text (a text without page or object line becomes
// the new report "Neuer Report"), makes object 0 current, zoom 50 %, and
// builds captions, cells and labels.
void AnsichtVorbereiten(Designer& d);

// Zoom by list index 0 to 4; redraws when not setting up and the factor
// changed.
void AnsichtSetzen(Designer& d, int index);

void ZellenZeichnen(Designer& d);
void ObjekteAnzeigen(Designer& d);
// Takes a snapshot of the every-cell labels, repeated in the other cells.
void ZellkopienZeichnen(Designer& d);

// "2: Textobjekt (Neues Objekt)"
QString ObjektName(const Designer& d, int i);
// Every caption anew (the "&Auswahl" menu).
void AuswahlmenueAufbauen(Designer& d);

// Canvas twips shown as "X: 12.3" and "Y: 4.5" in the display unit.
void PositionAnzeigen(Designer& d, double x, double y);

// Folder, file name and " (" name ")", the title line of the window.
QString Titel(const Designer& d);

// Canvas size in canvas twips (the sheet times the zoom).
QSizeF Leinwandgroesse(const Designer& d);
// Scroll bar ranges; one step of a bar moves the canvas by 10 twips.
Bildlauf BildlaufH(const Designer& d);
Bildlauf BildlaufV(const Designer& d);

// Inner frame 0 (the first cell's inner rectangle), where every-cell
// objects are edited; computed from the page settings, so it is there also
// when the report has no cells.
QRectF InnenRahmen0(const Designer& d);
// The area an object may occupy: inner frame 0 or the whole sheet.
QRectF Bereich(const Designer& d, const Reportobjekt& o);

// Cells drawn at most: the settings panel allows no more, and cells outside
// the sheet or on top of one another show nothing new.
constexpr int kMaxZeilen = 100;
constexpr int kMaxSpalten = 9;
