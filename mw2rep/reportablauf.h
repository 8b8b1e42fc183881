#pragma once

// The report-level file commands of the designer: the question at start,
// new, open, save, save under, and the end of the program, with the report's
// changed flag. The windows take part through the hooks.

#include "designer.h"

#include <functional>

// A file the chooser hands over: folder (ending with "/"), name, both
// joined, and whether it exists.
struct Dateiziel {
    QString ordner;
    QString name;
    QString pfad;
    bool vorhanden = false;
};

struct Oberflaeche {
    // Shows the file chooser in a mode: "open", "save" or "bmp".
    std::function<void(const QString& modus)> dateiauswahl;
    // The designer window shows and redraws the report in memory.
    std::function<void()> zeigen;
    // Ends the program at once.
    std::function<void()> beenden;
    // Asks whether an existing file may be replaced; true to go on.
    std::function<bool(const QString& pfad)> ueberschreiben;
};

// At start and from "&Öffnen...": open an existing report or begin a new one.
void ReportFrage(Designer& d, Oberflaeche& ui);
// "&Neu": a new report "Neuer Report" without file.
void ReportNeu(Designer& d, Oberflaeche& ui);
// "&Öffnen..."
void ReportOeffnen(Designer& d, Oberflaeche& ui);
// "&Speichern"
void ReportSpeichern(Designer& d, Oberflaeche& ui);
// "Programm &beenden" and closing the window.
void ProgrammBeenden(Designer& d, Oberflaeche& ui);

// Writes the report to its file; true when it was written, and then the
// report counts as saved.
bool ReportSchreiben(Designer& d);

// The chooser's OK in mode "open" and "save", and an opening that did not
// succeed (cancelled, refused name, missing folder).
void DateiGewaehltOeffnen(Designer& d, Oberflaeche& ui, const Dateiziel& wahl);
void DateiGewaehltSpeichern(Designer& d, Oberflaeche& ui, const Dateiziel& wahl);
void OeffnenFehlgeschlagen(Oberflaeche& ui);

// Reads a report file as the designer takes it: valid from four lines on
// and with a page line and an object line that can be read. Gives the name
// and the report text when it is.
struct Reportinhalt {
    bool gueltig = false;
    QString name;
    QString text;
};
Reportinhalt ReportdateiPruefen(const QString& pfad);
