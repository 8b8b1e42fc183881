#pragma once

// "Andere &Merkwerk...": copies the cards of the chosen range, with their
// pictures and their place in the tree, into another existing card file.
// The copies get new card numbers there, and their entries follow the
// target's own entries, on levels counted from the range's first entry
// (which arrives on level 1). The open card file does not change.

#include <QString>

struct Programm;
struct Baumkontext;

// Exports the range that the selection panel applied (BereichAnwenden) into
// the card file at ziel. The target is opened exclusively and written in one
// transaction: a failure leaves it as it was; an abort by the user keeps the
// cards copied so far together with their entries. Pictures are copied into
// the target's picture folder once the cards are in, never over a file of the
// same name. Holds the busy flag while it runs; at its end the range choice
// is "Alle Karten" again.
void KarteiExportieren(Programm& p, Baumkontext& baum, const QString& ziel);
