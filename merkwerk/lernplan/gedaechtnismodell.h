#pragma once

// The memory model of the review schedule: how likely a card is recalled
// after some days, and how a rating changes its stability (days until the
// chance of recall falls to 90 %) and difficulty (1 to 10). These are the
// formulas of the open FSRS model, version 6, with its 21 weights.

#include <array>
#include <optional>

// The four grades of a rating. "Nein" and "Ja" are the buttons of the
// rating panel; "Schwer" and "Leicht" are optional finer ones.
enum class Note { Nein = 1, Schwer = 2, Ja = 3, Leicht = 4 };

constexpr int ParameterAnzahl = 21;
using Modellparameter = std::array<double, ParameterAnzahl>;

// The published default weights.
const Modellparameter& Standardparameter();

constexpr double StabilitaetMinimum = 0.001;
constexpr double StabilitaetMaximum = 36500;
constexpr double SchwierigkeitMinimum = 1;
constexpr double SchwierigkeitMaximum = 10;

struct Gedaechtnis {
    double stabilitaet = 0; // days
    double schwierigkeit = 0;
};

// Chance of recall after `tage` days at this stability; 1 for t <= 0.
double Abrufwahrscheinlichkeit(double tage, double stabilitaet, const Modellparameter& w);

// Days after which the chance of recall falls to `behalten` (0 < behalten < 1).
double Wiederholungsabstand(double stabilitaet, double behalten, const Modellparameter& w);

double Anfangsstabilitaet(Note n, const Modellparameter& w);
double Anfangsschwierigkeit(Note n, const Modellparameter& w); // within 1 to 10
double NaechsteSchwierigkeit(double d, Note n, const Modellparameter& w);
// After a recall ("Schwer", "Ja", "Leicht") at chance r.
double StabilitaetNachAbruf(double d, double s, double r, Note n, const Modellparameter& w);
// After "Nein" at chance r; never above the stability before.
double StabilitaetNachVergessen(double d, double s, double r, const Modellparameter& w);
// A second rating on the same day.
double StabilitaetGleicherTag(double s, Note n, const Modellparameter& w);

// The memory after a rating `tage` whole days after the last one; without a
// state the card is new.
Gedaechtnis NaechstesGedaechtnis(const std::optional<Gedaechtnis>& alt, int tage, Note n,
                                 const Modellparameter& w);
