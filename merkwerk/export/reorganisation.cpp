#include "reorganisation.h"

#include "fortschritt.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/programm.h"

#include <vector>

namespace {

QString Pruefmeldung(int i) {
    return QStringLiteral("Karte ") + QString::number(i) + QStringLiteral(" wird überprüft...");
}

// The keys of the card table in index order, read as one statement.
std::vector<qint32> Kartennummern(Datenbank& db) {
    std::vector<qint32> nummern;
    Schritt(Orte::Reorganisation, [&] {
        nummern.clear();
        db.Auswahl(QStringLiteral("Merkwerk"), {QStringLiteral("Laufnummer")}, QString(), {},
                   [&](const QVariantList& zeile) {
                       nummern.push_back(zeile[0].toInt());
                       return true;
                   });
    });
    return nummern;
}

// Cards pass: a card that no entry names gets one at the end, on level 1.
// False when the user aborted.
bool KartenPruefen(Programm& p, Baumkontext& k, Fortschritt& fortschritt) {
    BaumZustand& baum = k.baum;
    // Which card numbers the tree names; keys above 32000 have no entry.
    std::vector<bool> imBaum(LaufnummerMaximum + 1, false);
    for (int i = 1; i <= baum.anzahl; ++i) {
        const qint16 n = baum[i].Laufnummer;
        if (n > 0) imBaum[n] = true;
    }
    const std::vector<qint32> nummern = Kartennummern(*p.kartei.db);
    for (std::size_t i = 0; i < nummern.size(); ++i) {
        fortschritt.Zeigen(Pruefmeldung(int(i) + 1));
        const qint32 n = nummern[i];
        if (n >= 1 && n <= LaufnummerMaximum && !imBaum[n] && EintragAnhaengen(baum, n, 1, true))
            imBaum[n] = true;
        if (AbbruchPruefen(p.abbruch)) return false;
    }
    return true;
}

// Entries pass: an entry whose card is missing gets a replacement card.
void EintraegePruefen(Programm& p, Baumkontext& k, Fortschritt& fortschritt) {
    BaumZustand& baum = k.baum;
    // Once a replacement card could not be made (no room, an engine error
    // the user passed over, keys too large for the tree), the next ones
    // would fail alike: the remaining entries keep their numbers.
    bool ersetzen = true;
    for (int i = 1; i <= baum.anzahl; ++i) {
        const qint16 n = baum[i].Laufnummer;
        bool fehlt = n <= 0;
        if (!fehlt)
            Schritt(Orte::Reorganisation, [&] { fehlt = !k.karten.Begriff(n).has_value(); });
        if (fehlt && ersetzen) ersetzen = ErsatzkarteAnlegen(baum, k.karten, i);
        fortschritt.Zeigen(Pruefmeldung(i));
        if (AbbruchPruefen(p.abbruch)) return;
    }
}

} // namespace

void Reorganisieren(Programm& p, Baumkontext& k) {
    if (!p.kartei.offen()) return;
    const Befehlsrahmen rahmen;
    Fortschritt fortschritt(p.kartei);
    p.abbruch.Loeschen();
    if (KartenPruefen(p, k, fortschritt)) EintraegePruefen(p, k, fortschritt);

    fortschritt.Loeschen();
    ScrollbereichZuruecksetzen(k);
    if (!k.baum.leer()) ListeFuellen(k, 1, 0);
}
