/*
 * Moves stacks (an entry with the deeper entries after it) inside the context's tree and then
 * refills the list. StapelVerschieben does the work for the four position commands and for pick
 * and place; the two level commands change only Ebene. Pick and place keeps its state in
 * liste.gewaehlterStapel and liste.plaziermodus. A first key press or right click stores the
 * stack; a second one hands its entry to Plazieren, which clears both before moving.
 */
#include "stapelverschieben.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"

#include <algorithm>
#include <cmath>

namespace {

void Verweigern(const QString& grund) {
    dienste().dialoge->Meldung(QStringLiteral("Stapel kann nicht verschoben werden. ") + grund);
}

void EbenenGrenze() {
    dienste().dialoge->Meldung(QStringLiteral("Maximale Anzahl von Ebenen erreicht!"));
}

// Nearest visible entry above vor, or 0 when there is none; it is the parent candidate and the
// first line of the refilled page.
int SichtbarDavor(const BaumZustand& baum, int vor) {
    for (int j = vor - 1; j >= 1; --j) {
        if (baum[j].Sichtbar) return j;
    }
    return 0;
}

void Plazieren(Baumkontext& k, int ziel) {
    const int p = k.liste.gewaehlterStapel;
    k.liste.plaziermodus = false;
    k.liste.gewaehlterStapel = 0;
    // Placing mode ends even when nothing moves. A target above the stack moves it up and any
    // other target moves it down; StapelVerschieben refuses a target inside the stack.
    if (p < 1 || ziel < 1) return;
    StapelVerschieben(k, p, ziel < p ? Richtung::Hoch : Richtung::Runter, Reichweite::Naechster,
                      ziel);
}

} // namespace

bool StapelVerschieben(Baumkontext& k, int p, Richtung richtung, Reichweite reichweite, int ziel) {
    BaumZustand& baum = k.baum;
    if (p < 1 || p > baum.anzahl) return false;
    const int n = StapelLaenge(baum, p);
    const int ebene = baum[p].Ebene;

    int t = 0;
    QString grund = richtung == Richtung::Hoch
                        ? QStringLiteral("Zuvorliegender Stapel befindet sich nicht auf der "
                                         "gleichen Baumebene!")
                        : QStringLiteral("Nachfolgender Stapel befindet sich nicht auf der "
                                         "gleichen Baumebene!");
    // Sibling search: downwards it starts after the whole stack. A shallower entry ends the
    // parent's children and deeper entries are skipped. Naechster stops at the first sibling;
    // Weitester keeps the last one found.
    if (ziel == 0) {
        const int schritt = richtung == Richtung::Hoch ? -1 : 1;
        for (int j = richtung == Richtung::Hoch ? p - 1 : p + n; j >= 1 && j <= baum.anzahl;
             j += schritt) {
            if (baum[j].Ebene < ebene) break;
            if (baum[j].Ebene == ebene) {
                t = j;
                if (reichweite == Reichweite::Naechster) break;
            }
        }
    } else if (ziel >= p && ziel <= p + n - 1) {
        grund = QStringLiteral("Stapel kann nicht in sich selbst hinein kopiert werden!");
    } else if (ziel >= 1 && ziel <= baum.anzahl) {
        t = ziel;
    }
    if (!t) {
        Verweigern(grund);
        return false;
    }

    // Example downwards: p 2 with n 3 (entries 2 to 4) and t 6 with m 2. Entries 5 to 7 shift to 2
    // to 4, and the stack lands at ort 6 + 2 - 3 = 5. Upwards, with p 5, n 2 and t 2, entries 2 to
    // 4 shift to 4 to 6 and the stack lands at 2.
    const int delta = baum[t].Ebene - ebene;
    const int m = StapelLaenge(baum, t);
    const std::vector<BaumEintrag> stapel(baum.eintrag.begin() + p, baum.eintrag.begin() + p + n);
    auto anfang = baum.eintrag.begin();
    int ort = 0;
    if (t > p) {
        std::copy(anfang + p + n, anfang + t + m, anfang + p);
        ort = t + m - n;
    } else {
        std::copy_backward(anfang + t, anfang + p, anfang + p + n);
        ort = t;
    }

    bool begrenzt = false;
    // Every entry shifts by delta, the target's level minus the stack's. For example, a level-3
    // stack placed beside a level-1 target brings its level-4 children to 2. Results are held
    // between 1 and EbeneMaximum, with a message at the upper bound.
    for (int i = 0; i < n; ++i) {
        BaumEintrag e = stapel[i];
        int neu = e.Ebene + delta;
        if (neu > EbeneMaximum) {
            neu = EbeneMaximum;
            begrenzt = true;
        }
        e.Ebene = qint16(std::max(neu, 1));
        baum[ort + i] = e;
    }
    // A picked stack may have been hidden since (its parent closed); where it
    // lands, beside the visible target, it must show.
    baum[ort].Sichtbar = true;
    if (begrenzt) EbenenGrenze();

    // The page starts at the nearest visible entry above the new place with selection 1, or at the
    // stack itself with selection 0 when nothing visible precedes it.
    if (const int v = SichtbarDavor(baum, ort)) {
        ListeFuellen(k, v, 1);
    } else {
        ListeFuellen(k, ort, 0);
    }
    return true;
}

