#pragma once

#include <QString>

// A run-time failure of an adapter: engine, file, printer or conversion.
// The number and text reach the user through the central error handler.
struct Fehler {
    int nummer = 0;
    QString text;
};

// The numbers of the failures the programs raise themselves; the engine's
// own are in plattform/datenbank.h, the printer's in plattform/drucker.h.
namespace Laufzeitfehler {
constexpr int Ueberlauf = 6;
constexpr int IndexAusserhalb = 9;
constexpr int DivisionDurchNull = 11;
constexpr int TypenUnvertraeglich = 13;
constexpr int EinAusgabe = 57;  // reading or writing a file failed
constexpr int Pfadzugriff = 75; // a file or folder cannot be opened or made
constexpr int KeinObjekt = 91;  // no card file open
constexpr int UngueltigesBild = 481;
} // namespace Laufzeitfehler

// Thrown by the scripted services of the tests when the program would end at
// once; never derived from std::exception so that no handler swallows it.
struct ProgrammBeendet {
    int code = 0;
};
