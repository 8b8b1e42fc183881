#pragma once

// The learning state of a card range as the progress charts show it: cards
// per test level, a histogram of hit rates and the cards by the day of their
// last test. Plain data; the window draws it.

#include "testziehung.h"

#include <QDate>

#include <array>
#include <map>
#include <optional>
#include <vector>

class Datenbank;
struct BaumZustand;

constexpr int LernstandTage = 60;
constexpr int QuotenKlassen = 10; // 0 to under 10 %, ..., 90 to 100 %

// What the charts need of one card; empty fields stay empty.
struct Kartenstand {
    std::optional<int> stufe; // Teststufe
    int anzahl = 0;           // TestAnzahl
    std::optional<double> quote;
    std::optional<QDate> testDatum;
};

struct Lernstand {
    int karten = 0;
    std::map<int, int> proStufe; // cards per Teststufe; no level counts as 0
    // Tested cards by hit rate in classes of 10 %; 100 % falls into the
    // last class, rates out of 0 to 100 into the nearest one.
    std::array<int, QuotenKlassen> quoten{};
    int nieGetestet = 0; // TestAnzahl empty or 0
    // Cards by the day of their last test: [0] is 59 days ago, [59] today.
    std::array<int, LernstandTage> proTag{};
    int aelter = 0;  // last test before those days
    int spaeter = 0; // a test date after today (a clock set wrong)
    int ohneDatum = 0;
};

Lernstand LernstandBerechnen(const std::vector<Kartenstand>& karten, const QDate& heute);

// The cards of the range, read with one query.
std::vector<Kartenstand> KartenstaendeLesen(Datenbank& db, const BaumZustand& baum,
                                            const Testbereich& b);

// "0–9", "10–19", ..., "90–100": the labels of the hit-rate classes.
QString QuotenKlasseText(int klasse);
