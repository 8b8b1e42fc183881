#pragma once

#include <QString>

// The abort request that a click on the status message raises; long
// operations clear it when they begin and look at it between their steps.
struct Abbruchwunsch {
    bool gesetzt = false;
    void Loeschen() { gesetzt = false; }
};

// When the request is set: clears it and asks whether to stop; true for Yes.
bool AbbruchPruefen(Abbruchwunsch& wunsch);

// Waits between n and n + 1 seconds while pending window events are handled.
void SekundenWarten(int n);

// Text of the card count: "Karte: 5 von 120"; empty when no line is selected
// (eintrag 0); "Keine Karten vorhanden!" for an empty tree.
QString AnzahlText(int eintrag, int anzahl);