void ErstePosition(Baumkontext& k) {
    if (const int e = AktuellerEintrag(k)) {
        StapelVerschieben(k, e, Richtung::Hoch, Reichweite::Weitester);
    }
}

void VorigePosition(Baumkontext& k) {
    if (const int e = AktuellerEintrag(k)) {
        StapelVerschieben(k, e, Richtung::Hoch, Reichweite::Naechster);
    }
}

void NaechstePosition(Baumkontext& k) {
    if (const int e = AktuellerEintrag(k)) {
        StapelVerschieben(k, e, Richtung::Runter, Reichweite::Naechster);
    }
}

void LetztePosition(Baumkontext& k) {
    if (const int e = AktuellerEintrag(k)) {
        StapelVerschieben(k, e, Richtung::Runter, Reichweite::Weitester);
    }
}

bool EbeneNachLinks(Baumkontext& k) {
    BaumZustand& baum = k.baum;
    const int p = AktuellerEintrag(k);
    if (!p) return false;
    const int ebene = baum[p].Ebene;
    if (ebene <= 1) {
        Verweigern(QStringLiteral("Aktueller Stapel bereits auf erster Baumebene!"));
        return false;
    }
    // ende passes the entry's deeper children; if a sibling follows, the stack is not the last of
    // its branch and the move is refused. Example: levels 2, 3, 2 from p are refused; levels 2, 3,
    // 1 lower entries p and p+1 to 1 and 2.
    int ende = p + 1;
    while (ende <= baum.anzahl && baum[ende].Ebene > ebene)
        ++ende;
    if (ende <= baum.anzahl && baum[ende].Ebene == ebene) {
        Verweigern(QStringLiteral("Nur der unterste Stapel des aktuellen Baumastes kann nach "
                                  "links verschoben werden!"));
        return false;
    }
    for (int i = p; i < ende; ++i)
        --baum[i].Ebene;
    ListeFuellen(k, ErsterEintrag(k), k.liste.auswahl);
    return true;
}

bool EbeneNachRechts(Baumkontext& k) {
    BaumZustand& baum = k.baum;
    const int p = AktuellerEintrag(k);
    if (!p) return false;
    if (p == 1) {
        Verweigern(
            QStringLiteral("Erster Stapel muss sich zwingend auf erster Baumebene befinden!"));
        return false;
    }
    // The stack becomes a child of the nearest visible entry above, which must be on the same or a
    // deeper level. Any entry already at EbeneMaximum stays there and the message follows.
    const int oben = SichtbarDavor(baum, p);
    if (!oben || baum[oben].Ebene < baum[p].Ebene) {
        Verweigern(QStringLiteral("Aktueller Stapel befindet sich bereits auf letzter Baumebene!"));
        return false;
    }
    const int n = StapelLaenge(baum, p);
    bool begrenzt = false;
    for (int i = p + 1; i < p + n; ++i) {
        if (baum[i].Ebene < EbeneMaximum) {
            ++baum[i].Ebene;
        } else {
            begrenzt = true;
        }
    }
    if (baum[p].Ebene < EbeneMaximum) {
        ++baum[p].Ebene;
    } else {
        begrenzt = true;
    }
    if (begrenzt) EbenenGrenze();
    ListeFuellen(k, ErsterEintrag(k), k.liste.auswahl);
    return true;
}

void StapelTaste(Baumkontext& k) {
    const int e = AktuellerEintrag(k);
    if (k.baum.leer() || !e) return;
    if (k.liste.plaziermodus) {
        Plazieren(k, e);
    } else if (k.liste.gewaehlterStapel == 0) {
        k.liste.gewaehlterStapel = e;
        k.liste.plaziermodus = true;
    }
}

void StapelMaustaste(Baumkontext& k, int zeile) {
    auto& l = k.liste;
    if (zeile < 0 || zeile >= int(l.zeilen.size())) return;
    if (l.plaziermodus) {
        Plazieren(k, l.zeilen[zeile].eintrag);
    } else if (l.gewaehlterStapel == 0) {
        l.gewaehlterStapel = l.zeilen[zeile].eintrag;
        l.plaziermodus = true;
        l.auswahl = zeile;
        k.anzeige.ListeAnzeigen();
        ZeileGewaehlt(k, zeile);
    }
}

void PlazierenAbbrechen(Baumkontext& k) {
    k.liste.plaziermodus = false;
    k.liste.gewaehlterStapel = 0;
}

int ZeileUnterZeiger(const Baumkontext& k, double y, double listenhoehe) {
    const int zeilen = int(k.liste.zeilen.size());
    if (zeilen == 0 || listenhoehe <= 0) return -1;
    const double hoehe = listenhoehe / std::max(1, k.liste.seitengroesse);
    return std::clamp(int(std::floor(y / hoehe)), 0, zeilen - 1);
}
