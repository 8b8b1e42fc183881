/*
 * Turns the report held in the Designer into canvas geometry: the zoom factor, cell and
 * inner-frame rectangles, one label rectangle per object and the offsets of every-cell labels,
 * plus captions, the position text and scroll ranges. Canvas values are sheet twips times zoom.
 * ZellenZeichnen must run before ObjekteAnzeigen, since InnenRahmen0 takes the inner size from
 * d.zellen, and ZellkopienZeichnen works on the labels ObjekteAnzeigen leaves.
 */
#include "ansicht.h"

#include "mehrfachauswahl.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

const char* const kArtNamen[] = {"Feldobjekt", "Textobjekt", "Kombiobjekt", "Grafikobjekt",
                                 "Rahmen-/Linienobjekt"};

double Z(const Designer& d, qint64 twips) {
    return double(twips) * d.zoom;
}

// Scroll steps of 10 canvas twips over a length of the sheet.
Bildlauf Lauf(double laenge) {
    Bildlauf b;
    const double maximum = std::floor(laenge / 10);
    // Example: a canvas 5000 long gives maximum 500, small step 5 and large step 100; below 10
    // gives 0, and the cap keeps the int conversion in range.
    b.maximum = maximum > 0 ? int(std::min(maximum, 1e9)) : 0;
    b.klein = b.maximum / 100;
    b.gross = b.maximum / 5;
    return b;
}

} // namespace

QString ObjektName(const Designer& d, int i) {
    const Reportobjekt& o = d.Objekt(i);
    const int art = o.wert[Obj::Art];
    QString name = QString::number(i) + QStringLiteral(": ");
    // Only a kind within kArtNamen gets a name; content follows for field to graphic objects, cut
    // after 20 characters.
    if (art >= 0 && art <= Rahmenobjekt) name += QString::fromUtf8(kArtNamen[art]);
    if (art >= Feldobjekt && art <= Grafikobjekt) {
        name += QStringLiteral(" (");
        if (o.inhalt.size() > 20)
            name += o.inhalt.left(20) + QStringLiteral("...)");
        else
            name += o.inhalt + QLatin1Char(')');
    }
    return name;
}

void AuswahlmenueAufbauen(Designer& d) {
    d.namen.clear();
    for (int i = 0; i <= d.LetztesObjekt(); ++i)
        d.namen.push_back(ObjektName(d, i));
}

void AnsichtVorbereiten(Designer& d) {
    AnsichtSetzen(d, 1);
    ReportLesung r = ReportLesen(d.gespeicherterText);
    // A text lacking its page or its object line is replaced by the text of a new report and read
    // again.
    if (!r.seitenzeile || !r.objektzeile) {
        d.gespeicherterText = NeuerReportText();
        d.report.name = QStringLiteral("Neuer Report");
        r = ReportLesen(d.gespeicherterText);
    }
    d.report.seite = r.definition.seite;
    d.report.objekte = std::move(r.definition.objekte);
    d.aktuell = 0;
    d.weitere.clear();
    ++d.reportStand;
    // A loaded report starts with no move, resize or extra choice running.
    d.bewegen = d.breiteAendern = d.hoeheAendern = false;
    d.zeiger = Zeiger::Normal;
    AuswahlmenueAufbauen(d);
    ZellenZeichnen(d);
    ObjekteAnzeigen(d);
}

void AnsichtSetzen(Designer& d, int index) {
    // An index outside the factor table leaves the zoom as it was; while einrichten is set, or
    // when the factor is unchanged, nothing is redrawn.
    if (index < 0 || index >= int(kZoomfaktoren.size())) return;
    const double vorher = d.zoom;
    d.zoomIndex = index;
    d.zoom = kZoomfaktoren[size_t(index)];
    if (!d.einrichten && d.zoom != vorher) {
        ZellenZeichnen(d);
        ObjekteAnzeigen(d);
    }
}

QSizeF Leinwandgroesse(const Designer& d) {
    return {std::max(0.0, Z(d, d.Wert(Seite::Breite))), std::max(0.0, Z(d, d.Wert(Seite::Hoehe)))};
}

Bildlauf BildlaufH(const Designer& d) {
    return Lauf(Leinwandgroesse(d).width());
}

Bildlauf BildlaufV(const Designer& d) {
    return Lauf(Leinwandgroesse(d).height());
}

