#pragma once

// The designer's state: the report being edited with its file, and the
// canvas that shows it (cells, inner frames and one label per object, all
// in canvas twips, that is twips of the sheet times the zoom factor).

#include "drucken/report.h"
#include "masseinheit.h"

#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

constexpr std::array<double, 5> kZoomfaktoren = {0.25, 0.5, 1.0, 1.5, 2.0};

// The grid of the canvas: shown, and objects snap to it, while it is on.
struct Gitter {
    bool an = false;
    double abstand = 5 * 56.69; // twips of the sheet; 5 mm
};

// Pointer shapes over the canvas.
enum class Zeiger { Normal, Diagonal, LinksRechts, ObenUnten };

struct Designer {
    // --- the report and its file ---
    Reportdefinition report;
    Zellenmasse zellen;        // last computed: by ZellenZeichnen or the settings panel
    QString gespeicherterText; // report text last read from a file; "" after a save
    QString ordner;            // ends with "/"; "" for a report never saved or opened
    QString dateiname;
    QString startordner; // working folder at start; choosers begin there
    bool gespeichert = true;
    int reportStand = 0; // counts the reports prepared (new or opened)

    // --- view ---
    int aktuell = 0; // current object; there is always one
    // Objects selected beside the current one, in the order they were
    // added; the panels work on the current object alone.
    std::vector<int> weitere;
    int zoomIndex = 1;
    double zoom = 0.5;
    Einheit einheit = Einheit::Millimeter;
    // Twips of the canvas per screen pixel: labels are drawn on whole
    // pixels, so hit tests allow half a pixel; 0 tests exactly.
    double raster = 0;

    bool bewegen = false; // an object hangs at the pointer
    bool breiteAendern = false;
    bool hoeheAendern = false;
    bool einrichten = false; // window being prepared: no redraws
    Gitter gitter;
    // Moving and resizing snap to the grid, the objects and the cell; the
    // window turns this on, Alt held turns it off.
    bool fangen = false;
    // Guide lines of the last snap, canvas twips: a vertical line at x, a
    // horizontal one at y.
    std::optional<double> hilfslinieX;
    std::optional<double> hilfslinieY;
    // Where the pointer took hold of the moving label, relative to it; the
    // widths of the grab zones while no move runs.
    double griffX = 0;
    double griffY = 0;
    Zeiger zeiger = Zeiger::Normal;

    int zellenStand = 0;            // counts the times the cells were laid out
    std::vector<QRectF> zellRahmen; // cell frames, row by row
    std::vector<QRectF> innenRahmen;
    std::vector<QRectF> etiketten; // one label per object
    std::vector<QString> namen;    // captions, as in the "&Auswahl" menu
    // Every-cell labels relative to inner frame 0 as they were last
    // repeated in the other cells.
    std::vector<QRectF> kopien;

    QString posX = QStringLiteral("X:");
    QString posY = QStringLiteral("Y:");

    int LetztesObjekt() const { return report.LetztesObjekt(); }
    Reportobjekt& Objekt(int i) { return report.objekte[size_t(i)]; }
    const Reportobjekt& Objekt(int i) const { return report.objekte[size_t(i)]; }
    Reportobjekt& Aktuell() { return Objekt(aktuell); }
    int Wert(int feld) const { return report.seite[size_t(feld)]; }
};

// An object placed once per sheet; every other value counts as every cell
// in the designer, as the panel shows it.
inline bool ProSeite(const Reportobjekt& o) {
    return o.wert[Obj::Platzierung] != InJederZelle;
}
