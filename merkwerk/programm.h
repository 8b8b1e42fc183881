#pragma once

#include "kartei.h"
#include "status.h"

// The state of the card program that its modules share, one struct each.
struct Programm {
    KarteiZustand kartei;
    Abbruchwunsch abbruch;
    bool starten = true;  // resize events are ignored until the start is done
};
