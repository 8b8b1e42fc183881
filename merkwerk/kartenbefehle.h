#pragma once

// The commands that change the set of cards: new card, copy, paste, delete.

#include <QVariant>
#include <vector>

class Hauptfenster;

// The values of all fields of the copied card, by field position, nulls
// included. Whether there is a copy to paste is the card file's flag
// karteKopiert, which opening a card file clears.
struct Kartenkopie {
    std::vector<QVariant> werte;
};

// The most tree entries at which a new card is still accepted.
constexpr int KartenGrenze = 31999;

// "&Neue Karte", and pasting with ausKopie: adds a card and gives it a tree
// entry below the current one.
void KarteNeu(Hauptfenster& f, const Kartenkopie& kopie, bool ausKopie);
void KarteKopieren(Hauptfenster& f, Kartenkopie& kopie);
void KarteEinfuegen(Hauptfenster& f, const Kartenkopie& kopie);
// Deletes the current card unless it has sub-cards, after asking.
void KarteLoeschen(Hauptfenster& f);
