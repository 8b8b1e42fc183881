/*
 * Works on the flat entry array, where levels give the nesting through order: a stack is an entry
 * plus the run of deeper entries after it. Removing and inserting shift the later slots and keep
 * anzahl in step. Appending and inserting refuse a key outside the two-byte range or a full array.
 * ErsatzkarteAnlegen creates a card through Kartenzugriff inside Schritt and points the damaged
 * entry at it.
 */
#include "baum.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "kartenzugriff.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"

#include <algorithm>

void BaumZustand::Leeren() {
    std::fill(eintrag.begin(), eintrag.end(), BaumEintrag{});
    anzahl = 0;
}

int StapelLaenge(const BaumZustand& baum, int p) {
    // Example: with levels 1, 2, 3, 3, 2 in entries 1 to 5 and p = 2, j passes 3 and 4 and stops
    // at 5, giving 3; a level-0 entry also ends the run.
    const int ebene = baum[p].Ebene;
    int j = p + 1;
    while (j <= baum.anzahl && baum[j].Ebene > ebene)
        ++j;
    return j - p;
}

bool HatUnterkarten(const BaumZustand& baum, int p) {
    // p < anzahl keeps p + 1 within the entries, so the last entry never has sub-cards.
    return p >= 1 && p < baum.anzahl && baum[p + 1].Ebene > baum[p].Ebene;
}

int ObersterEintrag(const BaumZustand& baum, int e) {
    for (int j = e; j >= 1; --j) {
        if (baum[j].Ebene == 1) return j;
    }
    return 1;
}

int EintragEntfernen(BaumZustand& baum, int p) {
    if (p < 1 || p > baum.anzahl) return 1;
    // Entries p+1 to anzahl move down one slot, and the freed last slot is reset to an empty
    // entry.
    std::copy(baum.eintrag.begin() + p + 1, baum.eintrag.begin() + baum.anzahl + 1,
              baum.eintrag.begin() + p);
    baum[baum.anzahl] = BaumEintrag{};
    --baum.anzahl;
    if (p - 1 >= 1 && baum[p - 1].Sichtbar) return p - 1;
    return 1;
}

bool EintragAnhaengen(BaumZustand& baum, qint32 laufnummer, int ebene, bool sichtbar) {
    // Key 0 passes here, while EintragEinordnen asks for at least 1.
    if (baum.anzahl >= BaumMaximum || laufnummer > LaufnummerMaximum || laufnummer < 0) {
        return false;
    }
    ++baum.anzahl;
    baum[baum.anzahl] =
        BaumEintrag{static_cast<qint16>(laufnummer),
                    static_cast<qint16>(std::clamp(ebene, 0, EbeneMaximum)), sichtbar};
    return true;
}

Einordnung EintragEinordnen(BaumZustand& baum, int p, qint32 laufnummer) {
    // A full array would overflow just like a key that needs more than two
    // bytes; both leave the card without an entry for the reorganisation.
    if (laufnummer > LaufnummerMaximum || laufnummer < 1 || baum.anzahl >= BaumMaximum) {
        dienste().dialoge->Meldung(
            QStringLiteral(u"Hinzufügen von Karten ist leider nicht mehr möglich!"));
        return {};
    }

    Einordnung ergebnis;
    int ziel = 0;
    qint16 ebene = 1;
    if (baum.leer()) {
        ziel = 1;
    } else {
        p = std::clamp(p, 1, baum.anzahl);
        int v = p + 1;
        while (v <= baum.anzahl && !baum[v].Sichtbar)
            ++v;
        // Example: p = 1 on level 1 with entry 2 visible on level 2 gives ziel 2 on level 2, the
        // first sub-card. With entry 2 hidden and entry 3 visible on level 1, ziel is 3 on level
        // 1.
        if (v <= baum.anzahl) {
            ziel = v;
            ebene = baum[v].Ebene > baum[p].Ebene ? baum[v].Ebene : baum[p].Ebene;
        } else {
            ziel = baum.anzahl + 1;
            ebene = baum[p].Ebene;
            if (p < baum.anzahl) ergebnis.seitenanfang = p;
        }
    }

    // Shifts ziel to anzahl up one slot; anzahl below BaumMaximum keeps slot anzahl + 1 inside the
    // BaumMaximum + 1 slots.
    std::copy_backward(baum.eintrag.begin() + ziel, baum.eintrag.begin() + baum.anzahl + 1,
                       baum.eintrag.begin() + baum.anzahl + 2);
    ++baum.anzahl;
    baum[ziel] = BaumEintrag{static_cast<qint16>(laufnummer), ebene, true};
    ergebnis.eintrag = ziel;
    return ergebnis;
}

bool ErsatzkarteAnlegen(BaumZustand& baum, Kartenzugriff& karten, int i) {
    if (!karten.PlatzPruefen()) return false;
    qint32 neu = 0;
    if (!Schritt(Orte::ErsatzkarteAnlegen, [&] {
            neu = karten.KarteAnlegen(
                QStringLiteral(u"***** Karte bei Reorganisation eröffnet *****"));
        })) {
        return false;
    }
    if (neu > LaufnummerMaximum) {
        // The tree stores keys in two bytes; a card it cannot point at would
        // only be created again with every page.
        Schritt(Orte::ErsatzkarteAnlegen, [&] { karten.KarteLoeschen(neu); });
        return false;
    }
    if (neu < 1) return false;
    baum[i].Laufnummer = static_cast<qint16>(neu);
    return true;
}
