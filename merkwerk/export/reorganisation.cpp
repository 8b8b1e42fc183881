#include "reorganisation.h"

#include "fortschritt.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/programm.h"

#include <optional>
#include <vector>

namespace {

QString Pruefmeldung(int i) {
    return QStringLiteral("Karte ") + QString::number(i) + QStringLiteral(" wird überprüft...");
}

// The keys of the card table in index order, read as one statement;
// nothing when the user passed over a failure.
std::optional<std::vector<qint32>> Kartennummern(Datenbank& db) {
    std::vector<qint32> nummern;
    const bool gelesen = Schritt(Orte::Reorganisation, [&] {
        nummern.clear();
        db.Auswahl(QStringLiteral("Merkwerk"), {QStringLiteral("Laufnummer")}, QString(), {},
                   [&](const QVariantList& zeile) {
                       nummern.push_back(zeile[0].toInt());
                       return true;
                   });
    });
    if (!gelesen) return std::nullopt;
    return nummern;
}

// Which card numbers of the tree's range (1 to 32000) are marked.
using Nummernmenge = std::vector<bool>;

// Cards pass: a card that no entry names gets one at the end, on level 1.
// False when the user aborted.
bool KartenPruefen(Programm& p, Baumkontext& k, const std::vector<qint32>& nummern,
                   Fortschritt& fortschritt) {
    BaumZustand& baum = k.baum;
    Nummernmenge imBaum(LaufnummerMaximum + 1, false);
    for (int i = 1; i <= baum.anzahl; ++i) {
        const qint16 n = baum[i].Laufnummer;
        if (n > 0) imBaum[n] = true;
    }
    for (std::size_t i = 0; i < nummern.size(); ++i) {
        fortschritt.Zeigen(Pruefmeldung(int(i) + 1));
        const qint32 n = nummern[i];
        // Keys above 32000 cannot be stored in the tree.
        if (n >= 1 && n <= LaufnummerMaximum && !imBaum[n] && EintragAnhaengen(baum, n, 1, true))
            imBaum[n] = true;
        if (AbbruchPruefen(p.abbruch)) return false;
    }
    return true;
}

// Entries pass: an entry whose card is missing gets a replacement card.
void EintraegePruefen(Programm& p, Baumkontext& k, const std::vector<qint32>& nummern,
                      Fortschritt& fortschritt) {
    BaumZustand& baum = k.baum;
    // The card table does not change meanwhile but for the replacement
    // cards, which no entry names before it gets one.
    Nummernmenge vorhanden(LaufnummerMaximum + 1, false);
    for (qint32 n : nummern) {
        if (n >= 1 && n <= LaufnummerMaximum) vorhanden[n] = true;
    }
    // Once a replacement card could not be made (no room, an engine error
    // the user passed over, keys too large for the tree), the next ones
    // would fail alike: the remaining entries keep their numbers.
    bool ersetzen = true;
    for (int i = 1; i <= baum.anzahl; ++i) {
        const qint16 n = baum[i].Laufnummer;
        if (ersetzen && (n <= 0 || !vorhanden[n])) ersetzen = ErsatzkarteAnlegen(baum, k.karten, i);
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
    // Without the list of cards neither pass can tell what is missing.
    if (const auto nummern = Kartennummern(*p.kartei.db)) {
        if (KartenPruefen(p, k, *nummern, fortschritt))
            EintraegePruefen(p, k, *nummern, fortschritt);
    }

    fortschritt.Loeschen();
    ScrollbereichZuruecksetzen(k);
    if (!k.baum.leer()) ListeFuellen(k, 1, 0);
}
