/*
 * Converts a tree to and from its three byte texts: encoding appends one byte per entry from entry
 * 1 to anzahl, and decoding clears the tree and rebuilds entries 1 to n from the bytes.
 */
#include "baumtexte.h"

#include <algorithm>

Baumtexte BaumKodieren(const BaumZustand& baum) {
    Baumtexte t;
    t.karte1.reserve(baum.anzahl);
    t.karte2.reserve(baum.anzahl);
    t.level.reserve(baum.anzahl);
    for (int i = 1; i <= baum.anzahl; ++i)
        BaumtexteAnfuegen(t, baum[i].Laufnummer, baum[i].Ebene);
    return t;
}

void BaumtexteAnfuegen(Baumtexte& texte, qint32 laufnummer, int ebene) {
    const auto nr = quint16(laufnummer);
    texte.karte1 += char(nr / 256);
    texte.karte2 += char(nr % 256);
    texte.level += char(quint8(ebene));
}

void BaumDekodieren(const Baumtexte& texte, BaumZustand& baum) {
    baum.Leeren();
    const int n = int(std::min<qsizetype>(texte.karte1.size(), BaumMaximum));
    for (int i = 1; i <= n; ++i) {
        if (texte.karte2.size() < i || texte.level.size() < i) continue;
        // Example: Karte1 byte 1 and Karte2 byte 44 give 256 + 44 = 300; a number above
        // LaufnummerMaximum is stored as 0.
        const int nr = 256 * quint8(texte.karte1[i - 1]) + quint8(texte.karte2[i - 1]);
        const int ebene = std::clamp<int>(quint8(texte.level[i - 1]), 1, EbeneMaximum);
        baum[i].Laufnummer = qint16(nr <= LaufnummerMaximum ? nr : 0);
        baum[i].Ebene = qint16(ebene);
        baum[i].Sichtbar = ebene == 1;
    }
    baum.anzahl = n;
}
