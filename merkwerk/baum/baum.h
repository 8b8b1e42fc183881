#pragma once

// The stack tree: one flat run of entries in display order (every card is
// followed directly by the cards below it), numbered from 1.

#include <QtGlobal>

#include <vector>

class Kartenzugriff;

constexpr int BaumMaximum = 32000;          // slots of the entry array
constexpr int EbeneMaximum = 32;            // deepest level
constexpr qint32 LaufnummerMaximum = 32000; // a larger card key cannot be stored

struct BaumEintrag {
    qint16 Laufnummer = 0; // card key; 0 means no card
    qint16 Ebene = 0;      // level 1 to 32; 0 only in damaged trees
    bool Sichtbar = false; // shown as a line of the tree list
};

// The entry array with its count. Slot 0 is never used, so that entry i is
// eintrag[i] as everywhere else in the program.
struct BaumZustand {
    BaumZustand() : eintrag(BaumMaximum + 1) {}

    std::vector<BaumEintrag> eintrag;
    int anzahl = 0;

    BaumEintrag& operator[](int i) { return eintrag[i]; }
    const BaumEintrag& operator[](int i) const { return eintrag[i]; }
    bool leer() const { return anzahl == 0; }

    // All slots to card 0, level 0, hidden; count 0.
    void Leeren();
};

// 1 plus the number of directly following entries deeper than p.
int StapelLaenge(const BaumZustand& baum, int p);

// p is not the last entry and the next entry lies deeper.
bool HatUnterkarten(const BaumZustand& baum, int p);

// The level-1 entry above e (e itself on level 1; 1 when there is none).
int ObersterEintrag(const BaumZustand& baum, int e);

// Removes entry p; the later entries move one place forward. Gives p - 1
// when that entry exists and is visible, else 1.
int EintragEntfernen(BaumZustand& baum, int p);

// Appends an entry at the end (the reorganisation does so); false when the
// array is full or the key cannot be stored.
bool EintragAnhaengen(BaumZustand& baum, qint32 laufnummer, int ebene, bool sichtbar);

// Where EintragEinordnen put a new entry.
struct Einordnung {
    int eintrag = 0; // 0 when refused
    // Only hidden entries followed p, so the entry went to the end: a page
    // that is to show it must start with p (this entry); else 0.
    int seitenanfang = 0;
};

// Gives the card just added to the card table (key laufnummer) an entry
// below entry p: before the next visible entry, on the deeper level of p and
// that entry, or at the end on p's level. Refuses with a message when the
// key is above 32000 or the tree is full; the card row then stays without an
// entry. The tree list puts it on its page (EintragEinfuegen).
Einordnung EintragEinordnen(BaumZustand& baum, int p, qint32 laufnummer);

// The card of entry i is missing: after the free-space check, adds a
// replacement card and gives the entry its key. False when nothing changed.
bool ErsatzkarteAnlegen(BaumZustand& baum, Kartenzugriff& karten, int i);
