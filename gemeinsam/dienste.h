#pragma once

#include <functional>

class Dialoge;
class Uhr;

// The services every procedure may reach: dialogs, the clock and the
// immediate end of the program. The program installs the real ones at
// start, tests install scripted ones; nothing else is global.
struct Dienste {
    Dialoge* dialoge = nullptr;
    Uhr* uhr = nullptr;
    // Ends the program at once, without saving or closing anything.
    std::function<void(int)> beenden;
};

Dienste& dienste();
void DiensteSetzen(const Dienste& neu);

// Ends the program at once through the installed service.
[[noreturn]] void ProgrammSofortBeenden(int code = 0);
