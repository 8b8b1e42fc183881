/*
 * Moves the zoom along a fixed ladder of factors, fits the sheet to a view, sets a free factor and
 * shifts the view so that the point under the pointer stays put.
 */
#include "zoom.h"

#include "ansicht.h"

#include <algorithm>
#include <cmath>

double NaechsteZoomstufe(double zoom, int richtung) {
    // A factor within a hair of a step counts as that step.
    constexpr double kHaar = 1e-6;
    if (richtung > 0) {
        for (double s : kZoomstufen) {
            // Going up from 0.5, the first step above 0.500001 is 0.67; from 0.4 it is 0.5.
            if (s > zoom + kHaar) return s;
        }
        return kZoomstufen.back();
    }
    for (auto s = kZoomstufen.rbegin(); s != kZoomstufen.rend(); ++s) {
        if (*s < zoom - kHaar) return *s;
    }
    return kZoomstufen.front();
}

double FensterZoom(const Designer& d, QSizeF sicht) {
    const double breite = d.Wert(Seite::Breite);
    const double hoehe = d.Wert(Seite::Hoehe);
    if (breite <= 0 || hoehe <= 0 || sicht.isEmpty()) return d.zoom;
    // The smaller ratio wins, so both width and height fit.
    return std::clamp(std::min(sicht.width() / breite, sicht.height() / hoehe), kZoomMinimum,
                      kZoomMaximum);
}

void ZoomFreiSetzen(Designer& d, double zoom) {
    zoom = std::clamp(zoom, kZoomMinimum, kZoomMaximum);
    const auto stufe = std::find(kZoomfaktoren.begin(), kZoomfaktoren.end(), zoom);
    if (stufe != kZoomfaktoren.end()) {
        AnsichtSetzen(d, int(stufe - kZoomfaktoren.begin()));
        return;
    }
    const double vorher = d.zoom;
    d.zoomIndex = -1;
    d.zoom = zoom;
    if (!d.einrichten && d.zoom != vorher) {
        ZellenZeichnen(d);
        ObjekteAnzeigen(d);
    }
}

QPointF AnsichtNachZoom(QPointF zeiger, QPointF ansicht, double vorher, double nachher) {
    const QPointF imFenster = zeiger - ansicht;
    // The sheet point scales by nachher/vorher, and its offset in the window is kept. Pointer 200
    // with the view at 100, zooming from 1 to 2, gives 400 − 100 = 300.
    return zeiger / vorher * nachher - imFenster;
}
