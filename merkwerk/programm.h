#pragma once

#include "befehle.h"
#include "kartei.h"
#include "status.h"

// Which side of a card the test hides.
enum class Testmodus { Aus, Begriff, Definition };

// The state of the card program that its modules share, one struct each.
struct Programm {
    KarteiZustand kartei;
    Abbruchwunsch abbruch;
    Befehlszustand befehl;
    Testmodus test = Testmodus::Aus;
    bool starten = true;     // resize events are ignored until the start is done
    bool listeNeben = false; // layout: list beside the card instead of above
};
