/*
 * Manages a choice of several report objects: the current object plus the further indices in
 * weitere. These functions toggle entries, pick labels inside a rubber band, move all chosen
 * labels by arrow keys, and align or spread the chosen objects. Labels are held in zoomed canvas
 * twips, objects in sheet twips; Setzen converts back and keeps each object inside its area.
 * Ausrichten compares the object list before and after to tell whether anything changed.
 */
#include "mehrfachauswahl.h"

#include "ansicht.h"
#include "auswahl.h"
#include "raster.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An object's rectangle and area in twips of the sheet.
QRectF Lage(const Designer& d, const Reportobjekt& o) {
    // Objects that are not per page are offset by the left and top page margin plus the inner
    // margin.
    const QPointF ursprung =
        ProSeite(o) ? QPointF(0, 0)
                    : QPointF(double(d.Wert(Seite::RandLinks)) + d.Wert(Seite::InnenLinks),
                              double(d.Wert(Seite::RandOben)) + d.Wert(Seite::InnenOben));
    return {ursprung.x() + o.wert[Obj::Links], ursprung.y() + o.wert[Obj::Oben],
            double(o.wert[Obj::Breite]), double(o.wert[Obj::Hoehe])};
}

// The area divided by the zoom, which brings it to unzoomed sheet twips.
QRectF Flaeche(const Designer& d, const Reportobjekt& o) {
    const QRectF b = Bereich(d, o);
    return {b.topLeft() / d.zoom, b.size() / d.zoom};
}

int Twips(double wert) {
    // Rounds to the nearest whole twip and holds the result to the int range.
    return int(std::clamp(std::nearbyint(wert), -2147483648.0, 2147483647.0));
}

// Puts an object at a place of the sheet and size, kept inside its area as
// a move keeps it.
void Setzen(Designer& d, int i, QRectF lage) {
    Reportobjekt& o = d.Objekt(i);
    const QRectF f = Flaeche(d, o);
    lage.setWidth(std::min(lage.width(), f.width()));
    lage.setHeight(std::min(lage.height(), f.height()));
    const double x = std::min(std::max(lage.left(), f.left()), f.right() - lage.width());
    const double y = std::min(std::max(lage.top(), f.top()), f.bottom() - lage.height());
    // The area origin is recovered from Lage minus the stored offsets, so the stored left and top
    // stay relative to it.
    const QPointF ursprung = Lage(d, o).topLeft() - QPointF(o.wert[Obj::Links], o.wert[Obj::Oben]);
    o.wert[Obj::Links] = Twips(x - ursprung.x());
    o.wert[Obj::Oben] = Twips(y - ursprung.y());
    o.wert[Obj::Breite] = Twips(lage.width());
    o.wert[Obj::Hoehe] = Twips(lage.height());
}

void Verteilen(Designer& d, const std::vector<int>& wahl, bool waagrecht) {
    // With fewer than three objects the ends fix every position and nothing is left to spread.
    if (wahl.size() < 3) return;
    std::vector<std::pair<QRectF, int>> lagen;
    for (int i : wahl)
        lagen.push_back({Lage(d, d.Objekt(i)), i});
    auto anfang = [waagrecht](const QRectF& r) { return waagrecht ? r.left() : r.top(); };
    auto laenge = [waagrecht](const QRectF& r) { return waagrecht ? r.width() : r.height(); };
    // Stable sorting keeps the choice order among objects that start at the same place.
    std::stable_sort(lagen.begin(), lagen.end(), [&](const auto& a, const auto& b) {
        return anfang(a.first) < anfang(b.first);
    });
    double ende = 0;
    double summe = 0;
    for (const auto& [r, i] : lagen) {
        ende = std::max(ende, anfang(r) + laenge(r));
        summe += laenge(r);
    }
    const double start = anfang(lagen.front().first);
    // Starts 0, 100 and 500 with lengths 50, 50 and 100 give ende 600, summe 200 and a gap of (600
    // − 0 − 200) / 2 = 200, placing them at 0, 250 and 500.
    const double luecke = (ende - start - summe) / double(lagen.size() - 1);
    double pos = start;
    for (auto& [r, i] : lagen) {
        QRectF neu = r;
        if (waagrecht)
            neu.moveLeft(pos);
        else
            neu.moveTop(pos);
        Setzen(d, i, neu);
        pos += laenge(r) + luecke;
    }
}

} // namespace

