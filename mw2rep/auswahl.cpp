/*
 * Handles the mouse and keys on the canvas labels. A press on the current label chooses by its
 * grab zones between resizing and moving; that state stays in the Designer's bewegen,
 * breiteAendern, hoeheAendern, griffX and griffY until EtikettLoslassen or Ablegen ends it. Moves
 * and resizes snap through FangenBewegen and FangenKante and are held inside the object's area;
 * the end converts labels from canvas values back to the objects' sheet twips.
 */
#include "auswahl.h"

#include "ansicht.h"
#include "mehrfachauswahl.h"
#include "raster.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>

namespace {

// Labels lie on whole pixels: a point within half a pixel of an edge is on it.
bool Enthaelt(const Designer& d, const QRectF& r, QPointF p) {
    const double t = d.raster / 2;
    return p.x() >= r.left() - t && p.x() <= r.right() + t && p.y() >= r.top() - t &&
           p.y() <= r.bottom() + t;
}

double Mindestmass(const Designer& d) {
    // Frames and lines may shrink to 15 twips, the others to 100, scaled to the canvas: at zoom
    // 0.5 that is 7.5 or 50.
    return (d.Objekt(d.aktuell).wert[Obj::Art] == Rahmenobjekt ? 15.0 : 100.0) * d.zoom;
}

int Twips(double wert) {
    // Rounds to the nearest integer and clamps to int's range so the cast stays defined.
    const double r = std::nearbyint(wert);
    return int(std::clamp(r, -2147483648.0, 2147483647.0));
}

} // namespace

bool AufAktuellemEtikett(const Designer& d, QPointF p) {
    // While a move runs no point counts as on the label, so a press goes to the canvas, where
    // LeinwandDruecken drops the move.
    if (d.bewegen || d.aktuell < 0 || d.aktuell >= int(d.etiketten.size())) return false;
    return Enthaelt(d, d.etiketten[size_t(d.aktuell)], p);
}

int ObjektAmPunkt(const Designer& d, QPointF p) {
    int wahl = -1;
    double links = 0;
    double oben = 0;
    for (int i = 0; i < int(d.etiketten.size()); ++i) {
        const QRectF& e = d.etiketten[size_t(i)];
        if (!Enthaelt(d, e, p)) continue;
        // The first hit counts whatever its corner: a label at the sheet's
        // left or top edge (0) can be chosen too.
        if (wahl < 0 || (e.left() > links && e.top() > oben)) {
            wahl = i;
            links = e.left();
            oben = e.top();
        }
    }
    return wahl;
}

void ObjektWaehlen(Designer& d, int i) {
    if (i >= 0 && i <= d.LetztesObjekt()) d.aktuell = i;
}

void LeinwandDruecken(Designer& d, QPointF p) {
    if (d.bewegen) {
        Ablegen(d);
        return;
    }
    const int wahl = ObjektAmPunkt(d, p);
    // A press beside every label or on the current one changes nothing.
    if (wahl < 0 || wahl == d.aktuell) return;
    // A press on an object chosen beside the current one makes it current
    // and keeps the choice, so that the next press takes hold of them all.
    const auto stelle = std::find(d.weitere.begin(), d.weitere.end(), wahl);
    // The chosen object's slot among the extras takes the old current one, so the group keeps its
    // members; a press outside the group drops it.
    if (stelle != d.weitere.end())
        *stelle = d.aktuell;
    else
        d.weitere.clear();
    ObjektWaehlen(d, wahl);
}

double Griffzone(double laenge, double zoom) {
    // The thresholds scale with zoom; at zoom 1 a width of 1000 gives 250, 100 gives 50 and 30
    // gives 15.
    if (laenge >= 200 * zoom) return laenge / 4;
    if (laenge >= 50 * zoom) return 50 * zoom;
    // Only frames and lines get this small; the far half of the edge grabs.
    return laenge / 2;
}

bool EtikettDruecken(Designer& d, QPointF p, Maustaste taste) {
    // Only the right button returns true.
    if (taste == Maustaste::Rechts) return true;
    if (taste != Maustaste::Links) return false;
    d.gespeichert = false;
    if (d.breiteAendern || d.hoeheAendern) {
        GroesseAendern(d, p.x(), p.y());
        PositionAnzeigen(d, p.x(), p.y());
        return false;
    }
    ObjektWaehlen(d, d.aktuell);
    const QRectF& e = d.etiketten[size_t(d.aktuell)];
    d.griffX = Griffzone(e.width(), d.zoom);
    d.griffY = Griffzone(e.height(), d.zoom);
    // p is relative to the label's corner, as it is compared with the width; the move branch keeps
    // it in griffX and griffY, which LeinwandBewegen subtracts from the canvas point to get the
    // new corner.
    const bool rechts = p.x() > e.width() - d.griffX;
    const bool unten = p.y() > e.height() - d.griffY;
    if (rechts && unten) {
        d.zeiger = Zeiger::Diagonal;
        d.breiteAendern = d.hoeheAendern = true;
    } else if (rechts) {
        d.zeiger = Zeiger::LinksRechts;
        d.breiteAendern = true;
    } else if (unten) {
        d.zeiger = Zeiger::ObenUnten;
        d.hoeheAendern = true;
    } else {
        d.griffX = p.x();
        d.griffY = p.y();
        d.bewegen = true;
    }
    return false;
}

