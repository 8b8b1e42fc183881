#pragma once

#include <functional>

// Command classes of the gate.
enum class Befehlsklasse {
    Normal = 0,
    NeueKarte = 1,
    Test = 2,
    Navigation = 3,
    Reorganisation = 4,
    Format = 5,
    Baumanzeige = 6,
    Kartei = 7,
};

// What the gate looks at; placing and test mode are set by their modules.
struct Befehlszustand {
    bool beschaeftigt = false; // a command is running
    bool plazieren = false;    // a stack waits to be placed
    bool testmodus = false;    // test mode is on
};

// The command gate: refuses while busy, saves the field being edited, and
// refuses by the placing and test modes; sets the busy flag when it passes.
// feldSpeichern runs when there are cards and the class is not formatting.
bool BefehlPruefen(Befehlszustand& z, Befehlsklasse klasse, bool karten,
                   const std::function<void()>& feldSpeichern);
