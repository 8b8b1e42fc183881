/*
 * Works out snapping one axis at a time. The lines are the start, centre and end of each
 * unselected label and of the current object's area. The nearest line within Fangweite wins;
 * failing that, with the grid on, the start corner goes to the nearest grid line with no limit on
 * distance. Grid spacing is kept in sheet twips and multiplied by the zoom to give canvas twips,
 * counted from the start of the area. The switch and spacing persist through Zusatzeinstellungen.
 */
#include "raster.h"

#include "ansicht.h"
#include "gemeinsam/zusatzeinstellungen.h"
#include "wertpruefen.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kSchalter = QStringLiteral("Reportgenerator/Raster");
const QString kAbstand = QStringLiteral("Reportgenerator/Rasterabstand");

constexpr double kFangPixel = 5;
// Used when d.raster is not positive; five pixels then make 75 canvas twips of reach.
constexpr double kTwipsJePixel = 15; // 96 dpi, when no window tells otherwise

double Anfang(const QRectF& r, bool waagrecht) {
    return waagrecht ? r.left() : r.top();
}
double Laenge(const QRectF& r, bool waagrecht) {
    return waagrecht ? r.width() : r.height();
}

void Kanten(std::vector<double>& linien, const QRectF& r, bool waagrecht) {
    const double a = Anfang(r, waagrecht);
    const double l = Laenge(r, waagrecht);
    linien.insert(linien.end(), {a, a + l / 2, a + l});
}

// The current object and every object in weitere count as selected.
bool Gewaehlt(const Designer& d, int i) {
    return i == d.aktuell || std::find(d.weitere.begin(), d.weitere.end(), i) != d.weitere.end();
}

// The line nearest to one of the points within reach.
std::optional<std::pair<double, double>>
Naechste(const std::vector<double>& linien, std::initializer_list<double> punkte, double weite) {
    // The shift is line minus point, so adding it puts that point on the line. Because of the
    // strict comparison, a tie keeps the first pair found.
    std::optional<std::pair<double, double>> beste; // shift, line
    for (double p : punkte) {
        for (double l : linien) {
            const double abstand = l - p;
            if (std::abs(abstand) > weite) continue;
            if (!beste || std::abs(abstand) < std::abs(beste->first)) beste = {{abstand, l}};
        }
    }
    return beste;
}

} // namespace

double Fangweite(const Designer& d) {
    return kFangPixel * (d.raster > 0 ? d.raster : kTwipsJePixel);
}

// For example, with origin 1000, spacing 567 and zoom 1, a value of 1900 gives 900/567 ≈ 1.59,
// which rounds to 2, so the line is at 2134.
double Rasterlinie(const Designer& d, double wert, bool waagrecht) {
    const double ursprung = Anfang(Bereich(d, d.Objekt(d.aktuell)), waagrecht);
    const double g = d.gitter.abstand * d.zoom;
    return ursprung + std::round((wert - ursprung) / g) * g;
}

double NaechsteRasterlinie(const Designer& d, double wert, int richtung, bool waagrecht) {
    const double ursprung = Anfang(Bereich(d, d.Objekt(d.aktuell)), waagrecht);
    const double g = d.gitter.abstand * d.zoom;
    // Positions lie on whole twips: a corner within half a twip of a line is on it.
    const double halb = 0.5 * d.zoom;
    const double k = (wert - ursprung) / g;
    const double schritte =
        richtung > 0 ? std::floor(k + halb / g) + 1 : std::ceil(k - halb / g) - 1;
    return ursprung + schritte * g;
}

// Selected labels are left out; the current one's own edges would otherwise always lie at distance
// zero. The area's three lines come last.
std::vector<double> Fanglinien(const Designer& d, bool waagrecht) {
    std::vector<double> linien;
    for (int i = 0; i < int(d.etiketten.size()); ++i) {
        if (!Gewaehlt(d, i)) Kanten(linien, d.etiketten[size_t(i)], waagrecht);
    }
    Kanten(linien, Bereich(d, d.Objekt(d.aktuell)), waagrecht);
    return linien;
}

Fang FangenBewegen(const Designer& d, const QRectF& e, bool waagrecht) {
    if (!d.fangen) return {};
    const double a = Anfang(e, waagrecht);
    const double l = Laenge(e, waagrecht);
    // All three points of the label compete, and the result may move the label by its centre or
    // far edge.
    if (const auto n = Naechste(Fanglinien(d, waagrecht), {a, a + l / 2, a + l}, Fangweite(d)))
        return {n->first, n->second};
    if (!d.gitter.an) return {};
    const double linie = Rasterlinie(d, a, waagrecht);
    return {linie - a, linie};
}

Fang FangenKante(const Designer& d, double kante, bool waagrecht) {
    if (!d.fangen) return {};
    if (const auto n = Naechste(Fanglinien(d, waagrecht), {kante}, Fangweite(d)))
        return {n->first, n->second};
    if (!d.gitter.an) return {};
    const double linie = Rasterlinie(d, kante, waagrecht);
    return {linie - kante, linie};
}

// A missing switch reads as off. A missing or out-of-range spacing leaves the current spacing as
// it is.
void RasterLaden(Designer& d, const QString& programmordner) {
    const Zusatzeinstellungen e(programmordner);
    // Only what RasterSichern writes switches the grid on.
    const QString an = e.Wert(kSchalter).toString();
    d.gitter.an = an == QStringLiteral("true");
    bool zahl = false;
    const double abstand = e.Wert(kAbstand).toDouble(&zahl);
    // A damaged value gives the default spacing, not a grid of no width.
    if (zahl && abstand >= kRasterMinimum && abstand <= kRasterMaximum) d.gitter.abstand = abstand;
}

void RasterSichern(const Designer& d, const QString& programmordner) {
    Zusatzeinstellungen e(programmordner);
    e.Setzen(kSchalter, d.gitter.an);
    e.Setzen(kAbstand, d.gitter.abstand);
}

// The check rounds to whole twips, with .5 going down, but the stored spacing is the unrounded
// value clamped to the limits. For example, 19.6 twips checks as 20 and is accepted, and is stored
// as 20.
bool RasterabstandSetzen(Designer& d, const QString& text) {
    const double zahl = MassRunden(DezimalLesen(text), d.einheit);
    const double twips = zahl * double(Faktor(d.einheit));
    // The range is checked in whole twips, as every length the designer takes.
    const Wertpruefung w = WertPruefen(qint64(std::floor(twips + 0.499)), qint64(kRasterMinimum),
                                       qint64(kRasterMaximum), true, d.einheit);
    if (!w.akzeptiert) return false;
    d.gitter.abstand = std::clamp(twips, kRasterMinimum, kRasterMaximum);
    return true;
}
