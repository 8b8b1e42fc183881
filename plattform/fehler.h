#pragma once

#include <QString>

// A run-time failure of an adapter: engine, file, printer or conversion.
// The number and text reach the user through the central error handler.
struct Fehler {
    int nummer = 0;
    QString text;
};

// Thrown by the scripted services of the tests when the program would end at
// once; never derived from std::exception so that no handler swallows it.
struct ProgrammBeendet {
    int code = 0;
};
