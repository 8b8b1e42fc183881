#pragma once

// Stack moves: a stack (an entry with all its sub-cards) moves among its
// siblings, one level left or right, or to a target picked in the list.
// Every refusal leaves the tree unchanged.

#include "baumliste.h"

enum class Richtung { Hoch = -1, Runter = 1 };
enum class Reichweite { Naechster, Weitester };

// Moves the stack of p. Without a target (ziel 0) to the nearest or
// farthest sibling in that direction: upwards into its place, downwards
// after its whole stack. With a target the stack takes the target's level:
// above p it takes the target's place, below p it follows the target's
// stack. True when the stack moved.
bool StapelVerschieben(Baumkontext& k, int p, Richtung richtung, Reichweite reichweite,
                       int ziel = 0);

// "&Erste Position", "&Vorige Position", "&Nächste Position",
// "&Letzte Position" on the current entry.
void ErstePosition(Baumkontext& k);
void VorigePosition(Baumkontext& k);
void NaechstePosition(Baumkontext& k);
void LetztePosition(Baumkontext& k);

// "Stapel Ebene nach &links" and "nach &rechts" on the current entry.
bool EbeneNachLinks(Baumkontext& k);
bool EbeneNachRechts(Baumkontext& k);

// Pick and place. The window shows the up-arrow pointer over the list while
// liste.plaziermodus is on; its gate lets only navigation and tree display
// through meanwhile.

// F7 ("&Stapel verschieben"): picks the current entry's stack, or places the
// picked one at the current entry. Nothing on an empty tree.
void StapelTaste(Baumkontext& k);
// Right button on line zeile: picks that line's stack (the line is selected
// and its card shown), or places the picked stack there.
void StapelMaustaste(Baumkontext& k, int zeile);
// Escape: forgets the picked stack; nothing moves.
void PlazierenAbbrechen(Baumkontext& k);

// The line under the pointer: y divided by the line height (list height by
// page size), at most the last line; -1 when the page is empty.
int ZeileUnterZeiger(const Baumkontext& k, double y, double listenhoehe);
