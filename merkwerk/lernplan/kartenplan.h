#pragma once

// The review schedule of single cards and of a range: a card's state after
// a rating, which cards are due and in what order, how many fall due on
// each of the next days, and how much of a range is likely recalled today.
// Plain data over the memory model; reading and writing the card file is
// the business of the storage.

#include "gedaechtnismodell.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

struct Lernplanoptionen {
    Modellparameter parameter = Standardparameter();
    double behalten = 0.9;        // the chance of recall a card is shown at
    int hoechsterAbstand = 36500; // days
};

// The schedule of one card after at least one rating.
struct Planzustand {
    double stabilitaet = 0;
    double schwierigkeit = 0;
    QDate faellig;
    QDateTime letzte; // time of the last rating
    int wiederholungen = 0;
    int vergessen = 0; // ratings "Nein" after the first one
};

// Whether a stored state can be used: stability and difficulty finite and
// in their bounds, the last rating a real time not more than a year after
// today (a clock set back stays usable), the due date between the last
// rating and the longest interval after it, counters not negative. A state
// that fails is treated as a new card.
bool PlanPlausibel(const Planzustand& p, const QDate& heute, const Lernplanoptionen& o);

// Whole days from the last rating to today; 0 for a rating in the future.
int TageSeitLetzter(const Planzustand& p, const QDate& heute);

// The state after a rating at `jetzt`; without a state the card is new.
// "Nein" makes the card due again the same day, the other grades after the
// interval at the desired chance of recall, at least one day.
Planzustand PlanBewerten(const std::optional<Planzustand>& alt, Note n, const QDateTime& jetzt,
                         const Lernplanoptionen& o);

// The chance of recall today; 0 for a card without a state.
double Abrufchance(const std::optional<Planzustand>& p, const QDate& heute,
                   const Lernplanoptionen& o);

// A card of a range: its tree entry and its state, none for a new card.
struct Plankarte {
    int eintrag = 0;
    std::optional<Planzustand> plan;
};

struct Faelligkeit {
    // Due today in the order they are shown: the most overdue first, on
    // the same due date the one least likely recalled, then the tree
    // order; new cards follow in tree order; cards already rated today
    // ("Nein") come last, in the order they were rated, so that a card is
    // not asked again right after its solution was shown.
    std::vector<int> eintraege;
    std::optional<QDate> naechste; // the first due date after today
};

Faelligkeit FaelligeKarten(const std::vector<Plankarte>& karten, const QDate& heute,
                           const Lernplanoptionen& o);

constexpr int VorschauTage = 30;

struct Vorschau {
    // [0] due today or overdue, [d] due d days from today.
    std::array<int, VorschauTage> proTag{};
    int spaeter = 0; // due after those days
    int neu = 0;     // cards without a state
    int karten = 0;
    // Mean chance of recall today over all cards of the range, new cards
    // counting 0; 0 for an empty range.
    double behalten = 0;
};

Vorschau VorschauBerechnen(const std::vector<Plankarte>& karten, const QDate& heute,
                           const Lernplanoptionen& o);
