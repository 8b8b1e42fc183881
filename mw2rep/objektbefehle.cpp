/*
 * Carries out the list commands on the designer's object list: adding objects with per-kind
 * defaults or as copies, removing one or several chosen objects after a question, moving the
 * current object in the print order and changing its kind. Adding, removing and reordering leave
 * d.aktuell at a valid index, then rebuild the choice menu with AuswahlmenueAufbauen and redraw
 * with ObjekteAnzeigen. ObjektVorgaben always starts from SchriftVorgaben, so every kind begins
 * with the same font values before its own changes.
 */
#include "objektbefehle.h"

#include "ansicht.h"
#include "drucken/hilfen.h"
#include "gemeinsam/dienste.h"
#include "mehrfachauswahl.h"
#include "plattform/dialoge.h"

#include <algorithm>
#include <climits>
#include <cmath>

// ObjektVorgaben relies on these font values being set before its per-kind changes.
void SchriftVorgaben(Reportobjekt& o) {
    o.schrift = QStringLiteral("Arial");
    o.wert[Obj::Groesse] = 10;
    for (int f : {Obj::Fett, Obj::Kursiv, Obj::Unterstrichen, Obj::Hoch, Obj::Farbe})
        o.wert[size_t(f)] = 0;
    o.wert[Obj::Prozent] = 120;
    o.wert[Obj::Ausrichtung] = 0;
}

void ObjektVorgaben(Reportobjekt& o) {
    SchriftVorgaben(o);
    // Kinds without text clear the font name set just above; a frame's 100 percent is what the
    // panel shows as "Rahmen drucken" unchecked, and a picture's 0 percent is scaling by the
    // object's measures.
    switch (o.wert[Obj::Art]) {
    case Textobjekt:
    case Kombiobjekt:
        o.inhalt = QStringLiteral("Neues Objekt");
        break;
    case Grafikobjekt:
        o.wert[Obj::Prozent] = 0;
        o.wert[Obj::Zusatz] = 1;
        o.inhalt.clear();
        o.schrift.clear();
        break;
    case Rahmenobjekt:
        o.wert[Obj::Prozent] = 100;
        o.inhalt.clear();
        o.schrift.clear();
        break;
    default: // field objects and unknown kinds
        o.inhalt.clear();
        break;
    }
}

// Assigns the whole object, kind, place, text and values, over the target; both indexes must be
// valid.
void ObjektUebertragen(Designer& d, int ziel, int quelle) {
    d.Objekt(ziel) = d.Objekt(quelle);
}

namespace {

// With the grid on, a copy goes to the next grid lines right and below, as
// far as its area allows, so that it does not hide the object it copies.
void KopieVersetzen(const Designer& d, Reportobjekt& o) {
    // The area is the page for an object printed once per page, else the cell's inner area.
    const bool seite = ProSeite(o);
    const qint64 flaeche[2] = {seite ? d.Wert(Seite::Breite) : d.zellen.innenBreite,
                               seite ? d.Wert(Seite::Hoehe) : d.zellen.innenHoehe};
    const double g = d.gitter.abstand;
    for (int achse = 0; achse < 2; ++achse) {
        int& pos = o.wert[size_t(achse == 0 ? Obj::Links : Obj::Oben)];
        const int groesse = o.wert[size_t(achse == 0 ? Obj::Breite : Obj::Hoehe)];
        // With g = 567 and pos = 1000 the next line is 2 * 567 = 1134; an object already on 1134
        // gives floor(1134.5 / 567) + 1 = 3, so it still moves a full step to 1701.
        const double linie = (std::floor((pos + 0.5) / g) + 1) * g;
        // The target is capped so the far edge stays inside the area.
        const qint64 ziel = std::min<qint64>(std::llround(linie), flaeche[achse] - groesse);
        // Clamping to at least pos means a copy never moves left or up: with area 5000, width 4500
        // and pos 800 the cap gives 500, so pos stays 800.
        pos = int(std::clamp<qint64>(ziel, pos, INT_MAX));
    }
}

} // namespace

bool ObjektAnlegen(Designer& d, Anlegen wie) {
    d.gespeichert = false;
    // The last index reaching kMaxObjekte - 1 means the list already holds kMaxObjekte objects.
    if (d.LetztesObjekt() >= kMaxObjekte - 1) {
        dienste().dialoge->Meldung(QStringLiteral("Maximale Anzahl von ") +
                                   QString::number(kMaxObjekte) +
                                   QStringLiteral(" Objekten bereits erreicht!"));
        return false;
    }
    // Kept before push_back, which changes d.aktuell; the kind and the copy are both read from
    // this index.
    const int vorher = d.aktuell;
    d.weitere.clear();
    Reportobjekt neu;
    neu.wert[Obj::Art] = d.Objekt(vorher).wert[Obj::Art];
    // The count of characters is not part of the command; a fresh object
    // starts without a limit rather than with a value the panel refuses.
    neu.wert[Obj::Zusatz] = 0;
    d.report.objekte.push_back(neu);
    d.aktuell = d.LetztesObjekt();
    // For a copy these defaults are overwritten wholly by ObjektUebertragen just below.
    ObjektVorgaben(d.Aktuell());
    if (wie == Anlegen::Kopie) {
        ObjektUebertragen(d, d.aktuell, vorher);
        if (d.gitter.an) KopieVersetzen(d, d.Aktuell());
    } else {
        Reportobjekt& o = d.Aktuell();
        const Zellenmasse& z = d.zellen;
        o.wert[Obj::Links] = int(Abrunden(z.innenBreite, 4));
        o.wert[Obj::Oben] = int(Abrunden(z.innenHoehe, 4));
        o.wert[Obj::Breite] = int(Abrunden(z.innenBreite, 2));
        o.wert[Obj::Hoehe] = int(Abrunden(z.innenHoehe, 2));
        // A fresh object is always printed per cell with both flags off, whatever the previous
        // object had.
        o.wert[Obj::Platzierung] = InJederZelle;
        o.wert[Obj::LeerIgnorieren] = 0;
        o.wert[Obj::VariableHoehe] = 0;
    }
    AuswahlmenueAufbauen(d);
    ObjekteAnzeigen(d);
    return true;
}