void GroesseAendern(Designer& d, double x, double y) {
    if (d.bewegen) return;
    QRectF& e = d.etiketten[size_t(d.aktuell)];
    const QRectF bereich = Bereich(d, d.Aktuell());
    const double minimum = Mindestmass(d);
    if (d.breiteAendern) {
        const Fang f = FangenKante(d, e.left() + x, true);
        d.hilfslinieX = f.linie;
        // x is label-relative and snapped at its canvas position; the width is capped at the
        // area's right edge and then raised to the minimum, so the minimum wins over the cap.
        e.setWidth(std::max(std::min(x + f.verschiebung, bereich.right() - e.left()), minimum));
    }
    if (d.hoeheAendern) {
        const Fang f = FangenKante(d, e.top() + y, false);
        d.hilfslinieY = f.linie;
        e.setHeight(std::max(std::min(y + f.verschiebung, bereich.bottom() - e.top()), minimum));
    }
}

void EtikettBewegen(Designer& d, QPointF p) {
    // Moves are tracked by LeinwandBewegen; here only a resize and the position display.
    if (d.bewegen) return;
    if (d.breiteAendern || d.hoeheAendern) GroesseAendern(d, p.x(), p.y());
    PositionAnzeigen(d, p.x(), p.y());
}

void EtikettLoslassen(Designer& d) {
    if (!d.breiteAendern && !d.hoeheAendern) return;
    d.breiteAendern = d.hoeheAendern = false;
    d.hilfslinieX.reset();
    d.hilfslinieY.reset();
    const QRectF& e = d.etiketten[size_t(d.aktuell)];
    Reportobjekt& o = d.Aktuell();
    // Example: a width of 600 canvas twips at zoom 0.5 stores 1200.
    o.wert[Obj::Breite] = Twips(e.width() / d.zoom);
    o.wert[Obj::Hoehe] = Twips(e.height() / d.zoom);
    d.zeiger = Zeiger::Normal;
    ZellkopienZeichnen(d);
}

void BewegenBegrenzt(Designer& d, QPointF ecke) {
    QRectF& e = d.etiketten[size_t(d.aktuell)];
    if (!d.weitere.empty()) {
        // With extras chosen, GruppeBegrenzen bounds the shift for the whole group, which then
        // moves together.
        const QPointF versatz = GruppeBegrenzen(d, ecke - e.topLeft());
        e.translate(versatz);
        WeitereVerschieben(d, versatz);
        PositionAnzeigen(d, e.x(), e.y());
        return;
    }
    const QRectF bereich = Bereich(d, d.Aktuell());
    // Left and top first, so that an object larger than its area rests
    // against the right and bottom edges.
    double x = std::max(ecke.x(), bereich.left());
    double y = std::max(ecke.y(), bereich.top());
    // Example: area 0 to 1000 and width 1200 gives x = max(ecke, 0), then min with -200, so the
    // label stands at -200.
    x = std::min(x, bereich.right() - e.width());
    y = std::min(y, bereich.bottom() - e.height());
    e.moveTo(x, y);
    PositionAnzeigen(d, x, y);
}

void LeinwandBewegen(Designer& d, QPointF p) {
    if (!d.bewegen) {
        PositionAnzeigen(d, p.x(), p.y());
        return;
    }
    QPointF ecke = p - QPointF(d.griffX, d.griffY);
    const QRectF ziel(ecke, d.etiketten[size_t(d.aktuell)].size());
    const Fang x = FangenBewegen(d, ziel, true);
    const Fang y = FangenBewegen(d, ziel, false);
    ecke += QPointF(x.verschiebung, y.verschiebung);
    BewegenBegrenzt(d, ecke);
    // A label held back by its area's edge does not stand at the line.
    const QPointF stand = d.etiketten[size_t(d.aktuell)].topLeft();
    // The bound leaves the corner at ecke unless an edge held it, so an exact comparison tells
    // whether the snap took effect.
    d.hilfslinieX = stand.x() == ecke.x() ? x.linie : std::nullopt;
    d.hilfslinieY = stand.y() == ecke.y() ? y.linie : std::nullopt;
}

void EtikettUebernehmen(Designer& d, int i) {
    const QRectF& e = d.etiketten[size_t(i)];
    Reportobjekt& o = d.Objekt(i);
    double x = e.left() / d.zoom;
    double y = e.top() / d.zoom;
    if (!ProSeite(o)) {
        // Every-cell objects are measured from inner frame 0: at zoom 0.5 a left of 600 with
        // RandLinks 500 and InnenLinks 100 gives 1200 - 600 = 600.
        x -= double(d.Wert(Seite::RandLinks)) + d.Wert(Seite::InnenLinks);
        y -= double(d.Wert(Seite::RandOben)) + d.Wert(Seite::InnenOben);
    }
    o.wert[Obj::Links] = Twips(x);
    o.wert[Obj::Oben] = Twips(y);
}

void Ablegen(Designer& d) {
    if (!d.bewegen) return;
    // Every object Ausgewaehlt yields takes its label's place, not only the current one.
    for (int i : Ausgewaehlt(d))
        EtikettUebernehmen(d, i);
    ZellkopienZeichnen(d);
    d.zeiger = Zeiger::Normal;
    d.bewegen = false;
    d.hilfslinieX.reset();
    d.hilfslinieY.reset();
}

bool LeinwandTaste(Designer& d, int taste) {
    if (!d.bewegen) return false;
    const QPointF ecke = d.etiketten[size_t(d.aktuell)].topLeft();
    switch (taste) {
    case Qt::Key_Left:
        // Arrow keys shift by one canvas twip through BewegenBegrenzt, without snapping; Return or
        // Enter drops, and the result tells whether the key was used.
        BewegenBegrenzt(d, ecke + QPointF(-1, 0));
        return true;
    case Qt::Key_Right:
        BewegenBegrenzt(d, ecke + QPointF(1, 0));
        return true;
    case Qt::Key_Up:
        BewegenBegrenzt(d, ecke + QPointF(0, -1));
        return true;
    case Qt::Key_Down:
        BewegenBegrenzt(d, ecke + QPointF(0, 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Ablegen(d);
        return true;
    default:
        return false;
    }
}