std::vector<int> Ausgewaehlt(const Designer& d) {
    // The current object always comes first, followed by weitere in order.
    std::vector<int> alle{d.aktuell};
    alle.insert(alle.end(), d.weitere.begin(), d.weitere.end());
    return alle;
}

bool IstAusgewaehlt(const Designer& d, int i) {
    return i == d.aktuell || std::find(d.weitere.begin(), d.weitere.end(), i) != d.weitere.end();
}

// Drops indices out of range, the current object and repeats, keeping the first occurrence and the
// order.
void AuswahlBereinigen(Designer& d) {
    std::vector<int> gueltig;
    for (int i : d.weitere) {
        if (i >= 0 && i <= d.LetztesObjekt() && i != d.aktuell &&
            std::find(gueltig.begin(), gueltig.end(), i) == gueltig.end())
            gueltig.push_back(i);
    }
    d.weitere = std::move(gueltig);
}

// Returns whether the press was used: a running move is put down, the current object stays chosen,
// and any other object under the pointer is added or removed. False on empty space, where the
// canvas starts a band.
bool UmschaltDruecken(Designer& d, QPointF p) {
    if (d.bewegen) {
        Ablegen(d);
        return true;
    }
    const int i = ObjektAmPunkt(d, p);
    if (i < 0) return false;
    if (i == d.aktuell) return true;
    const auto stelle = std::find(d.weitere.begin(), d.weitere.end(), i);
    if (stelle != d.weitere.end())
        d.weitere.erase(stelle);
    else
        d.weitere.push_back(i);
    return true;
}

bool RahmenAuswaehlen(Designer& d, const QRectF& band, bool hinzufuegen) {
    const QRectF r = band.normalized();
    std::vector<int> drin;
    for (int i = 0; i < int(d.etiketten.size()); ++i) {
        if (r.contains(d.etiketten[size_t(i)])) drin.push_back(i);
    }
    if (drin.empty()) return false;
    const std::vector<int> vorher = Ausgewaehlt(d);
    if (hinzufuegen) {
        d.weitere.insert(d.weitere.end(), drin.begin(), drin.end());
    } else {
        // A replacing band keeps the current object when it is inside, otherwise makes the first
        // label inside current; cleaning then drops the current one from weitere.
        if (std::find(drin.begin(), drin.end(), d.aktuell) == drin.end())
            ObjektWaehlen(d, drin.front());
        d.weitere = drin;
    }
    AuswahlBereinigen(d);
    // The comparison is order-sensitive, so a change in order alone also counts as a change.
    return Ausgewaehlt(d) != vorher;
}

// Each chosen label allows offsets between its area's edges and its own; the tightest bounds over
// all of them clamp the wished offset. A label at 200 in an area starting at 50 allows at most
// −150 to the left.
QPointF GruppeBegrenzen(const Designer& d, QPointF wunsch) {
    constexpr double kWeit = std::numeric_limits<double>::max();
    double linksMin = -kWeit, linksMax = kWeit, obenMin = -kWeit, obenMax = kWeit;
    for (int i : Ausgewaehlt(d)) {
        const QRectF& e = d.etiketten[size_t(i)];
        const QRectF b = Bereich(d, d.Objekt(i));
        linksMin = std::max(linksMin, b.left() - e.left());
        obenMin = std::max(obenMin, b.top() - e.top());
        linksMax = std::min(linksMax, b.right() - e.right());
        obenMax = std::min(obenMax, b.bottom() - e.bottom());
    }
    return {std::min(std::max(wunsch.x(), linksMin), linksMax),
            std::min(std::max(wunsch.y(), obenMin), obenMax)};
}

