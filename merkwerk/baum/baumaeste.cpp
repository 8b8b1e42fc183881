// Opening and closing branches and levels, and the card range.

#include "baumliste.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/zahlleser.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"

#include <cmath>

void AstUmschalten(Baumkontext& k) {
    if (k.liste.zeilen.empty()) return;
    BaumZustand& baum = k.baum;
    const int e = AktuellerEintrag(k);
    if (HatUnterkarten(baum, e)) {
        const bool oeffnen = !baum[e + 1].Sichtbar;
        const int ebene = baum[e].Ebene;
        for (int j = e + 1; j <= baum.anzahl && (baum[j].Ebene > ebene || baum[j].Ebene == 0);
             ++j) {
            if (baum[j].Ebene == 0) continue;
            // Deeper entries close either way, so an opened branch shows its
            // direct sub-cards, each closed.
            baum[j].Sichtbar = oeffnen && baum[j].Ebene == ebene + 1;
        }
    }
    ListeFuellen(k, ErsterEintrag(k), k.liste.auswahl);
}

void EbenenOeffnen(Baumkontext& k, int n) {
    BaumZustand& baum = k.baum;
    k.liste.bereichErster = 1;
    k.liste.bereichLetzter = baum.anzahl;
    if (n <= 0 || baum.leer()) return;
    for (int i = 1; i <= baum.anzahl; ++i) {
        baum[i].Sichtbar = baum[i].Ebene >= 1 && baum[i].Ebene <= n;
    }
    const int e = AktuellerEintrag(k);
    ListeFuellen(k, e ? e : 1, 0);
}

void AlleAesteOeffnen(Baumkontext& k) {
    EbenenOeffnen(k, 255);
}

void AnzahlEbenenOeffnen(Baumkontext& k) {
    k.liste.bereichErster = 1;
    k.liste.bereichLetzter = k.baum.anzahl;
    const std::optional<QString> eingabe = dienste().dialoge->Eingabe(
        QStringLiteral(u"Anzahl der zu öffnenden Ebenen in Baumstruktur eingeben"), {}, {});
    if (!eingabe) return;
    const double wert = FuehrendeZahl(*eingabe, {.exponent = true, .zeilenumbruch = true});
    // A number that does not fit 16 bits goes to the error handler; when the
    // user ignores it, all levels open.
    int n = 255;
    Schritt(Orte::AnzahlEbenenOeffnen, [&] {
        const double gerundet = std::nearbyint(wert);
        if (!(gerundet >= -32768 && gerundet <= 32767)) {
            throw Fehler{Laufzeitfehler::Ueberlauf, QStringLiteral(u"Überlauf")};
        }
        n = int(gerundet);
    });
    EbenenOeffnen(k, n);
}

void AlleAesteSchliessen(Baumkontext& k) {
    if (k.liste.zeilen.empty()) return;
    BaumZustand& baum = k.baum;
    const int oben = ObersterEintrag(baum, AktuellerEintrag(k));
    for (int i = 1; i <= baum.anzahl; ++i)
        baum[i].Sichtbar = baum[i].Ebene == 1;
    ListeFuellen(k, oben, 0);
}

void BereichAnwenden(Baumkontext& k) {
    BaumZustand& baum = k.baum;
    auto& l = k.liste;
    const int e = AktuellerEintrag(k);
    if (l.bereich == Bereich::AlleKarten || e == 0) {
        AlleAesteOeffnen(k);
        return;
    }
    const int r = l.bereich == Bereich::GesamterAst ? ObersterEintrag(baum, e) : e;
    l.bereichErster = r;
    l.bereichLetzter = r + StapelLaenge(baum, r) - 1;
    // "Gesamter Ast" shows the whole stack of the top entry; "Aktueller Ast"
    // only makes the sub-cards of the current entry visible.
    for (int i = r; i <= l.bereichLetzter; ++i)
        baum[i].Sichtbar = true;
    ListeFuellen(k, e, 0);
}

void BereichPruefen(Baumkontext& k) {
    const int erster = k.liste.bereichErster;
    const int letzter = k.liste.bereichLetzter;
    if (erster < 1 || letzter < erster || letzter > k.baum.anzahl) BereichAnwenden(k);
}
