#pragma once

#include <functional>

class Dialoge;
class Uhr;
struct Befehlsgedaechtnis;

// The services every procedure may reach: dialogs, the clock and the
// immediate end of the program. The program installs the real ones at
// start, tests install scripted ones; nothing else is global.
struct Dienste {
    Dialoge* dialoge = nullptr;
    Uhr* uhr = nullptr;
    // Ends the program at once, without saving or closing anything.
    std::function<void(int)> beenden;
    // What the error handler remembers within the command that runs (see
    // Befehlsrahmen); null between commands.
    Befehlsgedaechtnis* befehl = nullptr;
};

Dienste& dienste();
void DiensteSetzen(const Dienste& neu);

// Ends the program at once through the installed service.
[[noreturn]] void ProgrammSofortBeenden(int code = 0);
