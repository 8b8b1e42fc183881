#pragma once

// The tree in the card file: three rows of the table "Baum", named "Karte1"
// (high byte of each card number), "Karte2" (low byte) and "Level", whose
// Inhalt holds one byte per entry.

#include "baumtexte.h"

class Datenbank;
struct Baumkontext;

// Clears the tree, reads it from the card file, resets the scroll range and
// fills the list from entry 1 (which shows its card).
void BaumLaden(Baumkontext& k, Datenbank& db);

// Writes the three texts into the table "Baum": the rows of those names get
// them (appended to their old Inhalt with anhaengen), rows of other names
// are deleted, missing rows are added; rows whose Name is Null stay.
void BaumSichern(Datenbank& db, const Baumtexte& texte, bool anhaengen);
// The same write without the error handler: throws Fehler, for a caller that
// writes the texts inside a transaction of its own and must see a failure.
void BaumtexteSchreiben(Datenbank& db, const Baumtexte& texte, bool anhaengen);
inline void BaumSichern(Datenbank& db, const BaumZustand& baum) {
    BaumSichern(db, BaumKodieren(baum), false);
}
