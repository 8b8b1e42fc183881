#pragma once

// The three byte texts that store the tree, one byte per entry: "Karte1"
// the high byte of the card number, "Karte2" the low byte, "Level" the
// level. Pure functions, so that damaged texts can be tried without a file.

#include "baum.h"

#include <QByteArray>

struct Baumtexte {
    QByteArray karte1;
    QByteArray karte2;
    QByteArray level;
};

Baumtexte BaumKodieren(const BaumZustand& baum);

// Appends one entry to texts of one's own (the card file export builds them).
void BaumtexteAnfuegen(Baumtexte& texte, qint32 laufnummer, int ebene);

// Replaces the tree by the texts, read as far as they go: at most 32000
// entries; an entry for which "Karte2" or "Level" is too short keeps card 0
// and level 0; level 0 reads as 1, above 32 as 32; a card number above
// 32000 cannot name a card of the tree and reads as 0. Level-1 entries
// become visible.
void BaumDekodieren(const Baumtexte& texte, BaumZustand& baum);