// Only the further labels move; the current label is not moved here.
void WeitereVerschieben(Designer& d, QPointF versatz) {
    for (int i : d.weitere)
        d.etiketten[size_t(i)].translate(versatz);
}

bool PfeilSchieben(Designer& d, int taste, bool zehnfach) {
    int dx = 0;
    int dy = 0;
    switch (taste) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // Any arrow key counts as used, even when nothing moves: during a move, or with no valid
    // current label.
    if (d.bewegen || d.aktuell >= int(d.etiketten.size())) return true;
    const int schritte = zehnfach ? 10 : 1;
    const QPointF ecke = d.etiketten[size_t(d.aktuell)].topLeft();
    QPointF ziel = ecke;
    const bool waagrecht = dx != 0;
    double& wert = waagrecht ? ziel.rx() : ziel.ry();
    const int richtung = waagrecht ? dx : dy;
    for (int k = 0; k < schritte; ++k) {
        // With the grid on, each step goes to the next grid line; otherwise one display unit in
        // twips, times the zoom.
        wert = d.gitter.an ? NaechsteRasterlinie(d, wert, richtung, waagrecht)
                           : wert + richtung * double(Faktor(d.einheit)) * d.zoom;
    }
    // The whole group moves by one clamped offset, so none of the chosen labels leaves its area
    // and their spacing stays.
    const QPointF versatz = GruppeBegrenzen(d, ziel - ecke);
    if (versatz.isNull()) return true;
    for (int i : Ausgewaehlt(d)) {
        d.etiketten[size_t(i)].translate(versatz);
        EtikettUebernehmen(d, i);
    }
    d.gespeichert = false;
    ObjekteAnzeigen(d);
    return true;
}

bool Ausrichten(Designer& d, Ausrichtung wie) {
    // The choice is cleaned first so no stale index reaches Lage or Setzen.
    AuswahlBereinigen(d);
    const std::vector<int> wahl = Ausgewaehlt(d);
    const std::vector<Reportobjekt> vorher = d.report.objekte;
    QRectF alle;
    for (int i : wahl)
        alle |= Lage(d, d.Objekt(i));
    // The current object's size is the one the equal width and equal height choices copy.
    const QRectF erstes = Lage(d, d.Aktuell());
    if (wie == Ausrichtung::VerteilenWaagrecht || wie == Ausrichtung::VerteilenSenkrecht) {
        Verteilen(d, wahl, wie == Ausrichtung::VerteilenWaagrecht);
    } else {
        for (int i : wahl) {
            QRectF r = Lage(d, d.Objekt(i));
            switch (wie) {
            case Ausrichtung::Links:
                r.moveLeft(alle.left());
                break;
            case Ausrichtung::Rechts:
                r.moveRight(alle.right());
                break;
            case Ausrichtung::Oben:
                r.moveTop(alle.top());
                break;
            case Ausrichtung::Unten:
                r.moveBottom(alle.bottom());
                break;
            case Ausrichtung::MitteWaagrecht:
                // Centres on the union: a union from 0 to 400 and a width of 100 give a left of
                // 150.
                r.moveLeft(alle.center().x() - r.width() / 2);
                break;
            case Ausrichtung::MitteSenkrecht:
                r.moveTop(alle.center().y() - r.height() / 2);
                break;
            case Ausrichtung::GleicheBreite:
                r.setWidth(erstes.width());
                break;
            case Ausrichtung::GleicheHoehe:
                r.setHeight(erstes.height());
                break;
            default:
                break;
            }
            Setzen(d, i, r);
        }
    }
    // Nothing is marked unsaved when Setzen's clamping left every object as it was.
    if (d.report.objekte == vorher) return false;
    d.gespeichert = false;
    ObjekteAnzeigen(d);
    return true;
}