QRectF InnenRahmen0(const Designer& d) {
    // Margin and inner offset are summed in 64 bits before scaling.
    const double x = Z(d, qint64(d.Wert(Seite::RandLinks)) + d.Wert(Seite::InnenLinks));
    const double y = Z(d, qint64(d.Wert(Seite::RandOben)) + d.Wert(Seite::InnenOben));
    return {x, y, Z(d, d.zellen.innenBreite), Z(d, d.zellen.innenHoehe)};
}

QRectF Bereich(const Designer& d, const Reportobjekt& o) {
    // Per-page objects may use the whole sheet from its corner; the others stay inside inner frame
    // 0.
    if (ProSeite(o)) return {QPointF(0, 0), Leinwandgroesse(d)};
    return InnenRahmen0(d);
}

void ZellenZeichnen(Designer& d) {
    d.zellen = ZellenBerechnen(d.report.seite);
    ++d.zellenStand;
    d.zellRahmen.clear();
    d.innenRahmen.clear();
    const Zellenmasse& z = d.zellen;
    const int zeilen = std::min(d.Wert(Seite::Zeilen), kMaxZeilen);
    const int spalten = std::min(d.Wert(Seite::Spalten), kMaxSpalten);
    for (int r = 0; r < zeilen; ++r) {
        // Row 0 and column 0 are always drawn; a later one stops at a non-positive size or once
        // its offset from the margin passes the sheet: height 1000 on a sheet 2500 high gives rows
        // at 0, 1000 and 2000, and 3000 stops.
        if (r > 0 && (z.hoehe <= 0 || qint64(r) * z.hoehe > d.Wert(Seite::Hoehe))) break;
        for (int c = 0; c < spalten; ++c) {
            if (c > 0 && (z.breite <= 0 || qint64(c) * z.breite > d.Wert(Seite::Breite))) break;
            const QRectF zelle(Z(d, qint64(d.Wert(Seite::RandLinks)) + qint64(c) * z.breite),
                               Z(d, qint64(d.Wert(Seite::RandOben)) + qint64(r) * z.hoehe),
                               Z(d, z.breite), Z(d, z.hoehe));
            d.zellRahmen.push_back(zelle);
            d.innenRahmen.push_back(QRectF(zelle.x() + Z(d, d.Wert(Seite::InnenLinks)),
                                           zelle.y() + Z(d, d.Wert(Seite::InnenOben)),
                                           Z(d, z.innenBreite), Z(d, z.innenHoehe)));
        }
    }
}

void ObjekteAnzeigen(Designer& d) {
    const int n = d.LetztesObjekt() + 1;
    AuswahlBereinigen(d);
    d.etiketten.assign(size_t(n), QRectF());
    // Captions are rebuilt when the object count no longer matches them.
    if (int(d.namen.size()) != n) AuswahlmenueAufbauen(d);
    const QPointF innen = InnenRahmen0(d).topLeft();
    for (int i = 0; i < n; ++i) {
        const Reportobjekt& o = d.Objekt(i);
        const QPointF ursprung = ProSeite(o) ? QPointF(0, 0) : innen;
        d.etiketten[size_t(i)] =
            QRectF(ursprung.x() + Z(d, o.wert[Obj::Links]), ursprung.y() + Z(d, o.wert[Obj::Oben]),
                   Z(d, o.wert[Obj::Breite]), Z(d, o.wert[Obj::Hoehe]));
    }
    ZellkopienZeichnen(d);
    // The position display shows the current object's label corner.
    if (d.aktuell >= 0 && d.aktuell < n) {
        const QRectF& e = d.etiketten[size_t(d.aktuell)];
        PositionAnzeigen(d, e.x(), e.y());
    }
}

void ZellkopienZeichnen(Designer& d) {
    d.kopien.clear();
    const QPointF innen = InnenRahmen0(d).topLeft();
    for (int i = 0; i <= d.LetztesObjekt() && i < int(d.etiketten.size()); ++i) {
        if (ProSeite(d.Objekt(i))) continue;
        // Stored as offsets from inner frame 0's corner.
        d.kopien.push_back(d.etiketten[size_t(i)].translated(-innen));
    }
}

void PositionAnzeigen(Designer& d, double x, double y) {
    const double f = double(Faktor(d.einheit));
    // Divides by the zoom back to sheet twips, then by the unit's factor, before rounding for the
    // unit.
    d.posX = QStringLiteral("X: ") + ZahlText(MassRunden(x / d.zoom / f, d.einheit));
    d.posY = QStringLiteral("Y: ") + ZahlText(MassRunden(y / d.zoom / f, d.einheit));
}

QString Titel(const Designer& d) {
    return d.ordner + d.dateiname + QStringLiteral(" (") + d.report.name + QLatin1Char(')');
}
