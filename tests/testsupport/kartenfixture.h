#pragma once

#include <QString>
#include <vector>

// One card of a fixture card file, in tree order.
struct FixtureKarte {
    QString begriff;
    int ebene = 1;
    QString definition = {};
};

// Writes a new card file with these cards and their tree: card i (from 0)
// gets the key i + 1 and entry i + 1. Throws Fehler when the engine fails.
void FixtureKarteiAnlegen(const QString& pfad, const std::vector<FixtureKarte>& karten);

// Declares the card file's index of the source field as one of the term:
// its entries no longer match the cards, which the checks at opening do
// not look at, and the engine finds the file damaged when a term changes.
void IndexVerbiegen(const QString& pfad);

// A tree of n cards over several levels with readable terms
// ("Kapitel 3", "Abschnitt 3.2", "Karte 3.2.5").
std::vector<FixtureKarte> FixtureBaum(int n);
