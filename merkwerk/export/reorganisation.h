#pragma once

// "&Reorganisation...": brings the card table and the stack tree of the open
// card file back into step. Every card without an entry gets one at the end
// of the tree, on level 1; every entry without a card gets a replacement
// card. The tree changes in memory and reaches the file when it is saved.

struct Programm;
struct Baumkontext;

// The run itself, after the command gate and the user's Yes: the cards
// pass, the entries pass (both end at once when the user aborts), then the
// status is cleared, the scroll range reset and the list filled from entry 1
// with its first line selected. The caller shows the card again afterwards.
void Reorganisieren(Programm& p, Baumkontext& baum);