namespace {

// Several chosen objects go together, after one question; the current one
// stays when all objects are chosen, as the list is never empty.
bool MehrereEntfernen(Designer& d) {
    AuswahlBereinigen(d);
    std::vector<int> weg = Ausgewaehlt(d);
    // When every object is chosen, the current one, which Ausgewaehlt puts first, is kept out:
    // with 3 objects all chosen, size 3 exceeds last index 2.
    if (int(weg.size()) > d.LetztesObjekt()) weg.erase(weg.begin());
    if (!dienste().dialoge->Frage(QString::number(weg.size()) +
                                  QStringLiteral(" Objekte aus der Liste entfernen?"))) {
        ObjekteAnzeigen(d);
        return false;
    }
    // Sorted and erased from the back, so each later erase still finds its index unchanged.
    std::sort(weg.begin(), weg.end());
    const int erstes = weg.front();
    const bool aktuellBleibt = std::find(weg.begin(), weg.end(), d.aktuell) == weg.end();
    int aktuell = d.aktuell;
    for (auto i = weg.rbegin(); i != weg.rend(); ++i) {
        d.report.objekte.erase(d.report.objekte.begin() + *i);
        // With current 5 and removals 1 and 3, the current index ends at 3.
        if (*i < aktuell) --aktuell;
    }
    d.weitere.clear();
    // A removed current object gives way to the lowest removed index, kept within the list: with 4
    // objects, removing 2 and 3 leaves index 1.
    d.aktuell = aktuellBleibt ? aktuell : std::min(erstes, d.LetztesObjekt());
    AuswahlmenueAufbauen(d);
    ObjekteAnzeigen(d);
    return true;
}

} // namespace

bool ObjektEntfernen(Designer& d) {
    d.gespeichert = false;
    AuswahlBereinigen(d);
    // Cleaning first means a choice made only of vanished objects falls back to single removal.
    if (!d.weitere.empty()) return MehrereEntfernen(d);
    bool entfernt = false;
    if (d.LetztesObjekt() < 1) {
        dienste().dialoge->Meldung(QStringLiteral("Das erste Objekt kann nicht entfernt werden!"));
    } else if (dienste().dialoge->Frage(QStringLiteral("Objekt ") + ObjektName(d, d.aktuell) +
                                        QStringLiteral(" aus der Liste entfernen?"))) {
        d.report.objekte.erase(d.report.objekte.begin() + d.aktuell);
        // Removing the last entry makes the new last one current.
        d.aktuell = std::min(d.aktuell, d.LetztesObjekt());
        AuswahlmenueAufbauen(d);
        entfernt = true;
    }
    ObjekteAnzeigen(d);
    return entfernt;
}

void ObjektVerschieben(Designer& d, Reihenfolge wohin) {
    auto& liste = d.report.objekte;
    const int i = d.aktuell;
    const int letztes = d.LetztesObjekt();
    int ziel = i;
    switch (wohin) {
    case Reihenfolge::Erste:
        ziel = 0;
        break;
    case Reihenfolge::Vorne:
        ziel = std::max(i - 1, 0);
        break;
    case Reihenfolge::Hinten:
        ziel = std::min(i + 1, letztes);
        break;
    case Reihenfolge::Letzte:
        ziel = letztes;
        break;
    }
    // Rotation shifts only this one object: A B C D with i = 3 and ziel = 1 gives A D B C; i = 1
    // and ziel = 3 gives A C D B.
    if (ziel < i)
        std::rotate(liste.begin() + ziel, liste.begin() + i, liste.begin() + i + 1);
    else if (ziel > i)
        std::rotate(liste.begin() + i, liste.begin() + i + 1, liste.begin() + ziel + 1);
    d.aktuell = ziel;
    // The other chosen indexes no longer point at the same objects once the order shifts.
    d.weitere.clear();
    AuswahlmenueAufbauen(d);
    ObjekteAnzeigen(d);
}

bool ObjektartSetzen(Designer& d, int art) {
    Reportobjekt& o = d.Aktuell();
    if (o.wert[Obj::Art] == art) return false;
    o.wert[Obj::Art] = art;
    d.gespeichert = false;
    // Runs after the new kind is stored, so the new kind's defaults apply; place, size and
    // placement are not touched.
    ObjektVorgaben(o);
    AuswahlmenueAufbauen(d);
    return true;
}
