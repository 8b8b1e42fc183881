// Navigation commands of the tree list. Each works on the page as it stands:
// moving the selection within the page, or filling a new page.

#include "baumliste.h"

namespace {

bool SeiteLeer(const Baumkontext& k) {
    return k.liste.zeilen.empty();
}

int LetzteZeile(const Baumkontext& k) {
    return int(k.liste.zeilen.size()) - 1;
}

// Moves the selection within the page as it stands, without filling a new page; the bar and the
// card then follow the new line.
void ZeileWaehlen(Baumkontext& k, int zeile) {
    k.liste.auswahl = zeile;
    k.anzeige.ListeAnzeigen();
    ScrollPositionSetzen(k, AktuellerEintrag(k));
    k.anzeige.KarteAnzeigen(AktuellerEintrag(k));
}

int NaechsteSichtbare(const BaumZustand& baum, int nach) {
    for (int j = nach + 1; j <= baum.anzahl; ++j) {
        if (baum[j].Sichtbar) return j;
    }
    return 0;
}

// Walks back from the entry before vor, up to P visible entries; gives the
// farthest one met and how many were met.
std::pair<int, int> SichtbareDavor(const Baumkontext& k, int vor) {
    int gezaehlt = 0;
    int weitester = 0;
    for (int j = vor - 1; j >= 1 && gezaehlt < k.liste.seitengroesse; --j) {
        if (k.baum[j].Sichtbar) {
            ++gezaehlt;
            weitester = j;
        }
    }
    return {weitester, gezaehlt};
}

} // namespace

void NaechsteKarte(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    if (k.liste.auswahl < LetzteZeile(k)) {
        ZeileWaehlen(k, k.liste.auswahl + 1);
        return;
    }
    const int e = AktuellerEintrag(k);
    const int v = NaechsteSichtbare(k.baum, e);
    ListeFuellen(k, v ? v : e, 0);
}

void VorigeKarte(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    if (k.liste.auswahl > 0) {
        ZeileWaehlen(k, k.liste.auswahl - 1);
        return;
    }
    const auto [weitester, gezaehlt] = SichtbareDavor(k, ErsterEintrag(k));
    if (gezaehlt > 0) ListeFuellen(k, weitester, gezaehlt - 1);
}

void SeiteNachUnten(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    if (k.liste.auswahl < LetzteZeile(k)) {
        ZeileWaehlen(k, LetzteZeile(k));
        return;
    }
    const int e = k.liste.zeilen.back().eintrag;
    const int v = NaechsteSichtbare(k.baum, e);
    ListeFuellen(k, v ? v : e, 0);
}

void SeiteNachOben(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    if (k.liste.auswahl > 0) {
        ZeileWaehlen(k, 0);
        return;
    }
    const auto [weitester, gezaehlt] = SichtbareDavor(k, ErsterEintrag(k));
    // When a full page lies before the first line, that page is filled with its last line
    // selected; a shorter run means the top is near, so the page starts at entry 1.
    if (gezaehlt == k.liste.seitengroesse) {
        ListeFuellen(k, weitester, gezaehlt - 1);
    } else {
        ListeFuellen(k, 1, 0);
    }
}

void ErsteKarte(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    ListeFuellen(k, 1, 0);
}

void LetzteKarte(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    // anzahl + 1 makes the walk start at the last entry, so the final page holds the last visible
    // entries with the last of them selected.
    const auto [weitester, gezaehlt] = SichtbareDavor(k, k.baum.anzahl + 1);
    if (gezaehlt > 0) ListeFuellen(k, weitester, gezaehlt - 1);
}

void ErsteKarteInEbene(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    const int e = AktuellerEintrag(k);
    const int ebene = k.baum[e].Ebene;
    int eltern = 0;
    for (int j = e - 1; j >= 1; --j) {
        if (k.baum[j].Ebene < ebene) {
            eltern = j;
            break;
        }
    }
    if (eltern && e == eltern + 1) {
        VorigeKarte(k);
    } else if (eltern) {
        ListeFuellen(k, eltern, 1);
    } else {
        ListeFuellen(k, 1, 0);
    }
}

void LetzteKarteInEbene(Baumkontext& k) {
    if (SeiteLeer(k)) return;
    const int e = AktuellerEintrag(k);
    const int ebene = k.baum[e].Ebene;
    int letzter = 0;
    // The walk ends at the first shallower entry, so letzter is the last entry on e's level under
    // the same parent. When there is none, the command acts as NaechsteKarte.
    for (int j = e + 1; j <= k.baum.anzahl && k.baum[j].Ebene >= ebene; ++j) {
        if (k.baum[j].Ebene == ebene) letzter = j;
    }
    if (letzter) {
        ListeFuellen(k, letzter, 0);
    } else {
        NaechsteKarte(k);
    }
}
